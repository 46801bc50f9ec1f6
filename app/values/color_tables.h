// The name tables behind color texts, built once on first use. Internal to the color parser.
#pragma once

#include <QColor>
#include <cstdint>
#include <string_view>

#include "color.h"

namespace korvel::color_tables {

// Material swatch: shades 50, 100..900 (index 0..9), plus grey's 350 and 850 (0 when absent).
struct Swatch {
    QRgb shades[10];
    QRgb shade350 = 0;
    QRgb shade850 = 0;
};

// Accent swatch: shades 100, 200, 400, 700.
struct AccentSwatch {
    QRgb shades[4];
};

const QRgb* plain(std::string_view lowerName);
const Swatch* material(std::string_view lowerBase);
const AccentSwatch* accent(std::string_view lowerBase);
const DynamicColor* cupertino(std::string_view lowerName);

}  // namespace korvel::color_tables
