/*
 * Turns an enable flag into Inhibit and UnInhibit calls on the session bus. The cookie returned by
 * Inhibit is the whole state: non-zero means the lock is held, and the same value is needed to
 * release it. Both calls block until the service answers.
 */
#include "wake_lock_plugin.h"

#include <QCoreApplication>

#ifdef KORVEL_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#endif

namespace korvel::plugins {

namespace {

const QString kUnsupported = QStringLiteral("Wake lock is not supported on this desktop");

class WakeLockPlugin final : public Plugin {
public:
    using Plugin::Plugin;

    void invoke(const QString& method, const QVariantMap& args, Reply reply) override {
        if (method == u"isEnabled") return reply(MethodResult::success(cookie_ != 0));
        if (method != u"enable") return reply(notImplemented(method));
        const bool enable = args.value(QStringLiteral("enable")).toBool();
        // Asking for the current state succeeds without a bus call. A second Inhibit would
        // overwrite the first cookie, and that inhibition could then no longer be released.
        if (enable == (cookie_ != 0)) return reply(MethodResult::success());
#ifdef KORVEL_HAVE_DBUS
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return reply(MethodResult::failure(kUnsupported + QStringLiteral(": no session bus")));
        QDBusInterface saver(QStringLiteral("org.freedesktop.ScreenSaver"),
                             QStringLiteral("/org/freedesktop/ScreenSaver"),
                             QStringLiteral("org.freedesktop.ScreenSaver"), bus);
        if (!saver.isValid())
            return reply(MethodResult::failure(kUnsupported + QStringLiteral(": ") + saver.lastError().message()));
        if (enable) {
            QDBusReply<uint> r = saver.call(QStringLiteral("Inhibit"), QCoreApplication::applicationName(),
                                            QStringLiteral("Keeping the screen on"));
            if (!r.isValid())
                return reply(MethodResult::failure(kUnsupported + QStringLiteral(": ") + r.error().message()));
            cookie_ = r.value();
        } else {
            QDBusReply<void> r = saver.call(QStringLiteral("UnInhibit"), cookie_);
            // On failure the cookie stays, so isEnabled still reports true and the release can be
            // tried again.
            if (!r.isValid()) return reply(MethodResult::failure(r.error().message()));
            cookie_ = 0;
        }
        reply(MethodResult::success());
#else
        // In this build the cookie stays 0, so disabling succeeds above and only enabling gets
        // here.
        reply(MethodResult::failure(kUnsupported + QStringLiteral(": built without D-Bus")));
#endif
    }

private:
    // Zero stands for "not held".
    uint cookie_ = 0;
};

}  // namespace

void registerWakeLockPlugin(PluginRegistrar registrar) {
    registrar.setPlugin(std::make_unique<WakeLockPlugin>(registrar.key()));
}

}  // namespace korvel::plugins
