// Where a scaffold puts its floating action button ("floating_action_button_location"): one of the
// standard placements by name, or a map {"x", "y"} that puts the button's top left corner x left of the
// right edge and y above the bottom edge.
#pragma once

#include <QPointF>
#include <QSizeF>
#include <optional>

#include "protocol/value.h"

namespace korvel {

struct FloatingActionButtonLocation {
    enum class Horizontal { Start, Center, End };
    // Float: 16 above the content's bottom; Docked: centred on the top edge of the bottom bar;
    // Top: centred on the bottom edge of the app bar; Contained: centred inside the bottom bar.
    enum class Vertical { Float, Docked, Top, Contained };

    Horizontal horizontal = Horizontal::End;
    Vertical vertical = Vertical::Float;
    // The mini placements sit 4 closer to the edges (for the small button).
    bool mini = false;
    // A map location: distances of the top left corner from the right and bottom edges.
    std::optional<QPointF> fromBottomRight;

    bool operator==(const FloatingActionButtonLocation&) const = default;
};

// Names are matched without regard to case; absent or unrecognised values give "endFloat".
FloatingActionButtonLocation parseFloatingActionButtonLocation(const Value& value);

// What the placement depends on.
struct FabGeometry {
    QSizeF scaffold;           // the scaffold's size
    QSizeF button;             // the button's size
    double contentTop = 0;     // bottom of the app bar (0 without one)
    double contentBottom = 0;  // top of the bottom bar (the scaffold's height without one)
    double bottomSheetHeight = 0;
    bool rightToLeft = false;
};

// The button's top left corner in the scaffold.
QPointF placeFloatingActionButton(const FloatingActionButtonLocation& location, const FabGeometry& g);

// Space between the button and the scaffold's edges in the floating placements.
inline constexpr double kFloatingActionButtonMargin = 16;

}  // namespace korvel
