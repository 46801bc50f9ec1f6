#include "values/material_defaults.h"

namespace korvel::material {

namespace {

struct ScaleEntry {
    double size, lineHeight, letterSpacing;
    int weight;
};

// The Material 3 type scale (2021), in TextThemeStyle order.
constexpr std::array<ScaleEntry, 15> kTypeScale = {{
    {57, 64, -0.25, 400},  // display large
    {45, 52, 0, 400},      // display medium
    {36, 44, 0, 400},      // display small
    {32, 40, 0, 400},      // headline large
    {28, 36, 0, 400},      // headline medium
    {24, 32, 0, 400},      // headline small
    {22, 28, 0, 400},      // title large
    {16, 24, 0.15, 500},   // title medium
    {14, 20, 0.1, 500},    // title small
    {14, 20, 0.1, 500},    // label large
    {12, 16, 0.5, 500},    // label medium
    {11, 16, 0.5, 500},    // label small
    {16, 24, 0.5, 400},    // body large
    {14, 20, 0.25, 400},   // body medium
    {12, 16, 0.4, 400},    // body small
}};

QColor withAlpha(QColor c, double alpha) {
    c.setAlphaF(float(alpha));
    return c;
}

}  // namespace

std::array<TextStyle, 15> typeScale(const QColor& color) {
    std::array<TextStyle, 15> styles;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const auto& e = kTypeScale[i];
        TextStyle& s = styles[i];
        s.size = e.size;
        s.height = e.lineHeight / e.size;
        s.letterSpacing = e.letterSpacing;
        s.weight = e.weight;
        s.color = color;
        s.decorationColor = color;
    }
    return styles;
}

ThemeColors themeColors(const ColorScheme& scheme) {
    const bool dark = scheme.brightness == Brightness::Dark;
    const QColor onBase = dark ? QColor(Qt::white) : QColor(Qt::black);
    ThemeColors c;
    c.splash = dark ? QColor::fromRgba(0x40cccccc) : QColor::fromRgba(0x66c8c8c8);
    c.highlight = dark ? QColor::fromRgba(0x40cccccc) : QColor::fromRgba(0x66bcbcbc);
    c.hover = withAlpha(onBase, 0.04);
    c.focus = withAlpha(onBase, 0.12);
    c.unselectedControl = dark ? QColor::fromRgba(0xb3ffffff) : QColor::fromRgba(0x8a000000);  // white70 / black54
    c.disabled = dark ? QColor::fromRgba(0x62ffffff) : QColor::fromRgba(0x61000000);           // white38 / black38
    c.canvas = scheme.surface;
    c.scaffoldBackground = scheme.surface;
    c.card = scheme.surface;
    c.divider = scheme.outlineVariant;
    c.hint = dark ? QColor::fromRgba(0x99ffffff) : QColor::fromRgba(0x99000000);
    c.secondaryHeader = dark ? QColor::fromRgba(0xff616161) : QColor::fromRgba(0xffe3f2fd);  // grey 700 / blue 50
    c.shadow = QColor(Qt::black);
    return c;
}

}  // namespace korvel::material
