/*
 * Derives a whole color scheme from one seed color and gives access to its roles by enum, key or
 * name. The seed's hue sets up the tonal palettes, and an Engine then picks a tone for each role
 * from a static rule table, solving for contrast against the role's background. Since a
 * background's tone is itself asked of the Engine, the work is recursive and cached per role, so
 * roles can be computed in any order. Finished schemes are kept in a small per-thread cache in
 * front of this. The role list macro ties the enum, the scheme's members and the key table
 * together.
 */
#include "values/color_scheme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "values/hct.h"

namespace korvel {

namespace {

using hct::Argb;
using hct::TonalPalette;
namespace contrast = hct::contrast;

// The values index Engine::palettes, so their order must match the palette list in
// computeFromSeed().
enum class Palette { Primary, Secondary, Tertiary, Neutral, NeutralVariant, Error };

// Target contrast ratio at contrast levels -1, 0, 0.5 and 1, interpolated linearly in between.
struct ContrastCurve {
    double low = 0, normal = 0, medium = 0, high = 0;
    // Levels outside -1 to 1 take the end values. For kText, level 0.25 lies halfway between 7 and
    // 11 and gives 9; level -0.5 gives 5.75.
    double at(double level) const {
        if (level <= -1.0) return low;
        if (level < 0.0) return std::lerp(low, normal, level + 1.0);
        if (level < 0.5) return std::lerp(normal, medium, level / 0.5);
        if (level < 1.0) return std::lerp(medium, high, (level - 0.5) / 0.5);
        return high;
    }
};

// Nearer makes roleA the nearer one in both modes. Lighter makes it so only in light mode, where
// the lighter role is closer to the bright background; in dark mode roleB takes that place.
enum class Polarity { Nearer, Lighter };

// Two roles that must stay `delta` tones apart; `roleA` is the one nearer to the background when the
// polarity says so.
struct TonePair {
    ColorRole roleA, roleB;
    double delta;
    Polarity polarity;
    // Decides whether both roles move when only the farther one lands in the tones 50 to 59.
    bool stayTogether;
};

struct Context {
    bool dark;
    double contrastLevel;
};

// How one role's tone is chosen: a standard tone, adjusted for contrast against its background(s) and
// for its distance to its pair partner.
struct RoleSpec {
    Palette palette;
    double (*tone)(const Context&);
    bool isBackground = false;
    // Empty means the highest surface, not the lack of a background; that is marked by a curve
    // left at zero, which hasBackground() tests.
    std::optional<ColorRole> background;
    std::optional<ColorRole> secondBackground;
    ContrastCurve curve;
    std::optional<TonePair> pair;
};

// The light tone comes first, the dark one second. The lambda captures nothing, which it must not
// do to convert to the plain function pointer in RoleSpec.
#define LD(lt, dk) [](const Context& c) -> double { return c.dark ? (dk) : (lt); }
// The third parameter is c_ because the body needs the name c for the lambda's Context; a
// parameter called c would replace it.
#define CC(a, b, c_, d) (ContrastCurve{a, b, c_, d}.at(c.contrastLevel))

using R = ColorRole;
constexpr auto kHighest = std::nullopt;  // marker: "the highest surface" (bright in dark, dim in light)

const ContrastCurve kText{4.5, 7, 11, 21};
const ContrastCurve kAccent{3, 4.5, 7, 7};
const ContrastCurve kContainer{1, 1, 3, 4.5};
const ContrastCurve kVariantText{3, 4.5, 7, 11};

// Serves one mode and contrast level: cached tones are not cleared, so ctx must not change once a
// tone has been asked for.
struct Engine {
    Context ctx;
    std::array<TonalPalette, 6> palettes;
    std::array<std::optional<double>, kColorRoleCount> cache{};

    const RoleSpec& spec(R r) const;
    ColorRole highestSurface() const { return ctx.dark ? R::surfaceBright : R::surfaceDim; }
    ColorRole backgroundOf(const RoleSpec& s) const { return s.background.value_or(highestSurface()); }
    bool hasBackground(R r) const;

    double tone(R r);
    double computeTone(R r);
    Argb argb(R r) {
        const auto& s = spec(r);
        return palettes[int(s.palette)].tone(tone(r));
    }
};

// Rounds first, so 59.4 still prefers a light foreground and 59.5 does not.
bool prefersLightForeground(double tone) { return std::round(tone) < 60.0; }

// A foreground tone for a background tone that reaches `ratio` as closely as possible.
double foregroundTone(double bgTone, double ratio) {
    const double lighterTone = contrast::lighterUnsafe(bgTone, ratio);
    const double darkerTone = contrast::darkerUnsafe(bgTone, ratio);
    // Either candidate may miss the wanted ratio, so both are measured again before choosing.
    const double lighterRatio = contrast::ratioOfTones(lighterTone, bgTone);
    const double darkerRatio = contrast::ratioOfTones(darkerTone, bgTone);
    if (prefersLightForeground(bgTone)) {
        // If both sides miss by nearly the same amount, the light one is kept. With a wanted ratio
        // of 7, measured ratios of 4.50 for lighter and 4.58 for darker still give the lighter
        // tone.
        const bool negligible =
            std::fabs(lighterRatio - darkerRatio) < 0.1 && lighterRatio < ratio && darkerRatio < ratio;
        return lighterRatio >= ratio || lighterRatio >= darkerRatio || negligible ? lighterTone : darkerTone;
    }
    return darkerRatio >= ratio || darkerRatio >= lighterRatio ? darkerTone : lighterTone;
}

// The role table. Roles with an accent pair sit on the highest surface; "on" roles sit on their role.
const std::array<RoleSpec, kColorRoleCount>& roleSpecs() {
    static const std::array<RoleSpec, kColorRoleCount> specs = [] {
        // Each role must be set below: an entry left at its default has a null tone function,
        // which computeTone() would call.
        std::array<RoleSpec, kColorRoleCount> t{};
        auto set = [&](R r, RoleSpec s) { t[int(r)] = s; };
        // Accent groups: primary, secondary, tertiary, error.
        struct Group {
            Palette palette;
            R role, onRole, container, onContainer;
        };
        for (const Group& g :
             {Group{Palette::Primary, R::primary, R::onPrimary, R::primaryContainer, R::onPrimaryContainer},
              Group{Palette::Secondary, R::secondary, R::onSecondary, R::secondaryContainer, R::onSecondaryContainer},
              Group{Palette::Tertiary, R::tertiary, R::onTertiary, R::tertiaryContainer, R::onTertiaryContainer},
              Group{Palette::Error, R::error, R::onError, R::errorContainer, R::onErrorContainer}}) {
            // Both roles carry the same pair, so each can work out the pair by itself and arrive
            // at the same two tones. The container is the one nearer to the surface.
            const TonePair pair{g.container, g.role, 10, Polarity::Nearer, false};
            set(g.role, {g.palette, LD(40, 80), true, kHighest, std::nullopt, kAccent, pair});
            set(g.onRole, {g.palette, LD(100, 20), false, g.role, std::nullopt, kText, std::nullopt});
            set(g.container, {g.palette, LD(90, 30), true, kHighest, std::nullopt, kContainer, pair});
            set(g.onContainer, {g.palette, LD(10, 90), false, g.container, std::nullopt, kText, std::nullopt});
        }
        // Fixed groups: the same tones in light and dark.
        struct Fixed {
            Palette palette;
            R fixed, fixedDim, onFixed, onFixedVariant;
        };
        for (const Fixed& f :
             {Fixed{Palette::Primary, R::primaryFixed, R::primaryFixedDim, R::onPrimaryFixed, R::onPrimaryFixedVariant},
              Fixed{Palette::Secondary, R::secondaryFixed, R::secondaryFixedDim, R::onSecondaryFixed,
                    R::onSecondaryFixedVariant},
              Fixed{Palette::Tertiary, R::tertiaryFixed, R::tertiaryFixedDim, R::onTertiaryFixed,
                    R::onTertiaryFixedVariant}}) {
            // The brighter fixed role is roleA. The text roles below name both fixed roles as
            // backgrounds because the same text color has to be readable on either.
            const TonePair pair{f.fixed, f.fixedDim, 10, Polarity::Lighter, true};
            set(f.fixed, {f.palette, LD(90, 90), true, kHighest, std::nullopt, kContainer, pair});
            set(f.fixedDim, {f.palette, LD(80, 80), true, kHighest, std::nullopt, kContainer, pair});
            set(f.onFixed, {f.palette, LD(10, 10), false, f.fixedDim, f.fixed, kText, std::nullopt});
            set(f.onFixedVariant, {f.palette, LD(30, 30), false, f.fixedDim, f.fixed, kVariantText, std::nullopt});
        }
        // Surfaces have no background: their tones are fixed per contrast level.
        auto surface = [&](R r, double (*tone)(const Context&)) { set(r, {Palette::Neutral, tone, true}); };
        surface(R::surface, LD(98, 6));
        // Dims as contrast rises in light mode: level 0.25 lies halfway between 87 and 80 and
        // gives 83.5. This and surfaceBright serve as the highest surface, so changing them shifts
        // the roles solved against it.
        surface(R::surfaceDim, [](const Context& c) { return c.dark ? 6.0 : CC(87, 87, 80, 75); });
        surface(R::surfaceBright, [](const Context& c) { return c.dark ? CC(24, 24, 29, 34) : 98.0; });
        surface(R::surfaceContainerLowest, [](const Context& c) { return c.dark ? CC(4, 4, 2, 0) : 100.0; });
        surface(R::surfaceContainerLow,
                [](const Context& c) { return c.dark ? CC(10, 10, 11, 12) : CC(96, 96, 96, 95); });
        surface(R::surfaceContainer, [](const Context& c) { return c.dark ? CC(12, 12, 16, 20) : CC(94, 94, 92, 90); });
        surface(R::surfaceContainerHigh,
                [](const Context& c) { return c.dark ? CC(17, 17, 21, 25) : CC(92, 92, 88, 85); });
        surface(R::surfaceContainerHighest,
                [](const Context& c) { return c.dark ? CC(22, 22, 26, 30) : CC(90, 90, 84, 80); });
        set(R::onSurface, {Palette::Neutral, LD(10, 90), false, kHighest, std::nullopt, kText});
        set(R::onSurfaceVariant, {Palette::NeutralVariant, LD(30, 80), false, kHighest, std::nullopt, kVariantText});
        set(R::inverseSurface, {Palette::Neutral, LD(20, 90), false});
        set(R::onInverseSurface, {Palette::Neutral, LD(95, 20), false, R::inverseSurface, std::nullopt, kText});
        set(R::inversePrimary, {Palette::Primary, LD(80, 40), false, R::inverseSurface, std::nullopt, kAccent});
        set(R::outline, {Palette::NeutralVariant, LD(50, 60), false, kHighest, std::nullopt, {1.5, 3, 4.5, 7}});
        set(R::outlineVariant, {Palette::NeutralVariant, LD(80, 30), false, kHighest, std::nullopt, kContainer});
        set(R::shadow, {Palette::Neutral, LD(0, 0), false});
        set(R::scrim, {Palette::Neutral, LD(0, 0), false});
        set(R::surfaceTint, {Palette::Primary, LD(40, 80), true});
        // Background links must not form a loop, or tone() would recurse without end. Here they
        // end at surfaces or the inverse surface, which have neither a pair nor a curve.
        return t;
    }();
    return specs;
}

#undef LD
#undef CC

const RoleSpec& Engine::spec(R r) const { return roleSpecs()[int(r)]; }

// Roles without a contrast curve (surfaces, shadow, scrim, tint, inverse surface) take their tone as is.
bool Engine::hasBackground(R r) const {
    const auto& s = spec(r);
    return s.curve.normal > 0;
}

double Engine::tone(R r) {
    // The reference stays valid while computeTone() fills other slots, because the array does not
    // move its elements.
    auto& slot = cache[int(r)];
    if (!slot) slot = computeTone(r);
    return *slot;
}

double Engine::computeTone(R r) {
    const RoleSpec& s = spec(r);
    // Below level 0 the standard tones are dropped and solved again for the lower ratio, as they
    // would often pass with more contrast than wanted.
    const bool decreasing = ctx.contrastLevel < 0;
    if (s.pair) {
        // Two roles kept apart: solve each against the background, then widen the gap if needed.
        const TonePair& p = *s.pair;
        const double bgTone = tone(backgroundOf(s));
        const bool aIsNearer = p.polarity == Polarity::Nearer || (p.polarity == Polarity::Lighter && !ctx.dark);
        const R nearer = aIsNearer ? p.roleA : p.roleB;
        const R farther = aIsNearer ? p.roleB : p.roleA;
        // The direction away from the background: up in tone in dark mode, down in light mode.
        // Multiplying a difference by it makes a proper gap positive in both.
        const double expansion = ctx.dark ? 1 : -1;
        const double nContrast = spec(nearer).curve.at(ctx.contrastLevel);
        const double fContrast = spec(farther).curve.at(ctx.contrastLevel);
        // The partner's standard tone is read from the table and not through tone(), which would
        // come back here for the same pair and never end.
        const double nInitial = spec(nearer).tone(ctx);
        const double fInitial = spec(farther).tone(ctx);
        // A standard tone that already reaches its ratio is kept. In light mode at level 0, the
        // container wants only a ratio of 1 and so stays at 90.
        double nTone =
            contrast::ratioOfTones(bgTone, nInitial) >= nContrast ? nInitial : foregroundTone(bgTone, nContrast);
        double fTone =
            contrast::ratioOfTones(bgTone, fInitial) >= fContrast ? fInitial : foregroundTone(bgTone, fContrast);
        if (decreasing) {
            nTone = foregroundTone(bgTone, nContrast);
            fTone = foregroundTone(bgTone, fContrast);
        }
        // The farther role gives way first, and the nearer one moves only if the end of the scale
        // is in the way. In light mode with a gap of 10, tones 45 and 40 become 45 and 35, while a
        // nearer tone of 5 pushes the farther to 0 and then moves to 10 itself.
        if ((fTone - nTone) * expansion < p.delta) {
            fTone = std::clamp(nTone + p.delta * expansion, 0.0, 100.0);
            if ((fTone - nTone) * expansion < p.delta) nTone = std::clamp(fTone - p.delta * expansion, 0.0, 100.0);
        }
        // Keep out of the tones 50 to 59, where neither light nor dark text reads well.
        auto leaveAwkwardZone = [&] {
            // The nearer role goes to the edge on its side and the farther keeps at least the gap:
            // 60 and 70 or more in dark mode, 49 and 39 or less in light mode.
            if (expansion > 0) {
                nTone = 60;
                fTone = std::max(fTone, nTone + p.delta * expansion);
            } else {
                nTone = 49;
                fTone = std::min(fTone, nTone + p.delta * expansion);
            }
        };
        if (50 <= nTone && nTone < 60) {
            leaveAwkwardZone();
        } else if (50 <= fTone && fTone < 60) {
            // With the gap already in place, the nearer role lies on the other side of the zone,
            // so moving the farther one alone only widens the gap.
            if (p.stayTogether)
                leaveAwkwardZone();
            else
                fTone = expansion > 0 ? 60 : 49;
        }
        // The other tone is discarded; the partner repeats the calculation when its turn comes.
        return r == nearer ? nTone : fTone;
    }

    double answer = s.tone(ctx);
    if (!hasBackground(r)) return answer;
    const double bgTone = tone(backgroundOf(s));
    const double desired = s.curve.at(ctx.contrastLevel);
    // The standard tone is replaced only if it falls short of the desired ratio.
    if (contrast::ratioOfTones(bgTone, answer) < desired) answer = foregroundTone(bgTone, desired);
    if (decreasing) answer = foregroundTone(bgTone, desired);
    if (s.isBackground && 50 <= answer && answer < 60) answer = contrast::ratioOfTones(49, bgTone) >= desired ? 49 : 60;
    if (s.secondBackground) {
        // On two backgrounds: a tone that works on both, or the best side.
        const double bg1 = bgTone;
        const double bg2 = tone(*s.secondBackground);
        const double upper = std::max(bg1, bg2), lower = std::min(bg1, bg2);
        if (contrast::ratioOfTones(upper, answer) >= desired && contrast::ratioOfTones(lower, answer) >= desired)
            return answer;
        // A light tone has to clear the brighter background and a dark tone the darker one, as the
        // other background is then farther away still. A result of -1 means no tone reaches the
        // ratio.
        const double lightOption = contrast::lighter(upper, desired);
        const double darkOption = contrast::darker(lower, desired);
        const int available = (lightOption != -1) + (darkOption != -1);
        // A background below tone 60 on either side decides for light, with 100 as the best
        // effort. Otherwise the only workable side is taken, and dark wins if both or neither
        // work, with 0 as the best effort.
        if (prefersLightForeground(bg1) || prefersLightForeground(bg2)) return lightOption < 0 ? 100 : lightOption;
        if (available == 1) return lightOption != -1 ? lightOption : darkOption;
        return darkOption < 0 ? 0 : darkOption;
    }
    return answer;
}

struct RoleKey {
    ColorRole role;
    std::string_view key;
    std::string_view name;  // the key without underscores
};

const std::array<RoleKey, kColorRoleCount>& roleKeys() {
    static const std::array<RoleKey, kColorRoleCount> keys = [] {
        // Static because the name views in the table point into these strings, so they must live
        // as long as the table and stay unchanged after it is built.
        static std::array<std::string, kColorRoleCount> names;
        std::array<RoleKey, kColorRoleCount> t{};
        // Entries follow the order of the role list, and colorRoleKey() indexes them by enum
        // value, so both orders have to agree.
        int i = 0;
#define KORVEL_ROLE_KEY(member, key)                                    \
    names[i] = key;                                                     \
    std::erase(names[i], '_');                                          \
    t[i] = RoleKey{ColorRole::member, std::string_view(key), names[i]}; \
    ++i;
        KORVEL_COLOR_ROLES(KORVEL_ROLE_KEY)
#undef KORVEL_ROLE_KEY
        return t;
    }();
    return keys;
}

}  // namespace

ColorScheme ColorScheme::fromSeed(QColor seed, Brightness brightness, double contrastLevel) {
    // Every theme without a parent builds its scheme from a seed, so recent answers are kept (per thread).
    struct Cached {
        QRgb seed;
        Brightness brightness;
        double contrast;
        ColorScheme scheme;
    };
    thread_local std::array<std::optional<Cached>, 8> cache;
    thread_local std::size_t next = 0;
    // rgb() drops the alpha, so seeds that differ only in opacity share an entry; an invalid color
    // uses a fixed default seed.
    const QRgb key = seed.isValid() ? seed.rgb() : 0xff2196f3u;
    for (const auto& c : cache)
        if (c && c->seed == key && c->brightness == brightness && c->contrast == contrastLevel) return c->scheme;
    ColorScheme scheme = computeFromSeed(key, brightness, contrastLevel);
    cache[next] = Cached{key, brightness, contrastLevel, scheme};
    // Replaces entries in turn, so a ninth distinct request on a thread overwrites the oldest one.
    next = (next + 1) % cache.size();
    return scheme;
}

ColorScheme ColorScheme::computeFromSeed(QRgb seed, Brightness brightness, double contrastLevel) {
    const hct::Hct source = hct::Hct::fromArgb(seed);
    const double hue = source.hue();
    // Only the hue comes from the seed; the chroma values are fixed and the error palette ignores
    // the seed. The tertiary hue wraps around, so 330 gives 30. A contrast level that is not
    // finite becomes 0, as std::clamp would let NaN through.
    Engine engine{
        {brightness == Brightness::Dark, std::isfinite(contrastLevel) ? std::clamp(contrastLevel, -1.0, 1.0) : 0.0},
        {TonalPalette{hue, 36.0}, TonalPalette{hue, 16.0}, TonalPalette{hct::sanitizeDegrees(hue + 60.0), 24.0},
         TonalPalette{hue, 6.0}, TonalPalette{hue, 8.0}, TonalPalette{25.0, 84.0}}};
    ColorScheme scheme;
    scheme.brightness = brightness;
    for (int i = 0; i < kColorRoleCount; ++i) scheme.role(ColorRole(i)) = QColor::fromRgb(engine.argb(ColorRole(i)));
    return scheme;
}

// Returns the member itself, so computeFromSeed() can assign through it. A value outside the enum
// ends at primary.
QColor& ColorScheme::role(ColorRole r) {
    switch (r) {
#define KORVEL_ROLE_CASE(member, key) \
    case ColorRole::member: return member;
        KORVEL_COLOR_ROLES(KORVEL_ROLE_CASE)
#undef KORVEL_ROLE_CASE
    }
    return primary;
}

// Casting const away is harmless to the object because the other overload only picks a reference
// and writes nothing.
const QColor& ColorScheme::role(ColorRole r) const { return const_cast<ColorScheme*>(this)->role(r); }

// Compares the key exactly, underscores included, and gives null for an unknown one; colorByName()
// takes the form without underscores and returns a copy.
QColor* ColorScheme::roleByKey(std::string_view key) {
    for (const auto& k : roleKeys())
        if (k.key == key) return &role(k.role);
    return nullptr;
}

const QColor* ColorScheme::roleByKey(std::string_view key) const {
    return const_cast<ColorScheme*>(this)->roleByKey(key);
}

std::optional<QColor> ColorScheme::colorByName(std::string_view lowerName) const {
    for (const auto& k : roleKeys())
        if (k.name == lowerName) return role(k.role);
    return std::nullopt;
}

std::string_view colorRoleKey(ColorRole r) { return roleKeys()[int(r)].key; }

}  // namespace korvel
