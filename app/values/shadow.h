// Box shadows: {"color": "black12", "offset": [0, 2], "blur_radius": 4, "spread_radius": 0,
// "blur_style": "normal"}; a shadow list is a list of such maps or one map.
#pragma once

#include <QColor>
#include <QPointF>
#include <optional>
#include <vector>

#include "values/color.h"
#include "values/enums.h"

namespace korvel {

struct BoxShadow {
    QColor color = Qt::black;
    QPointF offset;
    double blurRadius = 0;
    double spreadRadius = 0;
    BlurStyle blurStyle = BlurStyle::Normal;

    // The Gaussian deviation that a blur radius stands for.
    static double radiusToSigma(double radius) { return radius > 0 ? radius * 0.57735 + 0.5 : 0; }
    double blurSigma() const { return radiusToSigma(blurRadius); }
    bool operator==(const BoxShadow&) const = default;
};

std::optional<BoxShadow> parseBoxShadow(const Value& value, const ColorRoleSource* theme = nullptr,
                                        std::optional<BoxShadow> def = std::nullopt);
// A list of shadow maps (entries that are not maps are dropped) or a single shadow map.
std::optional<std::vector<BoxShadow>> parseBoxShadows(const Value& value, const ColorRoleSource* theme = nullptr,
                                                      std::optional<std::vector<BoxShadow>> def = std::nullopt);

}  // namespace korvel
