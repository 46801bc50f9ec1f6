/*
 * Checks a URL and passes it to QDesktopServices. The canLaunch and launch methods share the same
 * parsing, so both refuse the same malformed input; launch then applies the in-app mode rule
 * before opening.
 */
#include "url_launcher_plugin.h"

#include <QDesktopServices>
#include <QUrl>

namespace korvel::plugins {

namespace {

bool isInAppMode(const QString& mode) {
    return mode.compare(u"inAppWebView", Qt::CaseInsensitive) == 0 ||
           mode.compare(u"inAppBrowserView", Qt::CaseInsensitive) == 0;
}

class UrlLauncherPlugin final : public Plugin {
public:
    using Plugin::Plugin;
    void invoke(const QString& method, const QVariantMap& args, Reply reply) override {
        if (method == u"supportsMode") {
            // The desktop has no in-app web views: every mode opens the default handler.
            reply(MethodResult::success(true));
            return;
        }
        if (method != u"canLaunch" && method != u"launch") return reply(notImplemented(method));
        const QString text = args.value(QStringLiteral("url")).toString();
        const QUrl url(text, QUrl::StrictMode);
        // A scheme is required because it selects the handler: "example.com/page" parses as a
        // relative URL and is refused here.
        if (!url.isValid() || url.scheme().isEmpty())
            return reply(MethodResult::failure(QStringLiteral("Invalid URL: ") + text));
        // This confirms the form of the URL, not that a handler exists for its scheme.
        if (method == u"canLaunch") return reply(MethodResult::success(true));
        const QString mode = args.value(QStringLiteral("mode")).toString();
        const QString scheme = url.scheme().toLower();
        if (isInAppMode(mode) && scheme != u"http" && scheme != u"https")
            return reply(
                MethodResult::failure(QStringLiteral("To use an in-app web view, you must provide an http(s) URL.")));
        // A refusal by the desktop arrives as a successful reply holding false, not as a failure.
        reply(MethodResult::success(QDesktopServices::openUrl(url)));
    }
};

}  // namespace

void registerUrlLauncherPlugin(PluginRegistrar registrar) {
    registrar.setPlugin(std::make_unique<UrlLauncherPlugin>(registrar.key()));
}

}  // namespace korvel::plugins
