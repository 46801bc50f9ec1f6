// A native plugin: a named channel that answers method calls asynchronously on the GUI thread.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace korvel::plugins {

// The outcome of one method call: a value, or an error text.
struct MethodResult {
    QVariant value;
    std::optional<QString> error;

    static MethodResult success(QVariant value = {}) { return {std::move(value), std::nullopt}; }
    static MethodResult failure(QString text) { return {{}, std::move(text)}; }
    bool ok() const { return !error.has_value(); }
};

// Called exactly once per call, on the GUI thread.
using Reply = std::function<void(MethodResult)>;
// Receives the plugin's events by name (window events and the like), on the GUI thread.
using EventSink = std::function<void(const QString& event, const QVariantMap& data)>;

class Plugin {
public:
    explicit Plugin(QString key) : key_(std::move(key)) {}
    virtual ~Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    const QString& key() const { return key_; }

    // Handles `method` with `args` (usually a map). Unknown methods answer notImplemented().
    virtual void invoke(const QString& method, const QVariantMap& args, Reply reply) = 0;

    void setEventSink(EventSink sink) { sink_ = std::move(sink); }

protected:
    MethodResult notImplemented(const QString& method) const;
    void emitEvent(const QString& name, const QVariantMap& data = {}) const {
        if (sink_) sink_(name, data);
    }

private:
    QString key_;
    EventSink sink_;
};

// A plugin kind registered ahead of its operations: every call fails with a clear error.
class UnimplementedPlugin final : public Plugin {
public:
    using Plugin::Plugin;
    void invoke(const QString& method, const QVariantMap& args, Reply reply) override;
};

}  // namespace korvel::plugins
