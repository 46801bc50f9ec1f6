// The HCT color space (hue and chroma of CAM16 under standard viewing conditions, tone = CIE L*) and the
// helpers the seed-color scheme is built from: a solver from HCT to sRGB, WCAG contrast of tones and
// tonal palettes.
#pragma once

#include <cstdint>

namespace korvel::hct {

using Argb = std::uint32_t;

// sRGB channel (0..255) to linear light (0..100) and back (rounded, clamped).
double linearized(int channel);
int delinearized(double linear);
// Relative luminance Y (0..100) and CIE L* (0..100).
double yFromLstar(double lstar);
double lstarFromY(double y);
double lstarFromArgb(Argb argb);
// The grey of the given L*.
Argb argbFromLstar(double lstar);
double sanitizeDegrees(double degrees);

// Appearance correlates of CAM16 under the default viewing conditions (D65, 200/pi * Y(50)/100 cd/m2
// adapting luminance, L* 50 background, average surround).
struct Cam16 {
    double hue = 0;
    double chroma = 0;
    double j = 0;  // lightness
    double q = 0;  // brightness
    double m = 0;  // colorfulness
    double s = 0;  // saturation

    static Cam16 fromArgb(Argb argb);
    // The sRGB color of hue, chroma and lightness j (clamped into the gamut).
    static Argb toArgb(double hue, double chroma, double j);
};

// The sRGB color closest to hue, chroma and tone: hue and tone are kept, chroma is reduced to the most
// the gamut allows at that hue and tone.
Argb solveToArgb(double hue, double chroma, double tone);

class Hct {
public:
    static Hct fromArgb(Argb argb);
    static Hct from(double hue, double chroma, double tone) { return fromArgb(solveToArgb(hue, chroma, tone)); }

    double hue() const { return hue_; }
    double chroma() const { return chroma_; }
    double tone() const { return tone_; }
    Argb argb() const { return argb_; }

private:
    double hue_ = 0, chroma_ = 0, tone_ = 0;
    Argb argb_ = 0xff000000;
};

// WCAG contrast ratios between tones, and tones that reach a ratio against another tone.
namespace contrast {
double ratioOfTones(double toneA, double toneB);
// Tone lighter (darker) than `tone` with at least `ratio`, or -1 when out of range.
double lighter(double tone, double ratio);
double darker(double tone, double ratio);
// As above but 100 (0) when the ratio cannot be reached.
double lighterUnsafe(double tone, double ratio);
double darkerUnsafe(double tone, double ratio);
}  // namespace contrast

// All tones of one hue and chroma.
struct TonalPalette {
    double hue = 0;
    double chroma = 0;
    Argb tone(double t) const { return solveToArgb(hue, chroma, t); }
};

}  // namespace korvel::hct
