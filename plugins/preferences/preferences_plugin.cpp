#include "preferences_plugin.h"

#include <QSettings>

namespace korvel::plugins {

namespace {

// Keys live in their own group so that other settings of the application never mix with them.
constexpr auto kGroup = "preferences";

class PreferencesPlugin final : public Plugin {
public:
    PreferencesPlugin(QString key, const QString& path)
        : Plugin(std::move(key)),
          settings_(path.isEmpty() ? std::make_unique<QSettings>()
                                   : std::make_unique<QSettings>(path, QSettings::IniFormat)) {
        settings_->beginGroup(QLatin1String(kGroup));
    }

    void invoke(const QString& method, const QVariantMap& args, Reply reply) override {
        const QString key = args.value(QStringLiteral("key")).toString();
        if (method == u"get") {
            const QVariant v = settings_->value(key);
            reply(MethodResult::success(v.isValid() ? QVariant(v.toString()) : QVariant()));
        } else if (method == u"set") {
            if (key.isEmpty()) return reply(MethodResult::failure(QStringLiteral("A preference key is required")));
            settings_->setValue(key, args.value(QStringLiteral("value")).toString());
            reply(sync());
        } else if (method == u"containsKey") {
            reply(MethodResult::success(settings_->contains(key)));
        } else if (method == u"remove") {
            settings_->remove(key);
            reply(sync());
        } else if (method == u"getKeys" || method == u"clear") {
            const QString prefix = args.value(QStringLiteral("prefix")).toString();
            QStringList keys;
            for (const QString& k : settings_->childKeys())
                if (k.startsWith(prefix)) keys.append(k);
            if (method == u"getKeys") return reply(MethodResult::success(keys));
            for (const QString& k : keys) settings_->remove(k);
            reply(sync());
        } else {
            reply(notImplemented(method));
        }
    }

private:
    MethodResult sync() {
        settings_->sync();
        if (settings_->status() != QSettings::NoError)
            return MethodResult::failure(QStringLiteral("Could not write the preferences to ") + settings_->fileName());
        return MethodResult::success(true);
    }

    std::unique_ptr<QSettings> settings_;
};

}  // namespace

void registerPreferencesPlugin(PluginRegistrar registrar, const QString& settingsPath) {
    registrar.setPlugin(std::make_unique<PreferencesPlugin>(registrar.key(), settingsPath));
}

}  // namespace korvel::plugins
