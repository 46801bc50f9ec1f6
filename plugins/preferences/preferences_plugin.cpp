/*
 * Translates method calls into operations on a preferences store that the plugin owns, and replies
 * before invoke returns. The arguments are read once at the top, and methods that work on a single
 * key check it first. Changes are answered once the store has taken them; only "flush" passes a
 * write error back to the caller.
 */
#include "preferences_plugin.h"

#include "preferences_store.h"

namespace korvel::plugins {

namespace {

class PreferencesPlugin final : public Plugin {
public:
    // The default path is worked out here, at construction, and depends on the application's
    // names, so these must be set before registration.
    PreferencesPlugin(QString key, const QString& path)
        : Plugin(std::move(key)), store_(path.isEmpty() ? PreferencesStore::defaultPath() : path) {}

    void invoke(const QString& method, const QVariantMap& args, Reply reply) override {
        const QVariant rawKey = args.value(QStringLiteral("key"));
        const QString key = rawKey.toString();
        const QString prefix = args.value(QStringLiteral("prefix")).toString();
        // Tests the type of the raw argument, because toString would turn a missing key into an
        // empty text and a number into its digits. An empty text passes as a key. When it returns
        // false the reply has been sent, so the caller must just return.
        const auto needKey = [&] {
            if (rawKey.typeId() == QMetaType::QString) return true;
            reply(MethodResult::failure(QStringLiteral("A preference key is required")));
            return false;
        };
        if (method == u"get") {
            if (!needKey()) return;
            const auto v = store_.get(key);
            // A missing key is a success with a null value, which differs from a stored empty
            // text.
            reply(MethodResult::success(v ? QVariant(*v) : QVariant()));
        } else if (method == u"set") {
            if (!needKey()) return;
            const QVariant value = args.value(QStringLiteral("value"));
            if (value.typeId() != QMetaType::QString)
                return reply(MethodResult::failure(QStringLiteral("A preference value must be a text")));
            store_.set(key, value.toString());
            reply(MethodResult::success(true));
        } else if (method == u"containsKey") {
            if (!needKey()) return;
            reply(MethodResult::success(store_.contains(key)));
        } else if (method == u"remove") {
            if (!needKey()) return;
            store_.remove(key);
            reply(MethodResult::success(true));
        } else if (method == u"getKeys") {
            reply(MethodResult::success(store_.keys(prefix)));
        } else if (method == u"clear") {
            store_.clear(prefix);
            reply(MethodResult::success(true));
        } else if (method == u"flush") {
            const auto error = store_.flush();
            reply(error ? MethodResult::failure(*error) : MethodResult::success(true));
        } else {
            reply(notImplemented(method));
        }
    }

private:
    PreferencesStore store_;
};

}  // namespace

void registerPreferencesPlugin(PluginRegistrar registrar, const QString& path) {
    registrar.setPlugin(std::make_unique<PreferencesPlugin>(registrar.key(), path));
}

}  // namespace korvel::plugins
