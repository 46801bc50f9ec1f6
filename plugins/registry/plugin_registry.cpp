/*
 * Owns the plugins by key and routes each method call to the plugin registered under its key.
 * Registration goes through a registrar tied to one key.
 */
#include "plugin_registry.h"

namespace korvel::plugins {

QQuickWindow* PluginRegistrar::window() const { return registry_.window(); }

void PluginRegistrar::setPlugin(std::unique_ptr<Plugin> plugin) {
    // A null plugin or one with another key is dropped, so a registrar can fill only its own slot.
    if (plugin && plugin->key() == key_) registry_.add(std::move(plugin));
}

PluginRegistry& PluginRegistry::instance() {
    static PluginRegistry registry;
    return registry;
}

void PluginRegistry::add(std::unique_ptr<Plugin> plugin) {
    const QString key = plugin->key();
    // Replacing a plugin keeps its place in the order and destroys the old one, so pointers from
    // find become invalid.
    if (!plugins_.count(key)) order_.append(key);
    plugins_[key] = std::move(plugin);
}

void PluginRegistry::remove(const QString& key) {
    plugins_.erase(key);
    order_.removeAll(key);
}

Plugin* PluginRegistry::find(const QString& key) const {
    const auto it = plugins_.find(key);
    return it == plugins_.end() ? nullptr : it->second.get();
}

void PluginRegistry::invoke(const QString& key, const QString& method, const QVariantMap& args, Reply reply) const {
    Plugin* plugin = find(key);
    if (!plugin) {
        reply(MethodResult::failure(
            QStringLiteral("No implementation found for method %1 on channel %2").arg(method, key)));
        return;
    }
    plugin->invoke(method, args, std::move(reply));
}

}  // namespace korvel::plugins
