// Box decorations and the values inside them: decoration images, color filters and blurs.
//
//   {"bgcolor": "red", "border_radius": 8, "border": {"top": {...}}, "shadows": [{...}],
//    "gradient": {...}, "image": {"src": "a.png", "fit": "cover"}, "shape": "rectangle", "blend_mode": "srcOver"}
#pragma once

#include <QColor>
#include <optional>
#include <vector>

#include "values/border.h"
#include "values/color.h"
#include "values/enums.h"
#include "values/geometry.h"
#include "values/gradient.h"
#include "values/image_source.h"
#include "values/shadow.h"

namespace korvel {

struct ColorFilter {
    QColor color;
    BlendMode blendMode = BlendMode::SrcOver;
    bool operator==(const ColorFilter&) const = default;
};

struct Blur {
    double sigmaX = 0, sigmaY = 0;
    std::optional<TileMode> tileMode;
    bool operator==(const Blur&) const = default;
};

struct DecorationImage {
    ImageSource src;
    std::optional<ColorFilter> colorFilter;
    std::optional<BoxFit> fit;
    Alignment alignment = Alignment::center();
    ImageRepeat repeat = ImageRepeat::NoRepeat;
    bool matchTextDirection = false;
    double scale = 1;
    double opacity = 1;
    FilterQuality filterQuality = FilterQuality::Medium;
    bool invertColors = false;
    bool antiAlias = false;
    bool operator==(const DecorationImage&) const = default;
};

struct BoxDecoration {
    std::optional<QColor> color;
    std::optional<Gradient> gradient;
    std::optional<DecorationImage> image;
    std::optional<Border> border;
    std::optional<BorderRadius> borderRadius;  // never set for a circle
    BoxShape shape = BoxShape::Rectangle;
    std::vector<BoxShadow> shadows;
    std::optional<BlendMode> blendMode;  // only with a color or a gradient

    // The outline of the decorated box in rect (circle, rounded or plain rectangle).
    QPainterPath path(const QRectF& rect) const;
    bool operator==(const BoxDecoration&) const = default;
};

// A map with "color" and "blend_mode", both required; otherwise the default.
std::optional<ColorFilter> parseColorFilter(const Value& value, const ColorRoleSource* theme = nullptr,
                                            std::optional<ColorFilter> def = std::nullopt);

// A number (both sigmas), a list [x] or [x, y], or a map with "sigma_x", "sigma_y", "tile_mode"; anything
// else is no blur amount (0, 0). Nil gives the default.
std::optional<Blur> parseBlur(const Value& value, std::optional<Blur> def = std::nullopt);

// A map whose "src" gives an image; none otherwise.
std::optional<DecorationImage> parseDecorationImage(const Value& value, const AssetContext& assets,
                                                    const ColorRoleSource* theme = nullptr);

std::optional<BoxDecoration> parseBoxDecoration(const Value& value, const AssetContext& assets,
                                                const ColorRoleSource* theme = nullptr,
                                                std::optional<BoxDecoration> def = std::nullopt);

}  // namespace korvel
