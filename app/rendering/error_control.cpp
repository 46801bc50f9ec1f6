/*
 * Creates the ErrorBox QML view in the constructor, then hands each message and its details to
 * that view as properties, keeping copies for the getters.
 */
#include "rendering/error_control.h"

#include "rendering/qml_views.h"

namespace korvel {

ErrorControl::ErrorControl(QQmlEngine* engine, QQuickItem* parent) : ImplicitSizeBox(parent) {
    setItem(QmlViews::createCore(engine, QStringLiteral("ErrorBox"), this));
}

void ErrorControl::setMessage(const QString& message, const QString& details) {
    message_ = message;
    details_ = details;
    if (QQuickItem* view = item()) {
        view->setProperty("message", message);
        view->setProperty("details", details);
    }
}

}  // namespace korvel
