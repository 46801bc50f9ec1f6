/*
 * Keeps the desktop window in step with a control's properties and carries the window's events
 * back the other way. init() reads the real window state into applied_ and starts listening; from
 * then on a change only raises a flag and starts a zero timer, and runPass() later sends the
 * window what differs from applied_. A window event first flushes the waiting pass, then refreshes
 * applied_ from the window and hands the state to the page's backend. No pass is queued before the
 * initial state has been read, and dispose() removes the listeners and voids a pending timer.
 */
#include "services/window_service.h"

#include <QTimer>
#include <cmath>

#include "protocol/debug_print.h"
#include "protocol/korvel_error.h"
#include "rendering/page_backend.h"
#include "session/korvel_backend.h"
#include "values/color.h"
#include "values/theme.h"

namespace korvel {

namespace {

// Qt's own limit for window sizes.
constexpr double kMaxWindowSize = (1 << 24) - 1;

void logError(const std::string& text) { debugPrint("Error updating window: " + text); }

// A size or position in range, or the reason it is not.
std::optional<std::string> checkLength(const char* name, std::optional<double> v, bool allowNoLimit = false) {
    if (!v) return std::nullopt;
    // Only the maximum limits allow -1, for no limit. For a width or a minimum it falls through to
    // the range test and is refused as negative.
    if (allowNoLimit && *v == -1) return std::nullopt;
    // isfinite() is asked separately because NaN compares false with both bounds and would slip
    // through them. The upper bound is 16777215, so 16777216 is refused.
    if (!std::isfinite(*v) || *v < 0 || *v > kMaxWindowSize)
        return std::string(name) + " must be between 0 and " + Value(kMaxWindowSize).toString() + ", not " +
               Value(*v).toString();
    return std::nullopt;
}

// Unlike a length, a coordinate may be negative, as on a screen left of or above the main one, so
// only its distance from 0 is limited: -1200 passes, -20000000 does not.
std::optional<std::string> checkCoordinate(const char* name, std::optional<double> v) {
    if (v && (!std::isfinite(*v) || std::abs(*v) > kMaxWindowSize))
        return std::string(name) + " is out of range: " + Value(*v).toString();
    return std::nullopt;
}

}  // namespace

WindowService::WindowService(ControlPtr control) : KorvelService(std::move(control)) {}

// A timer from queuePass() may still be pending. It holds a weak pointer to this flag, finds it
// false or gone, and leaves the destroyed service alone.
WindowService::~WindowService() { *alive_ = false; }

void WindowService::init() {
    debugPrint([&] { return "WindowService(" + std::to_string(control()->id()) + ").init"; });
    readInitialState();
}

void WindowService::readInitialState() {
    DesktopWindowState state;
    // On failure initialized_ stays false, so queuePass() ignores later updates and no pass is
    // queued for a window whose state is unknown.
    if (WindowError error = desktop_window::getWindowState(state)) {
        debugPrint("Error initializing window state: " + *error);
        return;
    }
    // Starting from the real state spares needless calls in the first pass: a window that is
    // already resizable gets none for resizable=true.
    takeState(state);
    if (!listening_) {
        windowListener_ =
            desktop_window::addWindowEventListener([this](const std::string& name) { onWindowEvent(name); });
        startAnsweringMethods();
        listenToPage();
        listening_ = true;
    }
    initialized_ = true;
    queuePass();
}

void WindowService::listenToPage() {
    const ControlPtr page = control()->parent();
    if (!page) return;
    // The listener below is stored in the page itself, so it reaches the page through a weak
    // pointer; a strong one captured there would make the page keep itself alive.
    page_ = page;
    pageListener_ = page->addListener([this] {
        const ControlPtr p = page_.lock();
        if (!p) return;
        const std::optional<std::string> title = p->getOptionalString("title");
        if (title && title != applied_.title) queuePass();
    });
}

void WindowService::update() {
    KorvelService::update();
    queuePass();
}

void WindowService::dispose() {
    debugPrint([&] { return "WindowService(" + std::to_string(control()->id()) + ").dispose()"; });
    *alive_ = false;
    passQueued_ = false;
    // Ends a second dispose() here, and also that of a service whose init() failed and which has
    // no listeners to remove.
    if (!listening_) return;
    listening_ = false;
    desktop_window::removeWindowEventListener(windowListener_);
    stopAnsweringMethods();
    if (const ControlPtr page = page_.lock()) page->removeListener(pageListener_);
    // Nobody answers close requests any more: the window closes again.
    if (applied_.preventClose.value_or(false)) desktop_window::setWindowPreventClose(false);
}

// Copies what the desktop can report; the title, size limits, alignment and other slots keep the
// value of their last recorded step. Once a window maximized by the user has been read back,
// applied_.maximized is true, so a later maximized=false counts as a change.
void WindowService::takeState(const DesktopWindowState& s) {
    applied_.width = s.window.width;
    applied_.height = s.window.height;
    applied_.top = s.window.top;
    applied_.left = s.window.left;
    applied_.opacity = s.window.opacity;
    applied_.minimizable = s.minimizable;
    applied_.maximizable = s.maximizable;
    applied_.fullScreen = s.window.fullScreen;
    applied_.resizable = s.resizable;
    applied_.alwaysOnTop = s.window.alwaysOnTop;
    applied_.preventClose = s.preventClose;
    applied_.minimized = s.window.minimized;
    applied_.maximized = s.window.maximized;
    applied_.visible = s.window.visible;
    applied_.focused = s.window.focused;
    applied_.skipTaskBar = s.skipTaskbar;
}

void WindowService::queuePass() {
    // The flag makes later changes join the waiting pass; it stays up until flush() or dispose()
    // takes it down.
    if (!initialized_ || passQueued_) return;
    passQueued_ = true;
    QTimer::singleShot(0, [this, alive = std::weak_ptr<bool>(alive_)] {
        const auto a = alive.lock();
        // The flag a is tested before the service is touched, since it may be disposed or
        // destroyed by now. passQueued_ is false when flush() has already run the pass early, for
        // a window event or for "center".
        if (!a || !*a || !passQueued_) return;
        flush();
    });
}

void WindowService::flush() {
    if (!passQueued_) return;
    // Lowered before the pass, so that a change made while it runs can queue another one.
    passQueued_ = false;
    runPass();
}

void WindowService::runPass() {
    const ControlPtr page = control()->parent();
    if (!page) return;
    const Control& c = *control();
    // Reading: a value of the wrong kind is logged and read as none.
    const auto read = [](auto getter) -> decltype(getter()) {
        // Caught for one property at a time, so that a bad value does not end the pass: a wrong
        // opacity is logged and counts as unset, and the width is still applied.
        try {
            return getter();
        } catch (const std::exception& e) {
            logError(e.what());
            return std::nullopt;
        }
    };
    const auto dbl = [&](const char* k) { return read([&] { return c.getOptionalDouble(k); }); };
    const auto boolean = [&](const char* k) { return read([&] { return c.getOptionalBool(k); }); };
    const auto text = [&](const char* k) { return read([&] { return c.getOptionalString(k); }); };

    const auto title = read([&] { return page->getOptionalString("title"); });
    const auto bgcolor = text("bgcolor");
    const auto width = dbl("width"), height = dbl("height");
    const auto minWidth = dbl("min_width"), minHeight = dbl("min_height");
    const auto maxWidth = dbl("max_width"), maxHeight = dbl("max_height");
    const auto top = dbl("top"), left = dbl("left");
    const auto fullScreen = boolean("full_screen"), minimized = boolean("minimized"), maximized = boolean("maximized");
    // Kept as a raw value, like the brightness, because its parser takes a Value and the error
    // message quotes it.
    const Value& alignmentValue = c.property("alignment");
    const auto badgeLabel = text("badge_label");
    const auto icon = text("icon");
    const auto shadow = boolean("shadow");
    const auto opacity = dbl("opacity");
    const auto aspectRatio = dbl("aspect_ratio");
    const Value& brightnessValue = c.property("brightness");
    const auto minimizable = boolean("minimizable"), maximizable = boolean("maximizable");
    const auto alwaysOnTop = boolean("always_on_top"), alwaysOnBottom = boolean("always_on_bottom");
    const auto resizable = boolean("resizable"), movable = boolean("movable");
    const auto preventClose = boolean("prevent_close");
    const auto titleBarHidden = boolean("title_bar_hidden");
    // Unset means false here, while an unset title_bar_hidden keeps its last applied value further
    // down. Removing this property therefore brings the buttons back.
    const bool titleBarButtonsHidden = boolean("title_bar_buttons_hidden").value_or(false);
    const auto visible = boolean("visible"), focused = boolean("focused");
    const auto skipTaskBar = boolean("skip_task_bar");
    const auto frameless = boolean("frameless");
    const auto progressBar = dbl("progress_bar");
    const auto ignoreMouseEvents = boolean("ignore_mouse_events");

    // One step: runs the operation, records the value when it went through, logs the error when not.
    const auto step = [](WindowError error, auto& slot, const auto& value) {
        // The operation has already run by now, as its result is the argument. After an error the
        // slot keeps its old value, so the difference remains and the next pass tries again.
        if (error) {
            logError(*error);
            return;
        }
        slot = value;
    };
    // While the control asks for one of these states, its size and position are neither sent nor
    // recorded, so a difference that is still there is left for a later pass.
    const bool stateful = fullScreen.value_or(false) || maximized.value_or(false) || minimized.value_or(false);

    if (title && title != applied_.title) step(desktop_window::setWindowTitle(*title), applied_.title, title);
    if (bgcolor && bgcolor != applied_.bgcolor) {
        if (const auto color = parseColor(std::string_view(*bgcolor)))
            step(desktop_window::setWindowBackgroundColor(*color), applied_.bgcolor, bgcolor);
        else
            logError("Invalid color: " + *bgcolor);
    }
    // Both sides go in one call, with 0 for an unset one: min_width=300 alone sends (300, 0) and
    // records 300 and none.
    if ((minWidth || minHeight) && (minWidth != applied_.minWidth || minHeight != applied_.minHeight)) {
        // The height is checked only when the width has passed, so a refusal logs one message and
        // leaves both old limits in place.
        if (auto e = checkLength("min_width", minWidth); e || (e = checkLength("min_height", minHeight)))
            logError(*e);
        else if (WindowError error = desktop_window::setWindowMinSize(minWidth.value_or(0), minHeight.value_or(0)))
            logError(*error);
        else {
            applied_.minWidth = minWidth;
            applied_.minHeight = minHeight;
        }
    }
    if ((maxWidth || maxHeight) && (maxWidth != applied_.maxWidth || maxHeight != applied_.maxHeight)) {
        // -1 is no limit and so is not below a minimum. The minimum comes from applied_, which the
        // step above has just brought up to date: with a minimum width of 400 in force,
        // max_width=300 is refused, and max_height is not sent either.
        const auto below = [](std::optional<double> max, std::optional<double> min) {
            return max && *max != -1 && min && *max < *min;
        };
        if (auto e = checkLength("max_width", maxWidth, true); e || (e = checkLength("max_height", maxHeight, true)))
            logError(*e);
        else if (below(maxWidth, applied_.minWidth) || below(maxHeight, applied_.minHeight))
            logError("The maximum size must not be less than the minimum size");
        else if (WindowError error = desktop_window::setWindowMaxSize(maxWidth.value_or(-1), maxHeight.value_or(-1)))
            logError(*error);
        else {
            applied_.maxWidth = maxWidth;
            applied_.maxHeight = maxHeight;
        }
    }
    // The size after the limits: a size over the old maximum, sent together with a new maximum, would
    // otherwise be held to the old one by the window manager.
    if ((width || height) && (width != applied_.width || height != applied_.height) && !stateful) {
        // An unset side is passed on and recorded as unset. In an 800 by 600 window, width=900
        // alone sends (900, none) and empties applied_.height, so the next pass finds no
        // difference if nothing else has changed.
        if (auto e = checkLength("width", width); e || (e = checkLength("height", height)))
            logError(*e);
        else if (WindowError error = desktop_window::setWindowSize(width, height))
            logError(*error);
        else {
            applied_.width = width;
            applied_.height = height;
        }
    }
    if ((top || left) && (top != applied_.top || left != applied_.left) && !stateful) {
        if (auto e = checkCoordinate("top", top); e || (e = checkCoordinate("left", left)))
            logError(*e);
        else if (WindowError error = desktop_window::setWindowPosition(top, left))
            logError(*error);
        else {
            applied_.top = top;
            applied_.left = left;
        }
    }
    if (opacity && opacity != applied_.opacity) {
        // The negated range also refuses NaN, which fails both comparisons; testing for below 0 or
        // above 1 would let it through.
        if (!(*opacity >= 0 && *opacity <= 1))
            logError("opacity must be between 0 and 1, not " + Value(*opacity).toString());
        else
            step(desktop_window::setWindowOpacity(*opacity), applied_.opacity, opacity);
    }
    if (aspectRatio && aspectRatio != applied_.aspectRatio) {
        if (!(std::isfinite(*aspectRatio) && *aspectRatio > 0))
            logError("aspect_ratio must be greater than 0, not " + Value(*aspectRatio).toString());
        else
            step(desktop_window::setWindowAspectRatio(*aspectRatio), applied_.aspectRatio, aspectRatio);
    }
    if (!brightnessValue.isNil()) {
        // Parsed before comparing, because applied_ holds the parsed value: two descriptions that
        // parse to the same brightness make no second call.
        const auto brightness = parseBrightness(brightnessValue);
        if (!brightness)
            logError("Invalid brightness: " + brightnessValue.toString());
        else if (brightness != applied_.brightness)
            step(desktop_window::setWindowBrightness(*brightness == Brightness::Dark), applied_.brightness, brightness);
    }
    if (minimizable && minimizable != applied_.minimizable)
        step(desktop_window::setWindowMinimizability(*minimizable), applied_.minimizable, minimizable);
    if (minimized != applied_.minimized) {
        WindowError error;
        // When minimized is unset, or is false while maximized is true, no operation runs, error
        // stays empty and step() merely records the value.
        if (minimized == true)
            error = desktop_window::minimizeWindow();
        else if (minimized == false && maximized != true)
            error = desktop_window::restoreWindow();
        step(error, applied_.minimized, minimized);
    }
    if (maximizable && maximizable != applied_.maximizable)
        step(desktop_window::setWindowMaximizability(*maximizable), applied_.maximizable, maximizable);
    if (maximized != applied_.maximized) {
        WindowError error;
        if (maximized == true)
            error = desktop_window::maximizeWindow();
        else if (maximized == false)
            error = desktop_window::unmaximizeWindow();
        step(error, applied_.maximized, maximized);
    }
    if (!alignmentValue.isNil()) {
        const auto alignment = parseAlignment(alignmentValue);
        // NaN and infinity are refused even when parsing succeeded. This step follows the position
        // step, so when both send something the alignment has the last word.
        if (!alignment || !std::isfinite(alignment->x) || !std::isfinite(alignment->y))
            logError("Invalid alignment: " + alignmentValue.toString());
        else if (alignment != applied_.alignment)
            step(desktop_window::setWindowAlignment(alignment->x, alignment->y, true), applied_.alignment, alignment);
    }
    if (badgeLabel && badgeLabel != applied_.badgeLabel)
        step(desktop_window::setWindowBadgeLabel(*badgeLabel), applied_.badgeLabel, badgeLabel);
    if (icon && icon != applied_.icon) {
        // The desktop takes the application's icon from its desktop entry: nothing to change here.
        debugPrint("Window icon: " + *icon);
        // Recorded although the window was not changed, so that the message appears once for a new
        // icon and not in each pass. always_on_bottom below does the same.
        applied_.icon = icon;
    }
    if (shadow && shadow != applied_.shadow) step(desktop_window::setWindowShadow(*shadow), applied_.shadow, shadow);
    if (resizable && resizable != applied_.resizable)
        step(desktop_window::setWindowResizability(*resizable), applied_.resizable, resizable);
    if (movable && movable != applied_.movable)
        step(desktop_window::setWindowMovability(*movable), applied_.movable, movable);
    if (fullScreen && fullScreen != applied_.fullScreen)
        step(desktop_window::setWindowFullScreen(*fullScreen), applied_.fullScreen, fullScreen);
    if (alwaysOnTop && alwaysOnTop != applied_.alwaysOnTop)
        step(desktop_window::setWindowAlwaysOnTop(*alwaysOnTop), applied_.alwaysOnTop, alwaysOnTop);
    if (alwaysOnBottom && alwaysOnBottom != applied_.alwaysOnBottom) {
        debugPrint("always_on_bottom is not supported on this desktop");
        applied_.alwaysOnBottom = alwaysOnBottom;
    }
    if (preventClose && preventClose != applied_.preventClose)
        step(desktop_window::setWindowPreventClose(*preventClose), applied_.preventClose, preventClose);
    {
        // The control's value, else the last applied one, else false. In the first pass the slots
        // are empty, and an empty slot differs from false, so the title bar is set even when
        // neither property is given.
        const bool hidden = titleBarHidden.value_or(applied_.titleBarHidden.value_or(false));
        if (hidden != applied_.titleBarHidden || titleBarButtonsHidden != applied_.titleBarButtonsHidden) {
            if (WindowError error = desktop_window::setWindowTitleBarVisibility(hidden, titleBarButtonsHidden))
                logError(*error);
            else {
                applied_.titleBarHidden = hidden;
                applied_.titleBarButtonsHidden = titleBarButtonsHidden;
            }
        }
    }
    // Comes after the size, position and title bar steps, so that a hidden window appears with
    // them in place, and before the focus step, since a hidden window cannot take the focus.
    if (visible && visible != applied_.visible)
        step(*visible ? desktop_window::showWindow() : desktop_window::hideWindow(), applied_.visible, visible);
    if (focused && focused != applied_.focused)
        step(*focused ? desktop_window::focusWindow() : desktop_window::blurWindow(), applied_.focused, focused);
    // Turning frameless off puts the title bar back with the values in applied_, which is why this
    // follows the title bar step that records them.
    if (frameless && frameless != applied_.frameless)
        step(*frameless ? desktop_window::setWindowFrameless()
                        : desktop_window::setWindowTitleBarVisibility(applied_.titleBarHidden.value_or(false),
                                                                      applied_.titleBarButtonsHidden.value_or(false)),
             applied_.frameless, frameless);
    // There is no test for a set value: a removed progress_bar also differs from the applied one
    // and has to reach the window, as -1.
    if (progressBar != applied_.progressBar)
        step(desktop_window::setWindowProgressBar(progressBar.value_or(-1)), applied_.progressBar, progressBar);
    if (skipTaskBar && skipTaskBar != applied_.skipTaskBar)
        step(desktop_window::setWindowSkipTaskBar(*skipTaskBar), applied_.skipTaskBar, skipTaskBar);
    if (ignoreMouseEvents && ignoreMouseEvents != applied_.ignoreMouseEvents)
        step(desktop_window::setIgnoreMouseEvents(*ignoreMouseEvents), applied_.ignoreMouseEvents, ignoreMouseEvents);
}

void WindowService::onWindowEvent(const std::string& name) {
    // These three events end here: they run no waiting pass, leave applied_ as it is and are not
    // reported to the backend.
    if (name == "resize" || name == "resized" || name == "move") return;
    // Values from the Python side that are still waiting for their pass go first: the state written back
    // below would otherwise replace them before they were applied or refused (and their errors reported).
    flush();
    DesktopWindowState state;
    if (WindowError error = desktop_window::getWindowState(state)) {
        debugPrint("Error reading window state: " + *error);
        return;
    }
    // Done before the state goes to the backend: if writing it into the control queues a pass,
    // that pass finds applied_ already equal and does not send the window its own state again.
    takeState(state);
    KorvelBackend* backend = pageBackendOf(*control());
    // A close request that nobody can answer (the Python program has gone) closes the window.
    if (name == "close" && state.preventClose && (!backend || backend->isLoading() || backend->disposed())) {
        debugPrint("Close requested while no program is connected: closing the window");
        // preventClose is on at this point, so the window is destroyed and not merely asked to
        // close. The return also keeps a null backend from being used below.
        desktop_window::destroyWindow();
        return;
    }
    if (backend) backend->onWindowEvent(name, state.window);
}

void WindowService::onMethod(const std::string& name, const Value& args, MethodReply reply) {
    // Stays empty unless an operation reports an error, so the test at the end can answer for all
    // the known methods.
    WindowError error;
    if (name == "wait_until_ready_to_show") {
        error = desktop_window::waitUntilReadyToShow();
    } else if (name == "to_front") {
        error = desktop_window::windowToFront();
    } else if (name == "center") {
        // Centring depends on the size. If width=400 is followed at once by "center", the new
        // width is still queued, and without this the window would be centred at its old size.
        flush();
        error = desktop_window::centerWindow();
    } else if (name == "close") {
        error = desktop_window::closeWindow();
    } else if (name == "destroy") {
        error = desktop_window::destroyWindow();
    } else if (name == "start_dragging") {
        error = desktop_window::startDraggingWindow();
    } else if (name == "start_resizing") {
        const Value& edge = args.isMap() ? args["edge"] : Value::nil();
        if (edge.isString()) error = desktop_window::startResizingWindow(std::string(edge.asString()));
    } else {
        // For "foo" the text is "Unknown method Window.foo". The return keeps the call from being
        // answered a second time below.
        fail(reply, unknownMethodText() + name);
        return;
    }
    if (error)
        fail(reply, *error);
    else
        reply.resolve(Value());
}

}  // namespace korvel
