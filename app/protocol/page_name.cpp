/*
 * Narrows a URI through views into the caller's text, dropping scheme, authority, then query and
 * fragment; only the final page name is copied into a string.
 */
#include "protocol/page_name.h"

namespace korvel {

namespace {
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isSchemeChar(char c) { return isAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }
}  // namespace

std::string_view uriPath(std::string_view uri) {
    std::string_view rest = uri;
    if (!uri.empty() && isAlpha(uri[0])) {
        std::size_t i = 1;
        while (i < uri.size() && isSchemeChar(uri[i])) ++i;
        // Nothing is cut unless ':' directly follows the scheme characters: "korvel_1.sock" stops
        // at '_' and stays whole.
        if (i < uri.size() && uri[i] == ':') rest = uri.substr(i + 1);
    }
    if (rest.substr(0, 2) == "//") {
        // The search starts behind the "//" itself; without a later '/', '?' or '#' no path is
        // left.
        const std::size_t end = rest.find_first_of("/?#", 2);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    }
    return rest.substr(0, rest.find_first_of("?#"));
}

std::string pageNameFromUri(std::string_view pageUri) {
    std::string_view path = uriPath(pageUri);
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // Checked for empty again because a lone "/" has just been used up.
    if (!path.empty() && path.back() == '/') path.remove_suffix(1);
    const std::size_t first = path.find('/');
    if (first == std::string_view::npos) return std::string(path);
    const std::size_t second = path.find('/', first + 1);
    // "a/b/c" gives "a/b"; for "a/b" second is npos and substr takes everything.
    return std::string(path.substr(0, second));
}

}  // namespace korvel
