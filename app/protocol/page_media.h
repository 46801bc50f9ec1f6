// Records the client reports to the Python program: the page's media (insets, pixel ratio, orientation)
// and the window's state. Both compare by value.
#pragma once

#include "protocol/value.h"

namespace korvel {

// Insets in logical pixels: "top", "right", "bottom", "left".
struct PaddingData {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;

    bool operator==(const PaddingData&) const = default;
    Map toMap() const;
};

enum class PageOrientation { portrait, landscape };

// The page property "media" and the data of the page event "media_change".
struct PageMediaData {
    PaddingData padding;
    PaddingData viewPadding;
    PaddingData viewInsets;
    double devicePixelRatio = 1.0;
    PageOrientation orientation = PageOrientation::portrait;
    bool alwaysUse24HourFormat = false;

    bool operator==(const PageMediaData&) const = default;
    Map toMap() const;
};

// The property map of the window control.
struct WindowState {
    bool maximized = false;
    bool minimized = false;
    bool fullScreen = false;
    bool alwaysOnTop = false;
    bool focused = false;
    bool visible = false;
    double width = 0;
    double height = 0;
    double top = 0;
    double left = 0;
    double opacity = 1.0;

    bool operator==(const WindowState&) const = default;
    // The keys in this order: "maximized", "minimized", "full_screen", "always_on_top", "focused",
    // "visible", "width", "height", "top", "left", "opacity".
    Map toMap() const;
};

}  // namespace korvel
