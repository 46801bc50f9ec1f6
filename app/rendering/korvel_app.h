// The application widget: creates the session for one page address and renders the session's page
// control filling the widget (the page shows the loading screen itself until it has views). The widget's
// size is the size the page reports; a nested app (inside a "KorvelApp" control) reads the enclosing
// page's look through the render context of the app around it.
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/value.h"
#include "rendering/control_widget.h"
#include "rendering/page_backend.h"

class QQmlEngine;

namespace korvel {

class KorvelAppErrorsHandler;
class KorvelBackend;
class KorvelExtension;
class PageControl;
struct KorvelBackendOptions;
class RenderContext;

struct KorvelAppSettings {
    QString pageAddress;
    QString assetsDir;
    bool showAppStartupScreen = false;
    QString appStartupScreenMessage;
    // A nested app: the id of its "KorvelApp" control in the enclosing session, where the session reports
    // that it gave up reconnecting, and the enclosing session.
    std::optional<std::int64_t> controlId;
    std::shared_ptr<KorvelAppErrorsHandler> errorsHandler;
    KorvelBackend* parent = nullptr;
    std::optional<int> reconnectIntervalMs;
    std::optional<int> reconnectTimeoutMs;
    std::optional<std::string> appErrorMessage;
    std::optional<Map> args;
    std::optional<bool> forcePyodide;
    // Factories beyond the core ones, asked first.
    std::vector<std::shared_ptr<KorvelExtension>> extensions;
    // Called once, from the event loop, when the session first has its page (it stopped loading) or an
    // error instead.
    std::function<void()> onPageReady;
};

class KorvelApp : public QQuickItem {
    Q_OBJECT
public:
    // The engine makes the QML views of the controls; `configure` may adjust the session's options (test
    // replacements for timers and the channel factory, app extensions) before the session is made.
    KorvelApp(const KorvelAppSettings& settings, QQmlEngine* engine, QQuickItem* parent = nullptr,
              const std::function<void(KorvelBackendOptions&)>& configure = {});
    ~KorvelApp() override;

    KorvelBackend& backend() const { return *backend_; }
    RenderContext& context() const { return *context_; }
    // The widget of the page control.
    ControlWidget* pageWidget() const { return pageWidget_; }
    // Its renderer.
    PageControl* pageControl() const;

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void rebuild();
    void reportSize();
    void findEnclosingContext();

    KorvelAppSettings settings_;
    std::unique_ptr<RenderContext> context_;
    KorvelBackendOwner backend_;
    std::uint64_t listener_ = 0;
    QPointer<ControlWidget> pageWidget_;
    bool makingPage_ = false;
};

// Registers the bootstrap's factory of the app widget; `prepare` runs once before the first app is made
// (the control families register their renderers there).
void installKorvelAppFactory(std::function<void()> prepare);

}  // namespace korvel
