/*
 * Maps a page's platform name to one of six known names and picks the widget set from it.
 */
#include "rendering/page_context.h"

#include <algorithm>
#include <cctype>

namespace korvel {

std::string normalizedPagePlatform(const std::string& platform) {
    std::string lower = platform;
    // Taken as unsigned char because tolower() is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* known : {"android", "fuchsia", "ios", "linux", "macos", "windows"})
        if (lower == known) return lower;
    // An empty name ends here too.
    return "macos";
}

PageDesign pageDesignFor(const std::string& normalizedPlatform, bool adaptive) {
    return adaptive && (normalizedPlatform == "ios" || normalizedPlatform == "macos") ? PageDesign::Cupertino
                                                                                      : PageDesign::Material;
}

}  // namespace korvel
