// CAM16 / HCT conversions and the HCT solver, against the published reference values of the Material
// color algorithm.
#include "values/hct.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvel::hct {
namespace {

// Expected CAM16 values of one color; the names match the fields of Cam16.
struct CamCase {
    Argb argb;
    double hue, chroma, j, m, s, q;
};

TEST(Cam16, PublishedCorrelatesOfPrimaries) {
    // White is not quite neutral in this model and keeps a chroma of 2.869, while black is zero
    // throughout.
    const CamCase cases[] = {
        {0xffff0000, 27.408, 113.357, 46.445, 89.494, 91.889, 105.988},
        {0xff00ff00, 142.139, 108.410, 79.331, 85.587, 78.604, 138.520},
        {0xff0000ff, 282.788, 87.230, 25.465, 68.867, 93.674, 78.481},
        {0xffffffff, 209.492, 2.869, 100.0, 2.265, 12.068, 155.521},
        {0xff000000, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argb);
        const Cam16 cam = Cam16::fromArgb(c.argb);
        EXPECT_NEAR(cam.hue, c.hue, 0.001);
        EXPECT_NEAR(cam.chroma, c.chroma, 0.001);
        EXPECT_NEAR(cam.j, c.j, 0.001);
        EXPECT_NEAR(cam.m, c.m, 0.001);
        EXPECT_NEAR(cam.s, c.s, 0.001);
        EXPECT_NEAR(cam.q, c.q, 0.001);
    }
}

TEST(Cam16, RoundTripsPrimaries) {
    for (Argb argb : {0xffff0000u, 0xff00ff00u, 0xff0000ffu}) {
        const Cam16 cam = Cam16::fromArgb(argb);
        // Hue, chroma and j are enough to get the color back, and the comparison is exact: all
        // three channels must round to their old 8-bit values.
        EXPECT_EQ(Cam16::toArgb(cam.hue, cam.chroma, cam.j), argb);
    }
}

TEST(Hct, ToneIsLstar) {
    EXPECT_NEAR(lstarFromArgb(0xff000000), 0.0, 1e-9);
    EXPECT_NEAR(lstarFromArgb(0xffffffff), 100.0, 1e-9);
    // The gray 0x77 has an L* of about 50.03, hence the wide tolerance; the two ends of the scale
    // are met almost exactly.
    EXPECT_NEAR(lstarFromArgb(0xff777777), 50.0, 0.5);
    EXPECT_EQ(argbFromLstar(100.0), 0xffffffffu);
    EXPECT_EQ(argbFromLstar(0.0), 0xff000000u);
}

// The solver keeps hue and tone and gives up chroma only at the gamut boundary.
TEST(Hct, SolverHonoursHueChromaTone) {
    // Twelve hues, eleven chromas and seven tones: 924 requests to the solver.
    for (int hue = 15; hue < 360; hue += 30) {
        for (int chroma = 0; chroma <= 100; chroma += 10) {
            for (int tone = 20; tone <= 80; tone += 10) {
                const Hct color = Hct::from(hue, chroma, tone);
                SCOPED_TRACE(testing::Message() << hue << "/" << chroma << "/" << tone);
                // With no chroma the color is gray and its hue carries no meaning, so hue is
                // compared only above zero.
                if (chroma > 0) {
                    const double diff = std::fabs(color.hue() - hue);
                    // Hue is an angle: 359 and 1 differ by 358, which counts as 2.
                    EXPECT_LT(std::min(diff, 360 - diff), 4.0);
                }
                EXPECT_LT(color.chroma(), chroma + 2.5);
                // More than 2.5 of chroma was given up, which is allowed only at the edge of sRGB,
                // where at least one channel is 0 or 255.
                if (color.chroma() < chroma - 2.5) {
                    const Argb a = color.argb();
                    auto edge = [](int c) { return c == 0 || c == 255; };
                    EXPECT_TRUE(edge((a >> 16) & 0xff) || edge((a >> 8) & 0xff) || edge(a & 0xff));
                }
                EXPECT_NEAR(color.tone(), tone, 0.5);
            }
        }
    }
}

TEST(Hct, ImpossibleChromaIsClampedIntoSrgb) {
    const Hct hct = Hct::from(120.0, 200.0, 50.0);
    // Reading the color back gives the same values, so hct reports the color it reached and not
    // the chroma of 200 it was asked for.
    const Hct again = Hct::fromArgb(hct.argb());
    EXPECT_DOUBLE_EQ(again.hue(), hct.hue());
    EXPECT_DOUBLE_EQ(again.chroma(), hct.chroma());
    EXPECT_LT(hct.chroma(), 200.0);
}

TEST(Hct, NonFiniteInputGivesAColor) {
    // For these inputs only an opaque result is required, not a particular color; a tone of minus
    // infinity must give black.
    EXPECT_EQ(solveToArgb(std::nan(""), 50, 50) >> 24, 0xffu);
    EXPECT_EQ(solveToArgb(10, INFINITY, 50) >> 24, 0xffu);
    EXPECT_EQ(solveToArgb(10, 50, -INFINITY), 0xff000000u);
}

TEST(Contrast, RatiosOfTones) {
    EXPECT_NEAR(contrast::ratioOfTones(100, 0), 21.0, 1e-9);
    EXPECT_NEAR(contrast::ratioOfTones(50, 50), 1.0, 1e-9);
    // A ratio of 21 exists only between tones 100 and 0. From tone 90 it cannot be reached, so
    // lighter reports -1, while the Unsafe forms return the end of the scale.
    EXPECT_EQ(contrast::lighter(90, 21), -1.0);
    EXPECT_EQ(contrast::lighterUnsafe(90, 21), 100.0);
    EXPECT_EQ(contrast::darkerUnsafe(10, 21), 0.0);
    const double t = contrast::darker(90, 4.5);
    EXPECT_GE(contrast::ratioOfTones(90, t), 4.5);
}

}  // namespace
}  // namespace korvel::hct
