// The client's session with one Python program: owns the page control and the id index, opens and
// re-opens the connection, registers, applies patches and method calls, and sends events, property
// updates and method results. A change notifier: the app widget rebuilds from isLoading() and error().
#pragma once

#include <QUrl>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/brightness.h"
#include "protocol/message.h"
#include "protocol/page_media.h"
#include "protocol/value.h"
#include "session/backend_change_notifier.h"
#include "session/backend_timer_source.h"
#include "session/control.h"
#include "session/control_session.h"
#include "session/page_size_view_model.h"
#include "session/weak_value_map.h"
#include "transport/korvel_backend_channel.h"

namespace korvel {

class KorvelExtension;  // app/rendering
class KorvelBackend;

// Holds the error text of a nested app; the hosting session reports each change as an "error" event.
class KorvelAppErrorsHandler : public ChangeNotifier {
public:
    const std::string& error() const { return error_; }
    void setError(std::string error) {
        error_ = std::move(error);
        notifyListeners();
    }

private:
    std::string error_;
};

const char* brightnessName(Brightness b);  // "light", "dark"

enum class TargetPlatform { android, fuchsia, iOS, linux, macOS, windows };
const char* targetPlatformName(TargetPlatform p);
// Matched without regard to case; absent or unknown names give macOS.
TargetPlatform parseTargetPlatform(std::string_view name);

// A resolved image or similar source: a file path or a network address.
struct AssetSource {
    std::string path;
    bool isFile = false;
    bool operator==(const AssetSource&) const = default;
};

// The desktop window's current state (kept by the window service), reported asynchronously.
using WindowStateSource = std::function<void(std::function<void(const WindowState& state)> done)>;
// The source of sessions whose options give none (installed by the window service at start-up).
void setDefaultWindowStateSource(WindowStateSource source);

using ChannelFactory = std::function<KorvelBackendChannelPtr(const std::string& address, bool forcedInBrowser,
                                                             KorvelBackendChannel::OnDisconnect onDisconnect,
                                                             KorvelBackendChannel::OnMessage onMessage)>;

struct KorvelBackendOptions {
    std::string pageUri;
    std::string assetsDir;
    std::shared_ptr<KorvelAppErrorsHandler> errorsHandler;
    std::optional<std::int64_t> controlId;  // id of the hosting control in the outer session (nested apps)
    KorvelBackend* parent = nullptr;        // the outer session; checked for liveness before each use
    std::optional<int> reconnectIntervalMs;
    std::optional<int> reconnectTimeoutMs;
    std::optional<bool> showAppStartupScreen;
    std::optional<std::string> appStartupScreenMessage;
    std::optional<std::string> appErrorMessage;
    std::optional<Map> args;
    std::optional<bool> forcePyodide;
    // Extra control and service factories, asked in this order; the app widget appends the core ones.
    std::vector<std::shared_ptr<KorvelExtension>> extensions;

    // Replaceable for tests; defaults: QTimer and the system clock, KorvelBackendChannel::create, none.
    std::shared_ptr<BackendTimerSource> timers;
    ChannelFactory channelFactory;
    WindowStateSource windowState;
};

class KorvelBackend : public ControlSession, public ChangeNotifier {
public:
    explicit KorvelBackend(KorvelBackendOptions options);
    ~KorvelBackend() override;

    // ---- ControlSession ----
    void triggerControlEvent(Control& control, const std::string& name, const Value& data) override;
    void triggerControlEventById(std::int64_t id, const std::string& name, const Value& data) override;
    void updateControl(std::int64_t id, const Map& properties, bool python = true, bool notify = false) override;
    WeakValueMap& idIndex() override { return index_; }

    // ---- Reports from the widget layer ----
    void onRouteUpdated(const std::string& route);
    void updatePageSize(PageSize size, Control* control = nullptr);
    void updateMedia(const PageMediaData& media, Control* control = nullptr);
    void updateBrightness(Brightness brightness);
    void onWindowEvent(const std::string& eventName, const WindowState& windowState);

    // One connection attempt (made by the first route report; public for the widget layer and tests).
    void connect();
    AssetSource getAssetSource(const std::string& source) const;
    std::string formatAppErrorMessage(const std::string& text) const;
    void dispose();

    // ---- State ----
    const KorvelBackendOptions& options() const { return options_; }
    bool isLoading() const { return isLoading_; }
    const std::string& error() const { return error_; }
    const std::string& route() const { return route_; }
    bool disposed() const { return disposed_; }
    PageSize pageSize() const { return pageSize_; }
    const SizeBreakpoints& sizeBreakpoints() const { return breakpoints_; }
    PageSizeViewModel pageSizeView() const { return {breakpoints_, pageSize_}; }
    Brightness platformBrightness() const { return brightness_; }
    TargetPlatform targetPlatform() const { return targetPlatform_; }
    const PageMediaData& media() const { return media_; }
    int reconnectDelayMs() const { return reconnectDelayMs_; }
    const ControlPtr& page() const { return page_; }
    const KorvelBackendChannelPtr& channel() const { return channel_; }
    std::size_t sendQueueLength() const { return sendQueue_.size(); }
    bool pageSizeKnown() const { return pageSizeKnown_; }
    // Widget keys of controls with a scroll key, under the key's text form (kept by the widget layer).
    std::unordered_map<std::string, std::shared_ptr<const ControlKey>>& globalKeys() { return globalKeys_; }
    // The platform name reported to the Python program: the platform this build runs on.
    static const char* platformName();

private:
    void registerClient();
    void onMessage(const Message& message);
    void onClientRegistered(const Map& payload);
    void onPatchControl(const Map& payload);
    void onInvokeMethod(const Map& payload);
    void onSessionCrashed(const Map& payload);
    void onDisconnect();
    void reconnect(std::string message, int delayMs);
    void send(Message message, bool unbuffered = false);
    void sendRouteChangeEvent(const std::string& route);
    void onPageUpdated();
    void whenPageSizeKnown(std::function<void()> fn);
    void wireErrorsHandler();
    KorvelBackend* liveParent() const;

    KorvelBackendOptions options_;
    QUrl pageUri_;
    WeakValueMap index_;
    ControlPtr page_;
    ListenerId pageListener_ = 0;
    ChangeNotifier::Id errorsListener_ = 0;
    std::weak_ptr<ControlSession> parentAlive_;

    bool disposed_ = false;
    std::int64_t reconnectStartedAt_ = 0;
    int reconnectDelayMs_ = 0;
    std::string route_;
    bool isLoading_ = true;
    std::string error_;
    PageSize pageSize_;
    SizeBreakpoints breakpoints_;
    Brightness brightness_ = Brightness::Light;
    TargetPlatform targetPlatform_ = TargetPlatform::macOS;
    PageMediaData media_;
    std::unordered_map<std::string, std::shared_ptr<const ControlKey>> globalKeys_;
    std::vector<Message> sendQueue_;
    bool pageSizeKnown_ = false;
    std::vector<std::function<void()>> pageSizeWaiters_;
    KorvelBackendChannelPtr channel_;
};

}  // namespace korvel
