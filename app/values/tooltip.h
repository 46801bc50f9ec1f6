// Tooltips ("tooltip" of every control) and badges ("badge").
//
//   parseTooltip("Save")                        -> message "Save", shown after 800 ms
//   parseTooltip({"message": "Save", "bgcolor": "red", "wait_duration": 100, ...})
//   parseBadge(Value("3"))                      -> a default badge labelled "3"
//   parseBadge(<Badge control>)                 -> label, colors, sizes ... from its properties
#pragma once

#include <QColor>
#include <QMarginsF>
#include <QPointF>
#include <QString>
#include <optional>

#include "protocol/value.h"
#include "values/animation.h"
#include "values/decoration.h"
#include "values/enums.h"
#include "values/geometry.h"
#include "values/mouse_cursor.h"
#include "values/text_style.h"

namespace korvel {

struct Tooltip {
    std::optional<QString> message;
    BoxDecoration decoration;  // base: the background color with corners of radius 4
    std::optional<TextStyle> textStyle;
    std::optional<TextAlign> textAlign;
    std::optional<QMarginsF> padding, margin;
    std::optional<BoxConstraints> sizeConstraints;
    std::optional<double> verticalOffset;
    std::optional<bool> preferBelow, excludeFromSemantics, enableFeedback;
    bool tapToDismiss = true;
    std::optional<Micros> waitDuration, showDuration, exitDuration;
    std::optional<TooltipTriggerMode> triggerMode;
    std::optional<MouseCursor> mouseCursor;
};

// A text is a plain tooltip (800 ms wait); a map a styled one. The default background is grey 700 in a
// light theme and white in a dark one. Other values give none.
std::optional<Tooltip> parseTooltip(const Value& value, const ColorRoleSource* theme, bool darkTheme,
                                    const AssetContext& assets = {});

struct Badge {
    std::optional<QString> labelText;  // a text label
    ControlPtr labelControl;           // or a control as the label
    bool labelVisible = true;
    std::optional<QPointF> offset;
    std::optional<Alignment> alignment;
    std::optional<QColor> bgcolor, textColor;
    std::optional<TextStyle> textStyle;
    std::optional<double> largeSize, smallSize;
    std::optional<QMarginsF> padding;

    bool isSmallDot() const { return !labelText && !labelControl; }
};

// A badge control's properties, or any other non-nil value as the text label of a default badge. The
// badge control is watched, so that its changes rebuild the control that shows it.
std::optional<Badge> parseBadge(const Value& value, const ColorRoleSource* theme = nullptr);

}  // namespace korvel
