#include "rendering/korvel_app.h"

#include <QQmlEngine>

#include "bootstrap/korvel_app_factory.h"
#include "rendering/control_widget.h"
#include "rendering/loading_page.h"
#include "rendering/render_context.h"
#include "session/korvel_backend.h"

namespace korvel {

KorvelApp::KorvelApp(const KorvelAppSettings& settings, QQmlEngine* engine, QQuickItem* parent,
                     const std::function<void(KorvelBackendOptions&)>& configure)
    : QQuickItem(parent), settings_(settings), context_(std::make_unique<RenderContext>(engine)) {
    KorvelBackendOptions backendOptions;
    if (configure) configure(backendOptions);
    backendOptions.pageUri = settings.pageAddress.toStdString();
    backendOptions.assetsDir = settings.assetsDir.toStdString();
    backendOptions.showAppStartupScreen = settings.showAppStartupScreen;
    if (!settings.appStartupScreenMessage.isEmpty())
        backendOptions.appStartupScreenMessage = settings.appStartupScreenMessage.toStdString();
    context_->setExtensions(backendOptions.extensions);
    context_->setOverlayRoot(this);
    backend_ = std::make_unique<KorvelBackend>(std::move(backendOptions));
    listener_ = backend_->addListener([this] { rebuild(); });
    rebuild();
    reportSize();
}

KorvelApp::~KorvelApp() {
    backend_->removeListener(listener_);
    delete pageWidget_;
    delete loading_;
    backend_->dispose();
}

void KorvelApp::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) reportSize();
}

void KorvelApp::reportSize() {
    if (width() <= 0 || height() <= 0) return;
    if (loading_) loading_->setSize(size());
    if (pageWidget_) pageWidget_->setRootConstraints(LayoutConstraints::tight(size()));
    const PageSize pageSize{width(), height()};
    context_->setPageSize(pageSize);
    backend_->updatePageSize(pageSize);
    // The session connects once it knows both the size and the first route.
    if (!routeReported_) {
        routeReported_ = true;
        backend_->onRouteUpdated("/");
    }
}

void KorvelApp::rebuild() {
    const ControlPtr& page = backend_->page();
    if (!backend_->isLoading() && page && backend_->error().empty()) {
        if (loading_) loading_->deleteLater();
        if (!pageWidget_) {
            pageWidget_ = new ControlWidget(page, *context_, nullptr, this);
            pageWidget_->setRootConstraints(LayoutConstraints::tight(size()));
        } else if (pageWidget_->control() != page) {
            pageWidget_->setControl(page);
        }
        return;
    }
    // Loading, reconnecting or failed: the loading page over (or instead of) the page.
    if (!loading_) {
        loading_ = new LoadingPage(this);
        loading_->setZ(1);
        loading_->setSize(size());
    }
    if (settings_.showAppStartupScreen) loading_->setMessage(settings_.appStartupScreenMessage);
    loading_->setError(QString::fromStdString(backend_->error()));
}

void installKorvelAppFactory(std::function<void()> prepare) {
    registerKorvelAppFactory([prepare = std::move(prepare)](const KorvelAppOptions& options,
                                                            QQuickItem* parent) -> QQuickItem* {
        static bool prepared = false;
        if (!prepared && prepare) prepare();
        prepared = true;
        QQmlEngine* engine = qmlEngine(parent);
        if (!engine) return nullptr;
        KorvelAppSettings settings{options.pageAddress, options.assetsDir, options.showAppStartupScreen,
                                   options.appStartupScreenMessage};
        auto* app = new KorvelApp(settings, engine, parent);
        // Fill the host item.
        app->setSize(parent->size());
        QObject::connect(parent, &QQuickItem::widthChanged, app, [app, parent] { app->setWidth(parent->width()); });
        QObject::connect(parent, &QQuickItem::heightChanged, app, [app, parent] { app->setHeight(parent->height()); });
        return app;
    });
}

}  // namespace korvel
