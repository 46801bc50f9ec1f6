// The process-wide table of native plugins. The host registers each plugin through a registrar under its
// registration key; App finds plugins by that key and calls their methods.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "plugin.h"

class QQuickWindow;

namespace korvel::plugins {

class PluginRegistry;

// What a plugin gets at registration: the main window and the slot for its implementation.
class PluginRegistrar {
public:
    PluginRegistrar(PluginRegistry& registry, QString key) : registry_(registry), key_(std::move(key)) {}
    const QString& key() const { return key_; }
    QQuickWindow* window() const;
    void setPlugin(std::unique_ptr<Plugin> plugin);

private:
    PluginRegistry& registry_;
    QString key_;
};

class PluginRegistry {
public:
    static PluginRegistry& instance();

    void setWindow(QQuickWindow* window) { window_ = window; }
    QQuickWindow* window() const { return window_; }

    PluginRegistrar registrarFor(const QString& key) { return PluginRegistrar(*this, key); }
    // Replaces any plugin already under the same key.
    void add(std::unique_ptr<Plugin> plugin);
    void remove(const QString& key);
    Plugin* find(const QString& key) const;
    // Registration keys in registration order.
    const QStringList& keys() const { return order_; }

    // Calls `method` on the plugin under `key`; a missing plugin answers with an error.
    void invoke(const QString& key, const QString& method, const QVariantMap& args, Reply reply) const;

private:
    std::map<QString, std::unique_ptr<Plugin>> plugins_;
    QStringList order_;
    QQuickWindow* window_ = nullptr;
};

}  // namespace korvel::plugins
