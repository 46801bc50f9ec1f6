// Links: the link value of every control with a "url" property and of the URL launcher, and the one link
// opener that hands a link to the desktop's default handler for its scheme.
//
// Controls open their "url" when clicked with
//     if (auto link = Url::parse(control().property("url"))) openWebBrowser(*link);
// and may ignore the result (the error is also printed to the debug log).
#pragma once

#include <QUrl>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "protocol/value.h"

namespace korvel {

// A link: the address and its browsing target ("_blank", "_self" or a window name).
struct Url {
    std::string url;
    std::optional<std::string> target;

    bool operator==(const Url&) const = default;
    // A text gives a link without a target; a map its "url" (text) and "target" (text or none); anything
    // else (or a map without a text "url") gives none.
    static std::optional<Url> parse(const Value& value);
};

enum class LaunchMode {
    platformDefault,
    inAppWebView,
    inAppBrowserView,
    externalApplication,
    externalNonBrowserApplication
};
// Matched without regard to case; anything else, or none, is platformDefault.
LaunchMode parseLaunchMode(const Value& value);
const char* launchModeName(LaunchMode mode);

// In-app web view settings. Read from "enable_javascript", "enable_dom_storage" (default true) and
// "headers" (a map; keys and values in their text forms); a value that is not a map gives none.
struct WebViewSettings {
    bool enableJavaScript = true;
    bool enableDomStorage = true;
    std::vector<std::pair<std::string, std::string>> headers;
    static std::optional<WebViewSettings> parse(const Value& value);
};

// In-app browser settings, from "show_title" (default false); a value that is not a map gives none.
struct BrowserSettings {
    bool showTitle = false;
    static std::optional<BrowserSettings> parse(const Value& value);
};

struct OpenLinkOptions {
    LaunchMode mode = LaunchMode::platformDefault;
    std::optional<WebViewSettings> webView;
    std::optional<BrowserSettings> browser;
    // The target used when the link has none.
    std::optional<std::string> windowName;
};

// Opens the link with the desktop's handler for its scheme. A "_blank" target in the platform's default
// mode opens in the external application. Gives none once the desktop took the link over, or the error
// text: an address that does not parse, an in-app mode for a scheme other than http(s), or a desktop that
// reported that it could not open the link.
std::optional<std::string> openWebBrowser(const Url& url, const OpenLinkOptions& options = {});

// Whether some handler of the desktop can open the address (it parses and has a scheme the desktop knows).
bool canOpenLink(const std::string& url);

// The process-wide opener behind openWebBrowser: by default QDesktopServices::openUrl. Replaceable so
// that tests can watch what is opened; setHandler({}) restores the default.
class LinkOpener {
public:
    using Handler = std::function<bool(const QUrl& url, LaunchMode mode)>;
    static void setHandler(Handler handler);
    static bool open(const QUrl& url, LaunchMode mode);
};

}  // namespace korvel
