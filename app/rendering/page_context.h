// The page-wide look every widget below a page can read: the widget set (material or iOS-style), the
// page's "adaptive", the theme mode the page asks for and the platform brightness. Kept in the
// RenderContext of the app; RenderContext::pageContextChanged tells dependents when any of them changes.
#pragma once

#include <optional>
#include <string>

#include "values/color_scheme.h"
#include "values/theme.h"

namespace korvel {

enum class PageDesign { Material, Cupertino };

struct PageContext {
    PageDesign design = PageDesign::Material;
    bool adaptive = false;               // the page's "adaptive" (pagelets and other adaptive controls inherit it)
    std::optional<ThemeMode> themeMode;  // none: follow the platform
    Brightness brightness = Brightness::Light;

    // Whether the dark theme is the active one: dark mode, or no mode / system mode on a dark platform.
    bool usesDarkTheme() const {
        if (themeMode == ThemeMode::Dark) return true;
        if (themeMode == ThemeMode::Light) return false;
        return brightness == Brightness::Dark;
    }
    bool operator==(const PageContext&) const = default;
};

// The page's platform name matched against the known platforms (any case); anything else is "macos".
std::string normalizedPagePlatform(const std::string& platform);
// cupertino when adaptive is true on ios or macos, otherwise material.
PageDesign pageDesignFor(const std::string& normalizedPlatform, bool adaptive);

}  // namespace korvel
