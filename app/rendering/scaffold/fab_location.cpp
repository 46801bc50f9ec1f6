/*
 * Parses the location of a floating action button and computes its top-left corner within a
 * scaffold. A location is either a pair of offsets or a named combination of horizontal rule,
 * vertical rule and mini flag; input that fits neither leaves the default. Placement uses the
 * offsets alone when they are present, and otherwise works out x and y independently. Neither
 * function keeps state between calls.
 */
#include "rendering/scaffold/fab_location.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "values/parse_support.h"

namespace korvel {

namespace {

using H = FloatingActionButtonLocation::Horizontal;
using V = FloatingActionButtonLocation::Vertical;

struct Named {
    std::string_view name;
    H horizontal;
    V vertical;
    bool mini;
};

// The size is explicit, so adding a row means raising it: too small does not compile, and too
// large leaves rows with empty names.
constexpr std::array<Named, 18> kNames{{
    {"centerDocked", H::Center, V::Docked, false},
    {"centerFloat", H::Center, V::Float, false},
    {"centerTop", H::Center, V::Top, false},
    {"endContained", H::End, V::Contained, false},
    {"endDocked", H::End, V::Docked, false},
    {"endFloat", H::End, V::Float, false},
    {"endTop", H::End, V::Top, false},
    {"miniCenterDocked", H::Center, V::Docked, true},
    {"miniCenterFloat", H::Center, V::Float, true},
    {"miniCenterTop", H::Center, V::Top, true},
    {"miniEndFloat", H::End, V::Float, true},
    {"miniEndTop", H::End, V::Top, true},
    {"miniStartDocked", H::Start, V::Docked, true},
    {"miniStartFloat", H::Start, V::Float, true},
    {"miniStartTop", H::Start, V::Top, true},
    {"startDocked", H::Start, V::Docked, false},
    {"startFloat", H::Start, V::Float, false},
    {"startTop", H::Start, V::Top, false},
}};

// The mini placements move the small button this much towards the edges it is placed against.
constexpr double kMiniAdjustment = 4;

}  // namespace

FloatingActionButtonLocation parseFloatingActionButtonLocation(const Value& value) {
    FloatingActionButtonLocation location;
    if (value.isMap()) {
        const Value& x = value["x"];
        const Value& y = value["y"];
        // Both offsets must be numbers; with just one, the default location is kept.
        if (x.isNumber() && y.isNumber()) location.fromBottomRight = QPointF(x.toDouble(), y.toDouble());
        return location;
    }
    if (!value.isString()) return location;
    const std::string_view text = value.asString();
    for (const Named& n : kNames) {
        // Case is ignored, and an unknown name runs through the table and leaves the defaults in
        // place.
        if (!equalsIgnoreCase(n.name, text)) continue;
        location.horizontal = n.horizontal;
        location.vertical = n.vertical;
        location.mini = n.mini;
        break;
    }
    return location;
}

QPointF placeFloatingActionButton(const FloatingActionButtonLocation& location, const FabGeometry& g) {
    const double w = g.scaffold.width(), h = g.scaffold.height();
    const double fw = g.button.width(), fh = g.button.height();
    // The offsets run from the scaffold's bottom right corner to the button's top left one: in 400
    // by 800, offsets 100 and 80 give (300, 720). Margins, text direction and limits play no part.
    if (location.fromBottomRight) return {w - location.fromBottomRight->x(), h - location.fromBottomRight->y()};

    const double adjust = location.mini ? kMiniAdjustment : 0;
    const double left = kFloatingActionButtonMargin - adjust;
    // For a width of 400 and a button of 40 this is 360 less the margin, or 364 less the margin
    // for a mini placement, which is 4 nearer the edge.
    const double right = w - kFloatingActionButtonMargin - fw + adjust;
    double x = 0;
    switch (location.horizontal) {
        case H::Start: x = g.rightToLeft ? right : left; break;
        case H::End: x = g.rightToLeft ? left : right; break;
        case H::Center: x = (w - fw) / 2; break;
    }

    double y = 0;
    const double bottomBar = h - g.contentBottom;
    switch (location.vertical) {
        case V::Float:
            y = g.contentBottom - fh - kFloatingActionButtonMargin;
            // Smaller y is higher up. With contentBottom 700, a sheet of 200 and a button of 56,
            // the second value is 472, which centres the button on the sheet's top edge; a low
            // sheet leaves the margin position in force.
            if (g.bottomSheetHeight > 0) y = std::min(y, g.contentBottom - g.bottomSheetHeight - fh / 2);
            y += adjust;
            break;
        case V::Docked:
            // Centres the button on the content's bottom edge. For height 800 and a button of 56,
            // contentBottom 720 gives 692, while 800 gives 772, which the last limit lifts to 744.
            y = g.contentBottom - fh / 2;
            if (g.bottomSheetHeight > 0) y = std::min(y, g.contentBottom - g.bottomSheetHeight - fh / 2);
            // Without a bottom bar tall enough to hold half the button, it rests on the bottom edge.
            y = std::min(y, h - fh);
            break;
        case V::Contained:
            // With a bar from 720 to 800 and a button of 56, y is 720 + 12 = 732, centred in the
            // bar. Without a bar the button keeps its margin from the bottom edge.
            y = bottomBar > 0 ? g.contentBottom + (bottomBar - fh) / 2 : h - fh - kFloatingActionButtonMargin;
            break;
        // Centred on the content's top edge; when the content starts at 0, y stays 0 so that half
        // the button does not leave the scaffold.
        case V::Top: y = g.contentTop > 0 ? g.contentTop - fh / 2 : 0; break;
    }
    return {x, y};
}

}  // namespace korvel
