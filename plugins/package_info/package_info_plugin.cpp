/*
 * Answers "getAll" at once with the application's identity, read afresh from the Qt application
 * object on each call, so the application's names and version must be set before the call. The
 * package name is worked out by packageName, which can also be called without the plugin.
 */
#include "package_info_plugin.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace korvel::plugins {

QString packageName() {
    const QString desktop = QGuiApplication::desktopFileName();
    if (!desktop.isEmpty()) return desktop;
    const QString app = QCoreApplication::applicationName();
    QStringList domain = QCoreApplication::organizationDomain().split(u'.', Qt::SkipEmptyParts);
    if (domain.isEmpty()) return app;
    // Domain "example.org" and application "app" give "org.example.app". Empty parts were skipped
    // above, so a stray dot in the domain leaves no double dot.
    std::reverse(domain.begin(), domain.end());
    return domain.join(u'.') + u'.' + app;
}

namespace {

class PackageInfoPlugin final : public Plugin {
public:
    using Plugin::Plugin;
    void invoke(const QString& method, const QVariantMap&, Reply reply) override {
        if (method == u"getAll") {
            // The build number is the part after the last dot: "1.4.27" gives "27", and a version
            // without dots is its own build number.
            const QString version = QCoreApplication::applicationVersion();
            reply(MethodResult::success(QVariantMap{
                {QStringLiteral("appName"), QCoreApplication::applicationName()},
                {QStringLiteral("packageName"), packageName()},
                {QStringLiteral("version"), version},
                {QStringLiteral("buildNumber"), version.section(u'.', -1)},
            }));
            return;
        }
        reply(notImplemented(method));
    }
};

}  // namespace

void registerPackageInfoPlugin(PluginRegistrar registrar) {
    registrar.setPlugin(std::make_unique<PackageInfoPlugin>(registrar.key()));
}

}  // namespace korvel::plugins
