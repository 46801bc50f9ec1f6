/*
 * Builds the shared error for unknown methods, naming method and plugin key; the placeholder
 * plugin answers every call with it.
 */
#include "plugin.h"

namespace korvel::plugins {

Plugin::~Plugin() = default;

MethodResult Plugin::notImplemented(const QString& method) const {
    return MethodResult::failure(QStringLiteral("Method \"%1\" is not implemented by the %2 plugin").arg(method, key_));
}

void UnimplementedPlugin::invoke(const QString& method, const QVariantMap&, Reply reply) {
    reply(notImplemented(method));
}

}  // namespace korvel::plugins
