/*
 * Handles an "activate" call by raising the registrar's window and asking the window system for
 * keyboard focus; a different method name gets a not-implemented reply.
 */
#include "window_to_front_plugin.h"

#include <QPointer>
#include <QQuickWindow>

namespace korvel::plugins {

namespace {

class WindowToFrontPlugin final : public Plugin {
public:
    WindowToFrontPlugin(QString key, QQuickWindow* window) : Plugin(std::move(key)), window_(window) {}
    void invoke(const QString& method, const QVariantMap&, Reply reply) override {
        if (method != u"activate") return reply(notImplemented(method));
        if (!window_) return reply(MethodResult::failure(QStringLiteral("There is no main window")));
        window_->raise();
        window_->requestActivate();
        reply(MethodResult::success());
    }

private:
    // QPointer turns null when the window is destroyed, so a later call gets the failure reply
    // instead of touching a dangling pointer.
    QPointer<QQuickWindow> window_;
};

}  // namespace

void registerWindowToFrontPlugin(PluginRegistrar registrar) {
    registrar.setPlugin(std::make_unique<WindowToFrontPlugin>(registrar.key(), registrar.window()));
}

}  // namespace korvel::plugins
