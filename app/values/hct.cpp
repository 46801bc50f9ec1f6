/*
 * Converts between 8-bit sRGB colors and hue, chroma and tone, and finds tones that meet a
 * contrast ratio. Reading a color goes from linear RGB through XYZ and cone responses to CAM16
 * values; solving goes back, first by Newton iteration and, if that leaves the gamut, by a search
 * over the surface of the RGB cube. Both directions share viewing conditions built once on first
 * use, and the solver's tables are derived from them. Linear channels and Y run from 0 to 100. Hue
 * is in radians inside the solver and in degrees at the public functions.
 */
#include "values/hct.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace korvel::hct {

namespace {

constexpr double kPi = std::numbers::pi;

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

Vec3 mul(const Mat3& m, const Vec3& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// The product applies b first and a second, so mul(kCat16, kXyzFromLinrgb) takes linear RGB to
// cone responses.
Mat3 mul(const Mat3& a, const Mat3& b) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return r;
}

// Divides the cofactors by the determinant without testing it, so m must be invertible.
Mat3 inverse(const Mat3& m) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Mat3 r{};
    r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return r;
}

// Linear sRGB (0..100) to CIE XYZ (0..100).
constexpr Mat3 kXyzFromLinrgb = {
    {{0.41233895, 0.35762064, 0.18051042}, {0.2126, 0.7152, 0.0722}, {0.01932141, 0.11916382, 0.95034478}}};
// Carries fewer digits than the matrix above, so a round trip through both is close but not exact.
// Cam16::toArgb uses it; the solver inverts its own matrix instead.
constexpr Mat3 kLinrgbFromXyz = {{{3.2406, -1.5372, -0.4986}, {-0.9689, 1.8758, 0.0415}, {0.0557, -0.2040, 1.0570}}};
// CAT16 cone responses from XYZ, and back.
constexpr Mat3 kCat16 = {
    {{0.401288, 0.650173, -0.051461}, {-0.250268, 1.204414, 0.045854}, {-0.002079, 0.048952, 0.953127}}};
constexpr Mat3 kCat16Inverse = {{{1.86206786, -1.01125463, 0.14918677},
                                 {0.38752654, 0.62144744, -0.00897398},
                                 {-0.01584150, -0.03412294, 1.04996444}}};
// These equal the middle row of kXyzFromLinrgb and add up to 1, so white at 100 per channel has a
// Y of 100.
constexpr Vec3 kYFromLinrgb = {0.2126, 0.7152, 0.0722};
constexpr Vec3 kWhitePointD65 = {95.047, 100.0, 108.883};

// Powers below are taken of absolute values, and this puts the sign back afterward.
int signum(double x) { return x < 0 ? -1 : (x == 0 ? 0 : 1); }

// Values that depend on the surroundings and not on the color, so they are computed once and
// reused for each conversion.
struct ViewingConditions {
    double n, aw, nbb, ncb, c, nc, fl, flRoot, z;
    Vec3 rgbD;
};

// The order of the steps matters: rgbD and fl must be set before the white response is computed,
// and n before nbb, which aw needs.
ViewingConditions makeDefaultViewingConditions() {
    const double adaptingLuminance = 200.0 / kPi * yFromLstar(50.0) / 100.0;
    const double backgroundLstar = 50.0;
    const double surround = 2.0;
    const Vec3 rgbW = mul(kCat16, kWhitePointD65);
    const double f = 0.8 + surround / 10.0;
    // With a surround of 2.0, f is 1.0 and c comes out as 0.69. The second branch serves surrounds
    // below 1.
    const double c = f >= 0.9 ? std::lerp(0.59, 0.69, (f - 0.9) * 10.0) : std::lerp(0.525, 0.59, (f - 0.8) * 10.0);
    double d = f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
    // d is the degree of adaptation to the white point, from 0 for none to 1 for full. Here it
    // comes to about 0.845.
    d = std::clamp(d, 0.0, 1.0);
    ViewingConditions vc{};
    vc.nc = f;
    vc.c = c;
    // Mixes full correction, which would bring the white's response to 100, with a factor of 1
    // that changes nothing, in the proportion d.
    for (int i = 0; i < 3; ++i) vc.rgbD[i] = d * (100.0 / rgbW[i]) + 1.0 - d;
    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4f = 1.0 - k4;
    vc.fl = k4 * adaptingLuminance + 0.1 * k4f * k4f * std::cbrt(5.0 * adaptingLuminance);
    vc.flRoot = std::pow(vc.fl, 0.25);
    vc.n = yFromLstar(backgroundLstar) / kWhitePointD65[1];
    vc.z = 1.48 + std::sqrt(vc.n);
    vc.nbb = 0.725 / std::pow(vc.n, 0.2);
    vc.ncb = vc.nbb;
    Vec3 rgbA{};
    for (int i = 0; i < 3; ++i) {
        const double factor = std::pow(vc.fl * vc.rgbD[i] * rgbW[i] / 100.0, 0.42);
        rgbA[i] = 400.0 * factor / (factor + 27.13);
    }
    // The response of white. Cam16::fromArgb divides by it, which is what puts J for white at
    // about 100.
    vc.aw = (40.0 * rgbA[0] + 20.0 * rgbA[1] + rgbA[2]) / 20.0 * vc.nbb;
    return vc;
}

const ViewingConditions& vc() {
    // The static local is initialized once, on the first call, even when several threads arrive
    // together. Later calls only read it.
    static const ViewingConditions conditions = makeDefaultViewingConditions();
    return conditions;
}

// The solver's precomputed transforms between linear RGB and adapted, discounted cone responses.
struct SolverTables {
    Mat3 scaledDiscountFromLinrgb;
    Mat3 linrgbFromScaledDiscount;
    std::array<double, 255> criticalPlanes;  // linear values halfway between two 8-bit channel values
};

const SolverTables& solverTables() {
    static const SolverTables tables = [] {
        SolverTables t{};
        const Mat3 coneFromLinrgb = mul(kCat16, kXyzFromLinrgb);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                t.scaledDiscountFromLinrgb[i][j] = coneFromLinrgb[i][j] * vc().rgbD[i] * vc().fl / 100.0;
        t.linrgbFromScaledDiscount = inverse(t.scaledDiscountFromLinrgb);
        // Entry i is where rounding switches from channel i to i + 1. Entry 127 stands for 127.5 /
        // 255 = 0.5, a linear value of about 21.4.
        for (int i = 0; i < 255; ++i) {
            const double normalized = (i + 0.5) / 255.0;
            t.criticalPlanes[i] =
                100.0 * (normalized <= 0.040449936 ? normalized / 12.92 : std::pow((normalized + 0.055) / 1.055, 2.4));
        }
        return t;
    }();
    return tables;
}

Argb argbFromRgb(int r, int g, int b) {
    // Alpha is fixed at 0xff, so no color built here equals 0. findResultByJ relies on this to use
    // 0 for failure.
    return 0xff000000u | (Argb(r & 0xff) << 16) | (Argb(g & 0xff) << 8) | Argb(b & 0xff);
}

Argb argbFromLinrgb(const Vec3& linrgb) {
    return argbFromRgb(delinearized(linrgb[0]), delinearized(linrgb[1]), delinearized(linrgb[2]));
}

// Cube root above e and a straight line below it. The two meet at e, where both give 24 / 116, so
// lightness has no jump.
double labF(double t) {
    constexpr double e = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (kappa * t + 16.0) / 116.0;
}

// --- Solver ---------------------------------------------------------------------------------------------

double sanitizeRadians(double angle) { return std::fmod(angle + kPi * 8, kPi * 2); }

// Same curve as delinearized but neither rounded nor clamped, because bisectToLimit needs the
// fraction to place a color between planes. A linear 21.4 gives about 127.5.
double trueDelinearized(double linear) {
    const double normalized = linear / 100.0;
    const double v = normalized <= 0.0031308 ? normalized * 12.92 : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    return v * 255.0;
}

// Compresses the response so that its size stays below 400, and keeps the sign of the input.
double chromaticAdaptation(double component) {
    const double af = std::pow(std::fabs(component), 0.42);
    return signum(component) * 400.0 * af / (af + 27.13);
}

double inverseChromaticAdaptation(double adapted) {
    const double a = std::fabs(adapted);
    // Above 400 the quotient turns negative. Clamping it to 0 keeps pow from yielding NaN for a
    // negative base.
    const double base = std::max(0.0, 27.13 * a / (400.0 - a));
    return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

// CAM16 hue (radians) of a linear RGB color.
double hueOf(const Vec3& linrgb) {
    const Vec3 sd = mul(solverTables().scaledDiscountFromLinrgb, linrgb);
    const double ra = chromaticAdaptation(sd[0]);
    const double ga = chromaticAdaptation(sd[1]);
    const double ba = chromaticAdaptation(sd[2]);
    const double a = (11.0 * ra - 12.0 * ga + ba) / 11.0;
    const double b = (ra + ga - 2.0 * ba) / 9.0;
    return std::atan2(b, a);
}

// True if, turning from a toward rising angles, b is met before c. It works across the wrap: for
// 6, 0.1 and 1 the distances are about 0.38 and 1.28, so the answer is true.
bool inCyclicOrder(double a, double b, double c) { return sanitizeRadians(b - a) < sanitizeRadians(c - a); }

Vec3 lerpPoint(const Vec3& s, double t, const Vec3& e) {
    return {s[0] + (e[0] - s[0]) * t, s[1] + (e[1] - s[1]) * t, s[2] + (e[2] - s[2]) * t};
}

// Walks from source toward target until the given axis reaches coordinate. The two points must
// differ on that axis, or this divides by zero; bisectToLimit skips an axis where they are equal.
Vec3 setCoordinate(const Vec3& source, double coordinate, const Vec3& target, int axis) {
    const double t = (coordinate - source[axis]) / (target[axis] - source[axis]);
    return lerpPoint(source, t, target);
}

bool isBounded(double x) { return 0.0 <= x && x <= 100.0; }

// The n-th (0..11) possible vertex of the polygon where the plane of constant Y cuts the RGB cube; the first
// component is negative when that vertex lies outside the cube.
Vec3 nthVertex(double y, int n) {
    const double kr = kYFromLinrgb[0], kg = kYFromLinrgb[1], kb = kYFromLinrgb[2];
    // Two channels are pinned to 0 or 100 and the third is solved from Y: red for n below 4, green
    // up to 7, blue after that. For n = 2 and Y = 80, green is 100 and blue 0, so red is (80 -
    // 71.52) / 0.2126, about 39.9.
    const double coordA = n % 4 <= 1 ? 0.0 : 100.0;
    const double coordB = n % 2 == 0 ? 0.0 : 100.0;
    if (n < 4) {
        const double r = (y - coordA * kg - coordB * kb) / kr;
        return isBounded(r) ? Vec3{r, coordA, coordB} : Vec3{-1, -1, -1};
    }
    if (n < 8) {
        const double g = (y - coordB * kr - coordA * kb) / kg;
        return isBounded(g) ? Vec3{coordB, g, coordA} : Vec3{-1, -1, -1};
    }
    const double b = (y - coordA * kr - coordB * kg) / kb;
    return isBounded(b) ? Vec3{coordA, coordB, b} : Vec3{-1, -1, -1};
}

// Narrows the polygon's outline to two vertices whose hues enclose the target. The first valid
// vertex serves as both ends, standing for the full circle, and later ones cut the arc. If no
// vertex is valid, both outputs stay at -1.
void bisectToSegment(double y, double targetHue, Vec3& left, Vec3& right) {
    left = right = Vec3{-1, -1, -1};
    double leftHue = 0, rightHue = 0;
    bool initialized = false, uncut = true;
    for (int n = 0; n < 12; ++n) {
        const Vec3 mid = nthVertex(y, n);
        if (mid[0] < 0) continue;
        const double midHue = hueOf(mid);
        if (!initialized) {
            left = right = mid;
            leftHue = rightHue = midHue;
            initialized = true;
            continue;
        }
        // While both ends are the same vertex the cyclic test can't succeed, so uncut lets the
        // second vertex make the first cut.
        if (uncut || inCyclicOrder(leftHue, midHue, rightHue)) {
            uncut = false;
            // Keeps the half that holds the target hue; a vertex outside the current arc was
            // skipped by the test above.
            if (inCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rightHue = midHue;
            } else {
                left = mid;
                leftHue = midHue;
            }
        }
    }
}

// The color of Y and hue on the surface of the RGB cube (the most chromatic one).
Vec3 bisectToLimit(double y, double targetHue) {
    Vec3 left, right;
    bisectToSegment(y, targetHue, left, right);
    double leftHue = hueOf(left);
    const auto& planes = solverTables().criticalPlanes;
    for (int axis = 0; axis < 3; ++axis) {
        if (left[axis] == right[axis]) continue;
        int lPlane, rPlane;
        // Rounds outward so that the two planes enclose the segment. Channel values 10.2 and 20.7
        // give planes 9 and 21; the other branch does the same for a falling channel.
        if (left[axis] < right[axis]) {
            lPlane = int(std::floor(trueDelinearized(left[axis]) - 0.5));
            rPlane = int(std::ceil(trueDelinearized(right[axis]) - 0.5));
        } else {
            lPlane = int(std::ceil(trueDelinearized(left[axis]) - 0.5));
            rPlane = int(std::floor(trueDelinearized(right[axis]) - 0.5));
        }
        // Eight halvings are enough for 255 planes. Once the planes are neighbors, more precision
        // would hardly change the 8-bit channel.
        for (int i = 0; i < 8 && std::abs(rPlane - lPlane) > 1; ++i) {
            const int mPlane = int(std::floor((lPlane + rPlane) / 2.0));
            // The plane bounds can be -1 or 255 at the ends of the channel range, so the index is
            // clamped to the table.
            const Vec3 mid = setCoordinate(left, planes[std::clamp(mPlane, 0, 254)], right, axis);
            const double midHue = hueOf(mid);
            if (inCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rPlane = mPlane;
            } else {
                left = mid;
                leftHue = midHue;
                lPlane = mPlane;
            }
        }
    }
    // By now both ends lie close together in 8-bit terms, so their midpoint stands for the color.
    return {(left[0] + right[0]) / 2, (left[1] + right[1]) / 2, (left[2] + right[2]) / 2};
}

// Newton iteration on CAM16 lightness J for the exact color of hue, chroma and Y; 0 when it leaves the gamut.
Argb findResultByJ(double hueRadians, double chroma, double y) {
    const auto& v = vc();
    // A rough first guess for J, which the rounds below correct: Y = 25 starts at 55.
    double j = std::sqrt(y) * 11.0;
    const double tInnerCoeff = 1.0 / std::pow(1.64 - std::pow(0.29, v.n), 0.73);
    const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double p1 = eHue * (50000.0 / 13.0) * v.nc * v.ncb;
    const double hSin = std::sin(hueRadians), hCos = std::cos(hueRadians);
    for (int round = 0; round < 5; ++round) {
        const double jNormalized = j / 100.0;
        // Zero chroma or zero J gives zero here, which avoids dividing by zero and makes the color
        // neutral.
        const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jNormalized);
        const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
        const double ac = v.aw * std::pow(jNormalized, 1.0 / v.c / v.z);
        const double p2 = ac / v.nbb;
        // Recovers the distance from the neutral axis by inverting the formula for t in
        // Cam16::fromArgb. The next lines split it into a and b and solve for the three adapted
        // responses.
        const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos, b = gamma * hSin;
        const double ra = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        const double ga = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        const double ba = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        const Vec3 scaled = {inverseChromaticAdaptation(ra), inverseChromaticAdaptation(ga),
                             inverseChromaticAdaptation(ba)};
        const Vec3 linrgb = mul(solverTables().linrgbFromScaledDiscount, scaled);
        // A negative channel lies outside the cube, so the caller must fall back to the surface
        // search.
        if (linrgb[0] < 0 || linrgb[1] < 0 || linrgb[2] < 0) return 0;
        const double fnj = kYFromLinrgb[0] * linrgb[0] + kYFromLinrgb[1] * linrgb[1] + kYFromLinrgb[2] * linrgb[2];
        if (fnj <= 0) return 0;
        // Stops once Y is within 0.002 of the target, or at the fifth round with whatever has been
        // reached.
        if (round == 4 || std::fabs(fnj - y) < 0.002) {
            // The slack of 0.01 lets tiny numeric overshoot through; delinearized then clamps it
            // to 255.
            if (linrgb[0] > 100.01 || linrgb[1] > 100.01 || linrgb[2] > 100.01) return 0;
            return argbFromLinrgb(linrgb);
        }
        // Newton step, with 2 * fn(j) / j as the derivative.
        j = j - (fnj - y) * j / (2 * fnj);
    }
    return 0;
}

}  // namespace

// --- Color math -----------------------------------------------------------------------------------------

double linearized(int channel) {
    const double normalized = channel / 255.0;
    // The straight part covers channels up to 10, and the power curve starts at 11. Channel 255
    // gives 100.
    return normalized <= 0.040449936 ? normalized / 12.92 * 100.0 : std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

int delinearized(double linear) {
    const double normalized = linear / 100.0;
    const double v = normalized <= 0.0031308 ? normalized * 12.92 : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    // Values outside the range end at 0 or 255. Negative input takes the straight branch above, so
    // pow is not called on it.
    return std::clamp(int(std::round(v * 255.0)), 0, 255);
}

// Inverse of lstarFromY. Tone 50 gives (66 / 116) cubed times 100, about 18.42, and the two
// branches agree at 8.
double yFromLstar(double lstar) {
    if (lstar > 8.0) {
        const double cubeRoot = (lstar + 16.0) / 116.0;
        return cubeRoot * cubeRoot * cubeRoot * 100.0;
    }
    return lstar / (24389.0 / 27.0) * 100.0;
}

double lstarFromY(double y) { return labF(y / 100.0) * 116.0 - 16.0; }

// Needs Y alone, so it skips the CAM16 steps. Alpha is ignored.
double lstarFromArgb(Argb argb) {
    const double y = kYFromLinrgb[0] * linearized((argb >> 16) & 0xff) +
                     kYFromLinrgb[1] * linearized((argb >> 8) & 0xff) + kYFromLinrgb[2] * linearized(argb & 0xff);
    return 116.0 * labF(y / 100.0) - 16.0;
}

// Equal channels give a neutral gray: tone 50 becomes channel value 119. Tones beyond the range
// end in black or white through delinearized.
Argb argbFromLstar(double lstar) {
    const int c = delinearized(yFromLstar(lstar));
    return argbFromRgb(c, c, c);
}

// fmod keeps the sign, so -30 needs the added turn to become 330. NaN and infinity become 0.
double sanitizeDegrees(double degrees) {
    if (!std::isfinite(degrees)) return 0.0;
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// Undoes the sRGB curve, adapts and compresses the cone responses, then derives hue from their
// differences and lightness from their sum. The formulas for a and b must stay the same as in
// hueOf, so that a solved hue reads back as itself.
Cam16 Cam16::fromArgb(Argb argb) {
    const auto& v = vc();
    const Vec3 lin = {linearized((argb >> 16) & 0xff), linearized((argb >> 8) & 0xff), linearized(argb & 0xff)};
    const Vec3 cone = mul(kCat16, mul(kXyzFromLinrgb, lin));
    Vec3 adapted{};
    for (int i = 0; i < 3; ++i) {
        const double d = v.rgbD[i] * cone[i];
        const double af = std::pow(v.fl * std::fabs(d) / 100.0, 0.42);
        adapted[i] = signum(d) * 400.0 * af / (af + 27.13);
    }
    const double ra = adapted[0], ga = adapted[1], ba = adapted[2];
    const double a = (11.0 * ra - 12.0 * ga + ba) / 11.0;
    const double b = (ra + ga - 2.0 * ba) / 9.0;
    const double u = (20.0 * ra + 20.0 * ga + 21.0 * ba) / 20.0;
    const double p2 = (40.0 * ra + 20.0 * ga + ba) / 20.0;
    const double hue = sanitizeDegrees(std::atan2(b, a) * 180.0 / kPi);
    const double ac = p2 * v.nbb;
    Cam16 cam;
    cam.hue = hue;
    cam.j = 100.0 * std::pow(ac / v.aw, v.c * v.z);
    cam.q = (4.0 / v.c) * std::sqrt(cam.j / 100.0) * (v.aw + 4.0) * v.flRoot;
    const double huePrime = hue < 20.14 ? hue + 360 : hue;
    const double eHue = 0.25 * (std::cos(huePrime * kPi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * v.nc * v.ncb;
    // The 0.305 keeps the divisor above zero for black, whose responses are all zero, so black
    // gets zero chroma.
    const double t = p1 * std::sqrt(a * a + b * b) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, v.n), 0.73);
    cam.chroma = alpha * std::sqrt(cam.j / 100.0);
    cam.m = cam.chroma * v.flRoot;
    cam.s = 50.0 * std::sqrt((alpha * v.c) / (v.aw + 4.0));
    return cam;
}

// Runs fromArgb backward from J, not from tone. A color outside the gamut has its channels clipped
// one by one, which can shift hue and tone; solveToArgb gives up chroma instead.
Argb Cam16::toArgb(double hue, double chroma, double j) {
    const auto& v = vc();
    const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(j / 100.0);
    const double t = std::pow(alpha / std::pow(1.64 - std::pow(0.29, v.n), 0.73), 1.0 / 0.9);
    const double hRad = hue * kPi / 180.0;
    const double eHue = 0.25 * (std::cos(hRad + 2.0) + 3.8);
    const double ac = v.aw * std::pow(j / 100.0, 1.0 / v.c / v.z);
    const double p1 = eHue * (50000.0 / 13.0) * v.nc * v.ncb;
    const double p2 = ac / v.nbb;
    const double hSin = std::sin(hRad), hCos = std::cos(hRad);
    const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
    const double a = gamma * hCos, b = gamma * hSin;
    const Vec3 adapted = {(460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0, (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0,
                          (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0};
    Vec3 cone{};
    for (int i = 0; i < 3; ++i) {
        const double base = std::max(0.0, (27.13 * std::fabs(adapted[i])) / (400.0 - std::fabs(adapted[i])));
        // Undoes the steps of fromArgb in reverse: the compression first, then the fl scaling,
        // then the discount.
        cone[i] = signum(adapted[i]) * (100.0 / v.fl) * std::pow(base, 1.0 / 0.42) / v.rgbD[i];
    }
    return argbFromLinrgb(mul(kLinrgbFromXyz, mul(kCat16Inverse, cone)));
}

Argb solveToArgb(double hue, double chroma, double tone) {
    if (!std::isfinite(hue) || !std::isfinite(chroma) || !std::isfinite(tone)) {
        // A non-finite input counts as 0 on its own, so a NaN chroma gives a gray of the requested
        // tone and a NaN tone gives black.
        hue = std::isfinite(hue) ? hue : 0;
        chroma = std::isfinite(chroma) ? chroma : 0;
        tone = std::isfinite(tone) ? tone : 0;
    }
    // Without chroma, or at either end of the tone range, hue has no effect and the answer is a
    // gray, black or white.
    if (chroma < 0.0001 || tone < 0.0001 || tone > 99.9999) return argbFromLstar(std::clamp(tone, 0.0, 100.0));
    const double hueRadians = sanitizeDegrees(hue) / 180.0 * kPi;
    const double y = yFromLstar(tone);
    // 0 can stand for failure because a real result has an opaque alpha.
    if (const Argb exact = findResultByJ(hueRadians, chroma, y)) return exact;
    // The requested chroma is out of reach, so Y and hue are kept and chroma drops to what the
    // cube's surface allows.
    return argbFromLinrgb(bisectToLimit(y, hueRadians));
}

// Tone comes from Y, not from CAM16's J, so it matches the tone scale of the contrast functions.
// The stored color is made opaque: 0x80336699 is kept as 0xff336699.
Hct Hct::fromArgb(Argb argb) {
    Hct h;
    const Cam16 cam = Cam16::fromArgb(argb);
    h.hue_ = cam.hue;
    h.chroma_ = cam.chroma;
    h.tone_ = lstarFromArgb(argb);
    h.argb_ = argb | 0xff000000u;
    return h;
}

// --- Contrast -------------------------------------------------------------------------------------------

namespace contrast {

namespace {
// The order of the arguments doesn't matter. Equal values give 1, and white against black gives
// 105 / 5 = 21, the highest ratio for Y from 0 to 100.
double ratioOfYs(double y1, double y2) {
    const double lighter = std::max(y1, y2);
    const double darker = lighter == y2 ? y1 : y2;
    return (lighter + 5.0) / (darker + 5.0);
}
}  // namespace

double ratioOfTones(double toneA, double toneB) {
    return ratioOfYs(yFromLstar(std::clamp(toneA, 0.0, 100.0)), yFromLstar(std::clamp(toneB, 0.0, 100.0)));
}

// Solves the ratio formula for the lighter Y. From tone 0 with ratio 4.5, Y is 17.5, which is tone
// 48.9, and 49.3 is returned. The result is -1 when no tone fits, so test for a negative value
// before using it.
double lighter(double tone, double ratio) {
    if (tone < 0.0 || tone > 100.0) return -1.0;
    const double darkY = yFromLstar(tone);
    const double lightY = ratio * (darkY + 5.0) - 5.0;
    const double realContrast = ratioOfYs(lightY, darkY);
    const double delta = std::fabs(realContrast - ratio);
    if (realContrast < ratio && delta > 0.04) return -1.0;
    // Going 0.4 past the exact tone leaves room for rounding to 8-bit channels. It also means that
    // a solution at exactly 100 counts as out of range.
    const double result = lstarFromY(lightY) + 0.4;
    return result < 0 || result > 100 ? -1.0 : result;
}

// Mirror of lighter, with the margin subtracted. From tone 100 with ratio 4.5, Y is 18.3 and the
// result about 49.5. From tone 20 the same ratio needs a negative Y, so the result is -1. The
// ratio must not be zero, since it is a divisor.
double darker(double tone, double ratio) {
    if (tone < 0.0 || tone > 100.0) return -1.0;
    const double lightY = yFromLstar(tone);
    const double darkY = ((lightY + 5.0) / ratio) - 5.0;
    const double realContrast = ratioOfYs(lightY, darkY);
    const double delta = std::fabs(realContrast - ratio);
    if (realContrast < ratio && delta > 0.04) return -1.0;
    const double result = lstarFromY(darkY) - 0.4;
    return result < 0 || result > 100 ? -1.0 : result;
}

// Falls back to white when lighter finds no tone, so the result can be used directly but may miss
// the ratio. Check it with ratioOfTones where the ratio must hold.
double lighterUnsafe(double tone, double ratio) {
    const double safe = lighter(tone, ratio);
    return safe < 0.0 ? 100.0 : safe;
}

// The same fallback toward black: a tone is returned even where the ratio can't be reached.
double darkerUnsafe(double tone, double ratio) {
    const double safe = darker(tone, ratio);
    return safe < 0.0 ? 0.0 : safe;
}

}  // namespace contrast

}  // namespace korvel::hct
