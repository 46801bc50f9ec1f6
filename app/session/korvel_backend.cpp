/*
 * Runs the client side of a session with the Python program: it connects, registers the page,
 * applies the patches and method calls that arrive, and sends events and property updates back.
 * The first route report starts this once the page size is known; connect() then leads to
 * registerClient() and, with the answer, to onClientRegistered(). While isLoading_ is set, send()
 * queues everything but the registration itself. A failed or lost connection ends in
 * onDisconnect(), which schedules another connect() or gives up. Callbacks that may outlive the
 * backend hold weakRef() and check it before touching members.
 */
#include "session/korvel_backend.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cctype>

#include "protocol/debug_print.h"
#include "protocol/korvel_error.h"
#include "session/backend_messages.h"

namespace korvel {

const char* brightnessName(Brightness b) { return b == Brightness::Dark ? "dark" : "light"; }

const char* targetPlatformName(TargetPlatform p) {
    switch (p) {
        case TargetPlatform::android: return "android";
        case TargetPlatform::fuchsia: return "fuchsia";
        case TargetPlatform::iOS: return "iOS";
        case TargetPlatform::linux: return "linux";
        case TargetPlatform::macOS: return "macOS";
        case TargetPlatform::windows: return "windows";
    }
    return "macOS";
}

// Lowers both sides, because names such as "iOS" contain capitals: "MACOS" and "macos" both give
// macOS. Empty or unknown names fall back to macOS as well.
TargetPlatform parseTargetPlatform(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (TargetPlatform p : {TargetPlatform::android, TargetPlatform::fuchsia, TargetPlatform::iOS,
                             TargetPlatform::linux, TargetPlatform::macOS, TargetPlatform::windows}) {
        std::string n = targetPlatformName(p);
        std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (n == lower) return p;
    }
    return TargetPlatform::macOS;
}

// Chosen at compile time and sent as the page's "platform". The spelling differs from
// targetPlatformName() ("macos", not "macOS"), which parseTargetPlatform() absorbs by ignoring
// case. Anything but macOS and Windows reports "linux".
const char* KorvelBackend::platformName() {
#if defined(Q_OS_MACOS)
    return "macos";
#elif defined(Q_OS_WIN)
    return "windows";
#else
    return "linux";
#endif
}

namespace {

PageMediaData initialMedia() {
    PageMediaData media;
    media.devicePixelRatio = 0;
    return media;
}

std::string numberText(double v) {
    // Logical pixels print like the Python side's floats: 300.0, 12.5.
    std::string s = Value(v).toString();
    return s;
}

}  // namespace

namespace {
// Built on first use, so it can be set even during static initialisation of another source file.
WindowStateSource& defaultWindowStateSource() {
    static WindowStateSource source;
    return source;
}
}  // namespace

// Affects only backends constructed afterwards, since the constructor copies the source, and only
// those whose options bring none of their own.
void setDefaultWindowStateSource(WindowStateSource source) { defaultWindowStateSource() = std::move(source); }

// pageUri_ is read from options_, not from the moved-from parameter, so options_ must be declared
// before it in the class.
KorvelBackend::KorvelBackend(KorvelBackendOptions options)
    : options_(std::move(options)),
      pageUri_(QString::fromStdString(options_.pageUri)),
      breakpoints_(defaultSizeBreakpoints()),
      media_(initialMedia()) {
    if (!options_.timers) options_.timers = std::make_shared<QtBackendTimerSource>();
    if (!options_.channelFactory) options_.channelFactory = &KorvelBackendChannel::create;
    if (!options_.windowState) options_.windowState = defaultWindowStateSource();
    // options_.parent is a plain pointer; this weak reference is what tells liveParent() whether
    // it may still be used.
    if (options_.parent) parentAlive_ = options_.parent->weakRef();

    // The page exists before any contact with the program, so size, media and route reports have a
    // control to write to. The ids matter: a later update whose "window" map has "_i" 2 is merged
    // into this Window control, which keeps its identity and listeners, instead of replacing it.
    const Value description = map({{"_c", "Page"},
                                   {"_i", 1},
                                   {"pwa", false},
                                   {"web", false},
                                   {"debug", false},
                                   {"wasm", false},
                                   {"test", false},
                                   {"multi_view", false},
                                   {"pyodide", false},
                                   {"window", map({{"_c", "Window"}, {"_i", 2}})}});
    page_ = Control::fromMap(description, weakRef());
    pageListener_ = page_->addListener([this] { onPageUpdated(); });
    // The listener runs only on later notifications, so the initial platform is worked out by hand
    // here.
    onPageUpdated();
    wireErrorsHandler();
}

KorvelBackend::~KorvelBackend() {
    // Must come first: it makes every weakRef() expire, so callbacks set off by the steps below,
    // such as the channel's disconnect, find the backend gone and return.
    detachControls();
    if (options_.errorsHandler && errorsListener_) options_.errorsHandler->removeListener(errorsListener_);
    if (page_ && pageListener_) page_->removeListener(pageListener_);
    if (channel_) channel_->disconnect();
}

KorvelBackend* KorvelBackend::liveParent() const { return parentAlive_.expired() ? nullptr : options_.parent; }

// A backend without a controlId reports errors as an "error" event of its own page. One embedded
// in a control of another backend reports them through that parent's session, as an event of the
// hosting control. With a controlId but no parent nothing is registered.
void KorvelBackend::wireErrorsHandler() {
    const auto& handler = options_.errorsHandler;
    if (!handler) return;
    std::weak_ptr<ControlSession> alive = weakRef();
    if (!options_.controlId) {
        errorsListener_ = handler->addListener([this, alive] {
            if (alive.expired() || !page_) return;
            triggerControlEvent(*page_, "error", Value(options_.errorsHandler->error()));
        });
    } else if (options_.parent) {
        const std::int64_t hostId = *options_.controlId;
        errorsListener_ = handler->addListener([this, alive, hostId] {
            if (alive.expired()) return;
            // Looked up at each error, because the parent may be destroyed after the listener was
            // added.
            if (KorvelBackend* outer = liveParent())
                outer->triggerControlEventById(hostId, "error", Value(options_.errorsHandler->error()));
        });
    }
}

// ---- Events and updates towards the Python program ----

void KorvelBackend::triggerControlEvent(Control& control, const std::string& name, const Value& data) {
    // The flag must be a boolean true; absent, nil or another kind means that the program did not
    // subscribe. Callers that must send regardless use triggerControlEventById().
    const Value& flag = control.property("on_" + name);
    if (!flag.isBool() || !flag.asBool()) return;
    debugPrint([&] {
        return control.type() + "(" + std::to_string(control.id()) + ").on_" + name + "(" + data.toString() + ")";
    });
    triggerControlEventById(control.id(), name, data);
}

void KorvelBackend::triggerControlEventById(std::int64_t id, const std::string& name, const Value& data) {
    send(controlEventMessage(id, name, data));
}

// The local control changes first, then the program is told. The message carries all the given
// properties, including those whose value was already the same. An unknown id sends nothing, even
// with python set.
void KorvelBackend::updateControl(std::int64_t id, const Map& properties, bool python, bool notify) {
    const ControlPtr control = index_.get(id);
    if (!control) return;
    control->update(properties, notify);
    if (python) send(updateControlMessage(id, properties));
}

// ---- Reports from the widget layer ----

void KorvelBackend::onRouteUpdated(const std::string& route) {
    debugPrint([&] { return "Route changed: " + route; });
    // An empty route_ during loading marks the first report, which starts the connection. Later
    // reports take the other branch, and while registration is still pending their messages wait
    // in the send queue.
    if (route_.empty() && isLoading_) {
        std::weak_ptr<ControlSession> alive = weakRef();
        whenPageSizeKnown([this, alive, route] {
            if (alive.expired() || disposed_) return;
            debugPrint([&] { return "Registering web client with route: " + route; });
            // Written before connect(), because registerClient() builds the page state from these
            // properties. No listener is notified, so onPageUpdated() sees the platform at the
            // next page notification.
            page_->update(Map{{"route", route}, {"platform", platformName()}}, false);
            connect();
        });
    } else {
        debugPrint([&] { return "New page route: " + route; });
        sendRouteChangeEvent(route);
    }
    // Assigned after the branch, which needs the previous value to recognise the first report.
    route_ = route;
    notifyListeners();
}

void KorvelBackend::sendRouteChangeEvent(const std::string& route) {
    // The property goes out before the event, so the program already has the new route when it
    // handles "route_change".
    updateControl(page_->id(), Map{{"route", route}}, true, true);
    triggerControlEventById(page_->id(), "route_change", map({{"route", route}}));
}

void KorvelBackend::whenPageSizeKnown(std::function<void()> fn) {
    if (pageSizeKnown_) {
        // Not from inside the caller: the registration step always starts from the event loop.
        options_.timers->singleShot(0, std::move(fn));
        return;
    }
    // These run synchronously from updatePageSize(), in the order they were added.
    pageSizeWaiters_.push_back(std::move(fn));
}

void KorvelBackend::updatePageSize(PageSize size, Control* control) {
    debugPrint(
        [&] { return "Page size updated: Size(" + numberText(size.width) + ", " + numberText(size.height) + ")"; });
    pageSize_ = size;
    // Size, like media below, belongs to the given control if there is one, otherwise to the page.
    Control& target = control ? *control : *page_;
    const Map props{{"width", size.width}, {"height", size.height}};
    updateControl(target.id(), props);
    triggerControlEvent(target, "resize", Value(props));

    // Common last step of both paths below: releases the waiters on the first known size and
    // notifies on every one.
    auto finish = [this] {
        if (!pageSizeKnown_) {
            pageSizeKnown_ = true;
            // The flag is already set and the list moved out, so a waiter that calls
            // whenPageSizeKnown() again goes to the timer and cannot alter the vector being
            // iterated.
            auto waiters = std::move(pageSizeWaiters_);
            pageSizeWaiters_.clear();
            for (auto& w : waiters) w();
        }
        notifyListeners();
    };
    // With a window state source, finish() waits for its answer. The first registration is thereby
    // held back until the window's properties are stored in the page.
    if (!options_.windowState) {
        finish();
        return;
    }
    std::weak_ptr<ControlSession> alive = weakRef();
    options_.windowState([this, alive, finish](const WindowState& state) {
        if (alive.expired()) return;
        debugPrint([&] { return "Window state updated: " + Value(state.toMap()).toString(); });
        // Passing false also accepts a window whose "visible" is false; its state must be recorded
        // too.
        if (const ControlPtr window = page_->child("window", false)) {
            updateControl(window->id(), state.toMap());
            triggerControlEvent(*window, "event", map({{"type", "resized"}}));
        }
        finish();
    });
}

void KorvelBackend::updateMedia(const PageMediaData& media, Control* control) {
    debugPrint([&] { return "Page media updated: " + Value(media.toMap()).toString(); });
    // Overwritten even when the values are meant for a single control rather than the page.
    media_ = media;
    Control& target = control ? *control : *page_;
    updateControl(target.id(), Map{{"media", media.toMap()}});
    triggerControlEvent(target, "media_change", Value(media.toMap()));
    notifyListeners();
}

void KorvelBackend::updateBrightness(Brightness brightness) {
    debugPrint([&] { return std::string("Platform brightness updated: Brightness.") + brightnessName(brightness); });
    brightness_ = brightness;
    const char* name = brightnessName(brightness);
    updateControl(page_->id(), Map{{"platform_brightness", name}});
    // Sent by id, hence without checking for an "on_" property, and with the bare name as data
    // rather than a map.
    triggerControlEventById(page_->id(), "platform_brightness_change", Value(name));
    notifyListeners();
}

void KorvelBackend::onWindowEvent(const std::string& eventName, const WindowState& windowState) {
    debugPrint([&] { return "Window event - " + eventName + ": " + Value(windowState.toMap()).toString(); });
    const Value& window = page_->property("window");
    // A "window" property that holds no control ends the report here, without notifying listeners.
    if (!window.isControl()) return;
    const auto control = window.asControl<Control>();
    updateControl(control->id(), windowState.toMap());
    triggerControlEvent(*control, "event", map({{"type", eventName}}));
    notifyListeners();
}

// Runs on every page notification, so it compares first and notifies only when the platform really
// changed.
void KorvelBackend::onPageUpdated() {
    const Value& raw = page_->property("platform");
    const TargetPlatform parsed = parseTargetPlatform(raw.isString() ? raw.asString() : std::string_view());
    debugPrint([&] {
        return std::string("Page updated: TargetPlatform.") + targetPlatformName(parsed) + " TargetPlatform." +
               targetPlatformName(targetPlatform_);
    });
    if (parsed != targetPlatform_) {
        targetPlatform_ = parsed;
        notifyListeners();
    }
}

// ---- Connection ----

void KorvelBackend::connect() {
    if (disposed_) return;
    debugPrint([&] { return "Connecting to Korvel backend " + options_.pageUri + "..."; });
    std::weak_ptr<ControlSession> alive = weakRef();
    KorvelBackendChannelPtr channel;
    try {
        channel = options_.channelFactory(
            options_.pageUri, options_.forcePyodide.value_or(false),
            [this, alive] {
                if (!alive.expired()) onDisconnect();
            },
            [this, alive](const Message& m) {
                if (!alive.expired()) onMessage(m);
            });
    } catch (const std::exception& e) {
        debugPrint([&] { return std::string("Error connecting to Korvel backend: ") + e.what(); });
        error_ = e.what();
        onDisconnect();
        return;
    }
    // The old channel is dropped only once a new one exists. If the factory throws, channel_ stays
    // as it was, and onDisconnect() still uses it to choose the delay.
    if (channel_) channel_->disconnect();
    channel_ = channel;
    // Weak, so that a channel holding on to this callback does not keep itself alive.
    std::weak_ptr<KorvelBackendChannel> weakChannel = channel;
    channel->connect([this, alive, weakChannel](std::optional<std::string> failure) {
        if (alive.expired() || disposed_) return;
        // A later connect() may have replaced channel_ meanwhile; the outcome of the earlier
        // attempt must neither register nor start another reconnect.
        if (weakChannel.lock() != channel_) return;  // a stale attempt
        if (failure) {
            debugPrint([&] { return "Error connecting to Korvel backend: " + *failure; });
            error_ = *failure;
            onDisconnect();
            return;
        }
        registerClient();
    });
}

void KorvelBackend::registerClient() {
    debugPrint([&] { return "Registering web client: " + page_->toText(); });
    // Supplies page properties by name. Nested controls, such as the window, are turned into plain
    // maps, since the message carries values rather than live controls.
    Map page = RegisterClientRequestBody::pageState([this](std::string_view key) -> Value {
        const Value& v = page_->property(key);
        return v.isControl() ? Value(v.asControl<Control>()->toMap()) : v;
    });
    // Has to bypass the queue: isLoading_ is still set, and only the answer to this very message
    // releases the queue.
    send(registerClientRequestMessage(pageNameFromUri(options_.pageUri), std::move(page)), true);
}

void KorvelBackend::onMessage(const Message& message) {
    debugPrint([&] { return "Received message: " + message.toList().toString(); });
    switch (message.action) {
        case MessageAction::registerClient: onClientRegistered(payloadOf(message)); break;
        case MessageAction::patchControl: onPatchControl(payloadOf(message)); break;
        case MessageAction::invokeControlMethod: onInvokeMethod(payloadOf(message)); break;
        case MessageAction::sessionCrashed: onSessionCrashed(payloadOf(message)); break;
        default: break;  // controlEvent and updateControl only go from the client
    }
}

void KorvelBackend::onClientRegistered(const Map& payload) {
    const RegisterClientResponseBody response = RegisterClientResponseBody::fromJson(payload);
    if (!response.failed()) {
        if (!options_.controlId) debugPrint("Do not set cookie!");
        // Cleared before the queue is flushed, otherwise send() would put each message straight
        // back.
        isLoading_ = false;
        reconnectDelayMs_ = 0;
        error_.clear();
        try {
            page_->update(response.pagePatch, true);
        } catch (const std::exception& e) {
            // A broken page description must not keep queued events from going out; it shows instead.
            debugPrint([&] { return std::string("Error applying page: ") + e.what(); });
            error_ = e.what();
        }
        debugPrint([&] { return "Send queue: " + std::to_string(sendQueue_.size()); });
        // Moved out first: if a send leads to a disconnect, isLoading_ is set again and the
        // remaining messages go into the fresh sendQueue_, not into the vector being iterated.
        auto queued = std::move(sendQueue_);
        sendQueue_.clear();
        for (auto& m : queued) send(std::move(m));
    } else {
        // A refused registration ends loading with the error shown and schedules no retry. Queued
        // messages stay in the queue.
        isLoading_ = false;
        error_ = *response.error;
    }
    reconnectDelayMs_ = 0;
    notifyListeners();
}

void KorvelBackend::onPatchControl(const Map& payload) {
    const PatchControlRequestBody request = PatchControlRequestBody::fromJson(payload);
    const ControlPtr control = index_.get(request.id);
    // The control may have gone since the patch was sent; such a patch is dropped without an
    // answer.
    if (!control) return;
    control->applyPatch(Value(request.patch), weakRef());
}

void KorvelBackend::onInvokeMethod(const Map& payload) {
    const InvokeMethodRequestBody request = InvokeMethodRequestBody::fromJson(payload);
    const ControlPtr control = index_.get(request.controlId);
    // The caller waits for a reply to its callId, so an unknown control is answered with an error
    // text instead of silence.
    if (!control) {
        send(invokeMethodResponseMessage(
            request.controlId, request.callId, Value(),
            "Calling " + request.name + " method of inexistent control: " + std::to_string(request.controlId)));
        return;
    }
    std::weak_ptr<ControlSession> alive = weakRef();
    // Copied out because the answer may come long after the request has gone out of scope.
    const std::int64_t controlId = request.controlId;
    const std::string callId = request.callId;
    control->invokeMethod(request.name, request.args, timeoutMs(request),
                          [this, alive, controlId, callId](InvokeResult result) {
                              if (alive.expired() || disposed_) return;
                              if (result.error)
                                  send(invokeMethodResponseMessage(controlId, callId, Value(), *result.error));
                              else
                                  send(invokeMethodResponseMessage(controlId, callId, result.value, std::nullopt));
                          });
}

void KorvelBackend::onSessionCrashed(const Map& payload) {
    // Only records and shows the message; the channel is left alone and no reconnect is started.
    error_ = SessionCrashedBody::fromJson(payload).message;
    notifyListeners();
}

// Messages queued here keep their order until onClientRegistered() sends them. Once loading is
// over, or with unbuffered set, a message is handed to the channel at once, and dropped if there
// is none.
void KorvelBackend::send(Message message, bool unbuffered) {
    if (unbuffered || !isLoading_) {
        debugPrint([&] {
            return "_send: " + std::string(messageActionName(message.action)) + " " +
                   Value(payloadOf(message)).toString();
        });
        if (channel_) channel_->send(message);
    } else {
        sendQueue_.push_back(std::move(message));
    }
}

void KorvelBackend::onDisconnect() {
    if (disposed_) return;
    const std::int64_t now = options_.timers->nowMs();
    // A delay of 0 means that no series of retries is running, so the time-out counts from this
    // first failure. A completed registration sets it back to 0.
    if (reconnectDelayMs_ == 0) reconnectStartedAt_ = now;
    int delay;
    // Only retries over a non-local channel back off. With an interval of 1000 the delays are
    // 1000, 2000, 4000 and so on; a local channel keeps 1000 each time, and without any channel or
    // option it is 500.
    if (reconnectDelayMs_ != 0 && channel_ && !channel_->isLocalConnection())
        delay = reconnectDelayMs_ * 2;
    else
        delay = options_.reconnectIntervalMs.value_or(channel_ ? channel_->defaultReconnectIntervalMs() : 500);
    // Checked only when an attempt fails, so the limit can be overrun. If attempts fail at once,
    // with interval 1000 and time-out 5000, failures fall at 0, 1000, 3000 and 7000 ms, and the
    // last one gives up: the handler gets the error and no timer is started.
    if (options_.reconnectTimeoutMs && now - reconnectStartedAt_ >= *options_.reconnectTimeoutMs) {
        if (options_.errorsHandler)
            options_.errorsHandler->setError(
                error_.empty() ? std::string("Error connecting to a Korvel service in a timely manner.") : error_);
        return;
    }
    reconnect(pageUri_.scheme().isEmpty() ? std::string() : std::string("Loading..."), delay);
}

void KorvelBackend::reconnect(std::string message, int delayMs) {
    // From here on send() queues again, until the next successful registration.
    isLoading_ = true;
    error_ = std::move(message);
    reconnectDelayMs_ = delayMs;
    notifyListeners();
    debugPrint([&] { return "Reconnect in " + std::to_string(delayMs) + " milliseconds"; });
    std::weak_ptr<ControlSession> alive = weakRef();
    // A pending shot is not cancelled by dispose() or destruction, so it checks for both when it
    // fires.
    options_.timers->singleShot(delayMs, [this, alive] {
        if (!alive.expired() && !disposed_) connect();
    });
}

// ---- Assets and errors ----

AssetSource KorvelBackend::getAssetSource(const std::string& source) const {
    if (source.starts_with("http://") || source.starts_with("https://")) return {source, false};
    if (QFileInfo::exists(QString::fromStdString(source))) return {source, true};
    if (!options_.assetsDir.empty()) {
        const QChar sep = QDir::separator();
        auto normalise = [sep](QString s) {
            s.replace(QLatin1Char('\\'), sep);
            s.replace(QLatin1Char('/'), sep);
            return s;
        };
        QString relative = normalise(QString::fromStdString(source));
        // A leading separator means the root of assetsDir: with "/app/assets", the source
        // "/img/a.png" gives "/app/assets/img/a.png" where the separator is a slash.
        if (relative.startsWith(sep)) relative.remove(0, 1);
        QString dir = normalise(QString::fromStdString(options_.assetsDir));
        const QString joined = dir.endsWith(sep) ? dir + relative : dir + sep + relative;
        return {joined.toStdString(), true};
    }
    const QUrl url(QString::fromStdString(source));
    if (!url.authority().isEmpty()) return {source, false};
    QUrl base;
    base.setScheme(pageUri_.scheme());
    base.setHost(pageUri_.host());
    // QUrl gives -1 when the URL names no port.
    if (pageUri_.port() >= 0) base.setPort(pageUri_.port());
    // Empty parts are skipped, so stray slashes do not double up: page path "/app/" and source
    // "/img/a.png" give "/app/img/a.png".
    QStringList segments = pageUri_.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    segments += QString::fromStdString(source).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    base.setPath(QLatin1Char('/') + segments.join(QLatin1Char('/')));
    return {base.toString().toStdString(), false};
}

// The first line of the text fills {message} and the rest fills {details}. With the default
// template, "Boom\nat x" becomes "The application encountered an error: Boom\n\nat x", while
// "Boom" alone gives just the first line, without trailing blank lines.
std::string KorvelBackend::formatAppErrorMessage(const std::string& text) const {
    if (text.empty()) return {};
    std::vector<std::string> lines;
    {
        std::size_t start = 0;
        while (true) {
            const std::size_t nl = text.find('\n', start);
            std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            // Lines may end in \r\n; the split at \n leaves the \r behind.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(std::move(line));
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
    }
    const std::string message = lines.front();
    std::string details;
    if (lines.size() >= 2)
        for (std::size_t i = 1; i < lines.size(); ++i) details += (i > 1 ? "\n" : "") + lines[i];
    std::string result =
        options_.appErrorMessage.value_or("The application encountered an error: {message}\n\n{details}");
    auto replaceAll = [](std::string& s, const std::string& from, const std::string& to) {
        // The search resumes after the inserted text, so a replacement that contains the
        // placeholder itself cannot loop for ever.
        for (std::size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
            s.replace(pos, from.size(), to);
    };
    replaceAll(result, "{message}", message);
    if (!details.empty()) {
        replaceAll(result, "{details}", details);
    } else {
        for (std::size_t pos = result.find("{details}"); pos != std::string::npos; pos = result.find("{details}")) {
            // Line breaks directly before the placeholder go with it, so no gap remains where the
            // details would have been. The 9 is the length of "{details}".
            std::size_t begin = pos;
            while (begin > 0 && (result[begin - 1] == '\n' || result[begin - 1] == '\r')) --begin;
            result.erase(begin, pos + 9 - begin);
        }
    }
    while (!result.empty() && std::isspace(static_cast<unsigned char>(result.back()))) result.pop_back();
    return result;
}

void KorvelBackend::dispose() {
    if (disposed_) return;
    debugPrint("Disposing Korvel backend.");
    // Set before the channel is disconnected, so that a resulting onDisconnect() returns at once
    // instead of scheduling a reconnect.
    disposed_ = true;
    if (page_ && pageListener_) page_->removeListener(pageListener_);
    // Listener ids are never 0, so this tells the destructor that the listener has already been
    // removed.
    pageListener_ = 0;
    if (channel_) channel_->disconnect();
    disposeListeners();
}

}  // namespace korvel
