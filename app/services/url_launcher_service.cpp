#include "services/url_launcher_service.h"

#include <cmath>

#include "protocol/korvel_error.h"
#include "services/link_opener.h"

namespace korvel {

namespace {

Url requiredUrl(const Value& args) {
    const auto url = Url::parse(args.isMap() ? args["url"] : Value::nil());
    if (!url || url->url.empty()) throw KorvelError("url is required");
    return *url;
}

// The desktop opens every link in its default handler: the platform's default and the external
// application are the modes it has.
bool supportsMode(LaunchMode mode) {
    return mode == LaunchMode::platformDefault || mode == LaunchMode::externalApplication;
}

}  // namespace

void UrlLauncherService::onMethod(const std::string& name, const Value& args, MethodReply reply) {
    const auto arg = [&](std::string_view key) -> const Value& { return args.isMap() ? args[key] : Value::nil(); };
    if (name == "launch_url") {
        const Url url = requiredUrl(args);
        OpenLinkOptions options;
        options.mode = parseLaunchMode(arg("mode"));
        options.webView = WebViewSettings::parse(arg("web_view_configuration"));
        options.browser = BrowserSettings::parse(arg("browser_configuration"));
        if (arg("web_only_window_name").isString()) options.windowName = arg("web_only_window_name").asString();
        if (const auto error = openWebBrowser(url, options)) throw KorvelError(*error);
        reply.resolve(Value());
    } else if (name == "can_launch_url") {
        reply.resolve(canOpenLink(requiredUrl(args).url));
    } else if (name == "close_in_app_web_view") {
        throw KorvelError("closeWebView() has not been implemented.");
    } else if (name == "open_window") {
        requiredUrl(args);
        const auto size = [&](std::string_view key, double fallback) {
            const Value& v = arg(key);
            return std::round(v.isNumber() ? v.toDouble() : fallback);
        };
        // A desktop application has no browser windows of its own to open.
        (void)size("width", 1200);
        (void)size("height", 800);
        reply.resolve(Value());
    } else if (name == "supports_launch_mode" || name == "supports_close_for_launch_mode") {
        reply.resolve(supportsMode(parseLaunchMode(arg("mode"))));
    } else {
        KorvelService::onMethod(name, args, reply);
    }
}

}  // namespace korvel
