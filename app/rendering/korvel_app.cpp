/*
 * Ties a session to the item tree: the constructor makes the session and fills the render context
 * from it, then each backend notification runs rebuild(), which makes the page's widget once and
 * afterwards only swaps its control. Size changes go through reportSize() to both the widget's
 * layout and the context. The factory at the end creates these apps inside a host item and keeps
 * them at its size.
 */
#include "rendering/korvel_app.h"

#include <QMetaObject>
#include <QQmlEngine>
#include <utility>

#include "bootstrap/korvel_app_factory.h"
#include "rendering/control_widget.h"
#include "rendering/page_control.h"
#include "rendering/qml_views.h"
#include "rendering/render_context.h"

namespace korvel {

KorvelApp::KorvelApp(const KorvelAppSettings& settings, QQmlEngine* engine, QQuickItem* parent,
                     const std::function<void(KorvelBackendOptions&)>& configure)
    : QQuickItem(parent), settings_(settings), context_(std::make_unique<RenderContext>(engine)) {
    backend_ = makeAppBackend(settings, configure);
    context_->setExtensions(backendExtensions(*backend_));
    context_->setOverlayRoot(this);
    context_->setAssets({QUrl(settings.pageAddress), settings.assetsDir});
    // Needed here because the base constructor sets the parent item before this class's
    // itemChange() can be called.
    findEnclosingContext();
    listener_ = addBackendListener(*backend_, [this] { rebuild(); });
    rebuild();
    reportSize();
}

KorvelApp::~KorvelApp() {
    // Goes first, so that no notification can run rebuild() during the teardown. The widget is
    // deleted by hand because, as a child, it would otherwise outlive the context and session it
    // uses.
    removeBackendListener(*backend_, listener_);
    // The page and its views go before the session.
    delete pageWidget_;
    backend_.reset();
}

PageControl* KorvelApp::pageControl() const {
    return pageWidget_ ? dynamic_cast<PageControl*>(pageWidget_->renderer()) : nullptr;
}

// The nearest ControlWidget above wins; with none, a context found under an earlier parent is
// cleared.
void KorvelApp::findEnclosingContext() {
    for (QQuickItem* item = parentItem(); item; item = item->parentItem())
        if (auto* w = qobject_cast<ControlWidget*>(item)) {
            context_->setEnclosingContext(&w->context());
            return;
        }
    context_->setEnclosingContext(nullptr);
}

void KorvelApp::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemParentHasChanged && context_) findEnclosingContext();
}

void KorvelApp::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) reportSize();
}

void KorvelApp::reportSize() {
    // An empty size is not reported, so the page keeps the last usable one.
    if (width() <= 0 || height() <= 0) return;
    if (pageWidget_) pageWidget_->setRootConstraints(LayoutConstraints::tight(size()));
    // The page's media watcher reports it to the session.
    context_->setWindowSize(size());
}

void KorvelApp::rebuild() {
    const PageBackendState state = pageBackendState(*backend_);
    context_->setPageSize(state.pageSize);
    // Emptying the stored callback makes it run at most once, and queuing it on this object drops
    // the call if the app is deleted first.
    if (settings_.onPageReady && (!state.loading || !state.error.empty())) {
        // From the event loop: the session is in the middle of applying what it received.
        QMetaObject::invokeMethod(this, std::exchange(settings_.onPageReady, {}), Qt::QueuedConnection);
    }
    const ControlPtr page = backendPage(*backend_);
    if (!page) return;
    if (!pageWidget_) {
        // The page reports its first route while it is made, which notifies again.
        if (makingPage_) return;
        // pageWidget_ is still null while the constructor runs, so without this flag the nested
        // notification would make a second widget.
        makingPage_ = true;
        pageWidget_ = new ControlWidget(page, *context_, nullptr, this);
        makingPage_ = false;
        // A size reported before the widget existed never reached it.
        if (width() > 0 && height() > 0) pageWidget_->setRootConstraints(LayoutConstraints::tight(size()));
    } else if (pageWidget_->control() != page) {
        pageWidget_->setControl(page);
    }
}

void installKorvelAppFactory(std::function<void()> prepare) {
    korvelAppPreloadSlot() = [](QQmlEngine* engine) { QmlViews::preloadStyle(engine); };
    registerKorvelAppFactory([prepare = std::move(prepare)](const KorvelAppOptions& options,
                                                            QQuickItem* parent) -> QQuickItem* {
        static bool prepared = false;
        if (!prepared && prepare) prepare();
        prepared = true;
        // Null when the host item does not belong to a QML context; no app is made then, though
        // `prepare` has already run.
        QQmlEngine* engine = qmlEngine(parent);
        if (!engine) return nullptr;
        KorvelAppSettings settings;
        settings.pageAddress = options.pageAddress;
        settings.assetsDir = options.assetsDir;
        settings.showAppStartupScreen = options.showAppStartupScreen;
        settings.appStartupScreenMessage = options.appStartupScreenMessage;
        settings.onPageReady = options.onPageReady;
        auto* app = new KorvelApp(settings, engine, parent);
        // Fill the host item.
        app->setSize(parent->size());
        // With `app` as context object the connections end with it. A resize from 100x50 to 200x80
        // arrives in two steps, as 200x50 and then 200x80.
        QObject::connect(parent, &QQuickItem::widthChanged, app, [app, parent] { app->setWidth(parent->width()); });
        QObject::connect(parent, &QQuickItem::heightChanged, app, [app, parent] { app->setHeight(parent->height()); });
        return app;
    });
}

}  // namespace korvel
