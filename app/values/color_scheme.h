// The Material 3 color scheme: 46 color roles and a brightness, generated from a seed color with the
// tonal-spot dynamic-color scheme, and looked up by role key or by color-text name.
#pragma once

#include <QColor>
#include <optional>
#include <span>
#include <string_view>

#include "protocol/brightness.h"

namespace korvel {

// X(member, "theme key"): every role, in the order of the theme map's "color_scheme" keys.
#define KORVEL_COLOR_ROLES(X)                                \
    X(primary, "primary")                                    \
    X(onPrimary, "on_primary")                               \
    X(primaryContainer, "primary_container")                 \
    X(onPrimaryContainer, "on_primary_container")            \
    X(secondary, "secondary")                                \
    X(onSecondary, "on_secondary")                           \
    X(secondaryContainer, "secondary_container")             \
    X(onSecondaryContainer, "on_secondary_container")        \
    X(tertiary, "tertiary")                                  \
    X(onTertiary, "on_tertiary")                             \
    X(tertiaryContainer, "tertiary_container")               \
    X(onTertiaryContainer, "on_tertiary_container")          \
    X(error, "error")                                        \
    X(onError, "on_error")                                   \
    X(errorContainer, "error_container")                     \
    X(onErrorContainer, "on_error_container")                \
    X(surface, "surface")                                    \
    X(onSurface, "on_surface")                               \
    X(onSurfaceVariant, "on_surface_variant")                \
    X(outline, "outline")                                    \
    X(outlineVariant, "outline_variant")                     \
    X(shadow, "shadow")                                      \
    X(scrim, "scrim")                                        \
    X(inverseSurface, "inverse_surface")                     \
    X(onInverseSurface, "on_inverse_surface")                \
    X(inversePrimary, "inverse_primary")                     \
    X(surfaceTint, "surface_tint")                           \
    X(primaryFixed, "primary_fixed")                         \
    X(primaryFixedDim, "primary_fixed_dim")                  \
    X(onPrimaryFixed, "on_primary_fixed")                    \
    X(onPrimaryFixedVariant, "on_primary_fixed_variant")     \
    X(secondaryFixed, "secondary_fixed")                     \
    X(secondaryFixedDim, "secondary_fixed_dim")              \
    X(onSecondaryFixed, "on_secondary_fixed")                \
    X(onSecondaryFixedVariant, "on_secondary_fixed_variant") \
    X(tertiaryFixed, "tertiary_fixed")                       \
    X(tertiaryFixedDim, "tertiary_fixed_dim")                \
    X(onTertiaryFixed, "on_tertiary_fixed")                  \
    X(onTertiaryFixedVariant, "on_tertiary_fixed_variant")   \
    X(surfaceBright, "surface_bright")                       \
    X(surfaceDim, "surface_dim")                             \
    X(surfaceContainer, "surface_container")                 \
    X(surfaceContainerLow, "surface_container_low")          \
    X(surfaceContainerLowest, "surface_container_lowest")    \
    X(surfaceContainerHigh, "surface_container_high")        \
    X(surfaceContainerHighest, "surface_container_highest")

enum class ColorRole {
#define KORVEL_ROLE_ENUM(member, key) member,
    KORVEL_COLOR_ROLES(KORVEL_ROLE_ENUM)
#undef KORVEL_ROLE_ENUM
};
inline constexpr int kColorRoleCount = 46;

struct ColorScheme {
    Brightness brightness = Brightness::Light;
#define KORVEL_ROLE_MEMBER(member, key) QColor member;
    KORVEL_COLOR_ROLES(KORVEL_ROLE_MEMBER)
#undef KORVEL_ROLE_MEMBER

    // The tonal-spot scheme of a seed color (Material 3 dynamic color, standard contrast unless given;
    // contrastLevel runs from -1 to 1). The seed's alpha is ignored.
    static ColorScheme fromSeed(QColor seed, Brightness brightness, double contrastLevel = 0.0);

    // The same without the cache of recent schemes.
    static ColorScheme computeFromSeed(QRgb seed, Brightness brightness, double contrastLevel = 0.0);

    QColor& role(ColorRole r);
    const QColor& role(ColorRole r) const;
    // Role by its theme-map key ("on_primary"); nullptr when there is no such key.
    QColor* roleByKey(std::string_view key);
    const QColor* roleByKey(std::string_view key) const;
    // Role by its color-text name: lower-case, without underscores ("onprimary"); none for other names.
    std::optional<QColor> colorByName(std::string_view lowerName) const;

    bool operator==(const ColorScheme&) const = default;
};

// Theme-map key of a role ("on_primary").
std::string_view colorRoleKey(ColorRole r);

}  // namespace korvel
