/*
 * Hosts a nested KorvelApp in a layout box. The first update() makes the box, sets it as the root
 * and has createApp() turn the control's properties into settings; later updates find the box and
 * do nothing. In layout the box sizes the app, which passes that size on to its own page.
 */
#include "rendering/korvel_app_control.h"

#include "rendering/control_widget.h"
#include "rendering/korvel_app.h"
#include "rendering/korvel_app_control_session.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/page_backend.h"
#include "rendering/render_context.h"

namespace korvel {

// Holds the nested app: as large as the space given (nothing on an unbounded axis).
class KorvelAppBox : public LayoutItem {
public:
    void setApp(KorvelApp* app) { app_ = app; }
    KorvelApp* app() const { return app_; }

protected:
    QSizeF performLayout(const LayoutConstraints& c) override {
        // With a width bounded at 400 and an unbounded height whose minimum is 0, the box is 400 x
        // 0, and the nested app then reports no size.
        const QSizeF s(c.hasBoundedWidth() ? c.maxWidth : c.minWidth, c.hasBoundedHeight() ? c.maxHeight : c.minHeight);
        if (app_) app_->setSize(s);
        return s;
    }

private:
    // Reads as null before setApp() and after the app is deleted, so layout can run at either
    // time.
    QPointer<KorvelApp> app_;
};

KorvelAppControl::KorvelAppControl(ControlWidget& host) : ControlRenderer(host) {}

KorvelAppControl::~KorvelAppControl() {
    // An id of 0 means that no listener was added, as happens when there is a parent backend.
    if (errors_ && errorsListener_) stopListeningToAppErrors(*errors_, errorsListener_);
    // The nested app and its session end with the control.
    if (box_) delete box_->app();
}

void KorvelAppControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<KorvelAppControl>("KorvelAppControl");
}

KorvelApp* KorvelAppControl::app() const { return box_ ? box_->app() : nullptr; }

void KorvelAppControl::update() {
    if (!box_) {
        box_ = new KorvelAppBox();
        setRoot(box_);
        // The box must exist by now, because the app is made as its child and searches upwards
        // from it for the enclosing context.
        createApp();
    }
}

void KorvelAppControl::createApp() {
    const Control& c = control();
    KorvelBackend* parent = pageBackendOf(c);
    errors_ = makeKorvelAppErrorsHandler();

    KorvelAppSettings s;
    s.pageAddress = QString::fromStdString(c.getString("url"));
    s.assetsDir = QString();
    s.showAppStartupScreen = c.getBool("show_app_startup_screen");
    if (auto m = c.getOptionalString("app_startup_screen_message"))
        s.appStartupScreenMessage = QString::fromStdString(*m);
    s.controlId = c.id();
    s.errorsHandler = errors_;
    s.parent = parent;
    if (auto v = c.getOptionalInt("reconnect_interval_ms")) s.reconnectIntervalMs = int(*v);
    if (auto v = c.getOptionalInt("reconnect_timeout_ms")) s.reconnectTimeoutMs = int(*v);
    s.appErrorMessage = c.getOptionalString("app_error_message");
    // A property that is present but holds a null map leaves the setting empty.
    if (auto args = c.get<MapPtr>("args"); args && *args) s.args = Map(**args);
    s.forcePyodide = c.getOptionalBool("force_pyodide");
    // Passes on the enclosing session's extensions, so that the nested app can ask them for
    // renderers too.
    if (parent) s.extensions = backendExtensions(*parent);

    if (!parent) {
        // A session that is not a KorvelBackend does not wire the handler itself: report through the control.
        std::weak_ptr<Control> weak = controlPtr();
        // The weak pointer keeps the listener from prolonging the control's life; an error that
        // comes after the control has gone is dropped.
        errorsListener_ = listenToAppErrors(*errors_, [weak](const std::string& error) {
            if (auto control = weak.lock()) control->triggerEventWithoutSubscribers("error", Value(error));
        });
    }
    auto* app = new KorvelApp(s, context().engine(), box_, nestedBackendConfiguration(parent));
    box_->setApp(app);
    // The app was made without a size, and only a layout pass gives it one.
    box_->markNeedsLayout();
}

}  // namespace korvel
