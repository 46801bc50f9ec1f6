#include "services/link_opener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <array>

#include "protocol/debug_print.h"
#include "values/parse_support.h"

namespace korvel {

namespace {

// A boolean of these settings maps: a boolean, or a value whose text form is "true" in any case.
bool settingFlag(const Value& value, bool fallback) {
    // The fallback applies only to an absent value. A present text such as "yes" gives false even
    // where the fallback is true.
    if (value.isNil()) return fallback;
    if (value.isBool()) return value.asBool();
    return equalsIgnoreCase(value.toString(), "true");
}

// The order must match LaunchMode, because positions are cast to the enum and back:
// "EXTERNALAPPLICATION" matches index 3, which is externalApplication.
constexpr std::array<const char*, 5> kModeNames{"platformDefault", "inAppWebView", "inAppBrowserView",
                                                "externalApplication", "externalNonBrowserApplication"};

// A static inside the function is built on first use, so setHandler works even during static
// initialisation.
LinkOpener::Handler& handler() {
    static LinkOpener::Handler h;
    return h;
}

}  // namespace

std::optional<Url> Url::parse(const Value& value) {
    if (value.isString()) return Url{std::string(value.asString()), std::nullopt};
    if (!value.isMap()) return std::nullopt;
    const Value& url = value["url"];
    if (!url.isString()) return std::nullopt;
    const Value& target = value["target"];
    return Url{std::string(url.asString()),
               target.isString() ? std::optional<std::string>(target.asString()) : std::nullopt};
}

LaunchMode parseLaunchMode(const Value& value) {
    if (!value.isString()) return LaunchMode::platformDefault;
    for (std::size_t i = 0; i < kModeNames.size(); ++i)
        if (equalsIgnoreCase(value.asString(), kModeNames[i])) return LaunchMode(i);
    return LaunchMode::platformDefault;
}

const char* launchModeName(LaunchMode mode) { return kModeNames[std::size_t(mode)]; }

std::optional<WebViewSettings> WebViewSettings::parse(const Value& value) {
    if (!value.isMap()) return std::nullopt;
    WebViewSettings s;
    s.enableJavaScript = settingFlag(value["enable_javascript"], true);
    s.enableDomStorage = settingFlag(value["enable_dom_storage"], true);
    if (const Value& headers = value["headers"]; headers.isMap())
        for (const auto& [k, v] : *headers.asMap()) s.headers.emplace_back(k.toString(), v.toString());
    return s;
}

std::optional<BrowserSettings> BrowserSettings::parse(const Value& value) {
    if (!value.isMap()) return std::nullopt;
    return BrowserSettings{settingFlag(value["show_title"], false)};
}

std::optional<std::string> openWebBrowser(const Url& link, const OpenLinkOptions& options) {
    // The link's own target wins; windowName only fills the gap.
    const std::optional<std::string> target = link.target ? link.target : options.windowName;
    LaunchMode mode = options.mode;
    // Only the default mode is changed. A "_blank" link with inAppWebView keeps that mode and
    // still has to pass the http(s) check below.
    if (target == "_blank" && mode == LaunchMode::platformDefault) mode = LaunchMode::externalApplication;
    debugPrint([&] {
        return "openWebBrowser(" + link.url + ", " + launchModeName(mode) + ", " + target.value_or("null") + ")";
    });
    const QUrl url(QString::fromStdString(link.url), QUrl::TolerantMode);
    // "example.com/page" parses as a relative address without a scheme, so it is refused here
    // rather than passed to the desktop.
    if (link.url.empty() || !url.isValid() || url.scheme().isEmpty()) return "Invalid URL: " + link.url;
    const QString scheme = url.scheme().toLower();
    if ((mode == LaunchMode::inAppWebView || mode == LaunchMode::inAppBrowserView) && scheme != u"http" &&
        scheme != u"https")
        return std::string("To use an in-app web view, you must provide an http(s) URL.");
    // The desktop has no in-app web view: every mode opens the default handler.
    if (!LinkOpener::open(url, mode)) {
        std::string error = "Could not launch " + link.url;
        debugPrint(error);
        return error;
    }
    return std::nullopt;
}

bool canOpenLink(const std::string& text) {
    const QUrl url(QString::fromStdString(text), QUrl::TolerantMode);
    if (text.empty() || !url.isValid() || url.scheme().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"file") return true;
    const bool hasLauncher = !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
    // Any one of three signs is enough for web addresses: xdg-open on the path, or a non-empty
    // BROWSER or DEFAULT_BROWSER.
    if (scheme == u"http" || scheme == u"https")
        return hasLauncher || !qEnvironmentVariableIsEmpty("BROWSER") ||
               !qEnvironmentVariableIsEmpty("DEFAULT_BROWSER");
    // Other schemes: whether the desktop registered a handler for them.
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (mime.isEmpty()) return false;
    QProcess query;
    query.start(mime,
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme});
    // This blocks the calling thread, for up to three seconds plus one more after the kill, which
    // lets the process end before query is destroyed. A program that fails to start also lands
    // here and counts as no handler.
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    // Success with empty output means that no default application is set for the scheme, so both
    // conditions are needed.
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}

void LinkOpener::setHandler(Handler h) { handler() = std::move(h); }

bool LinkOpener::open(const QUrl& url, LaunchMode mode) {
    if (handler()) return handler()(url, mode);
    return QDesktopServices::openUrl(url);
}

}  // namespace korvel
