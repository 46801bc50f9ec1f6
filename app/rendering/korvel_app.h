// The application widget: creates the session for one page address, reports the widget's size as the
// page size and the first route "/", shows the loading page until the page control exists (with the
// session's error text when there is one), then renders the page control filling the widget.
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <functional>
#include <memory>

#include "rendering/control_widget.h"
#include "rendering/loading_page.h"
#include "session/backend_change_notifier.h"

class QQmlEngine;

namespace korvel {

class KorvelBackend;
struct KorvelBackendOptions;
class RenderContext;

struct KorvelAppSettings {
    QString pageAddress;
    QString assetsDir;
    bool showAppStartupScreen = false;
    QString appStartupScreenMessage;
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
    // The widget of the page control, once shown.
    ControlWidget* pageWidget() const { return pageWidget_; }
    LoadingPage* loadingPage() const { return loading_; }

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void rebuild();
    void reportSize();

    KorvelAppSettings settings_;
    std::unique_ptr<RenderContext> context_;
    std::unique_ptr<KorvelBackend> backend_;
    ChangeNotifier::Id listener_ = 0;
    QPointer<ControlWidget> pageWidget_;
    QPointer<LoadingPage> loading_;
    bool routeReported_ = false;
};

// Registers the bootstrap's factory of the app widget; `prepare` runs once before the first app is made
// (the control families register their renderers there).
void installKorvelAppFactory(std::function<void()> prepare);

}  // namespace korvel
