/*
 * Forwards a call to the shared plugin registry and splits its single result in two: each answer
 * runs either `onValue` or `onError`, and an error is dereferenced only when the result is not ok.
 */
#include "bootstrap/plugin_call.h"

#include "plugin_registry.h"
#include "protocol/debug_print.h"

namespace korvel {

void callPlugin(const QString& key, const QString& method, const QVariantMap& args, OnValue onValue, OnError onError) {
    plugins::PluginRegistry::instance().invoke(
        key, method, args, [onValue = std::move(onValue), onError = std::move(onError)](plugins::MethodResult result) {
            if (result.ok())
                onValue(result.value);
            else
                onError(*result.error);
        });
}

void debugPrintText(const QString& text) {
    debugPrint([&] { return text.toStdString(); });
}

}  // namespace korvel
