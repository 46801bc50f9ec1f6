/*
 * Checks the readers that turn loosely typed values into numbers, margins, borders, shadows,
 * gradients, decorations, image sources and transforms. Input of the wrong kind mostly gives an
 * empty optional or a default, while a bad gradient color or an unknown matrix step throws
 * ValueError. Many tests go on to use the parsed result, by resolving a direction, constraining a
 * size, painting a brush or mapping a point, so the geometry is checked along with the fields.
 */
#include "values/geometry.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>

#include "values/border.h"
#include "values/decoration.h"
#include "values/gradient.h"
#include "values/numbers.h"
#include "values/shadow.h"
#include "values/transform.h"

namespace korvel {
namespace {

// Numbers may arrive as text, with spaces around them or a leading plus. A bool does not count as
// a number and takes the default.
TEST(Numbers, LooseReading) {
    EXPECT_EQ(parseDouble(Value(2), 0.0), 2.0);
    EXPECT_EQ(parseDouble(Value(2.5), 0.0), 2.5);
    EXPECT_EQ(parseDouble(Value("1.25"), 0.0), 1.25);
    EXPECT_EQ(parseDouble(Value(" 3 "), 0.0), 3.0);
    EXPECT_EQ(parseDouble(Value("+4"), 0.0), 4.0);
    EXPECT_TRUE(std::isinf(parseDouble(Value("INF"), 0.0)));
    EXPECT_EQ(parseDouble(Value("abc"), 7.0), 7.0);
    EXPECT_EQ(parseDouble(Value(true), 7.0), 7.0);
    // Without a default argument, null leaves the optional empty.
    EXPECT_FALSE(parseDouble(Value()));

    EXPECT_EQ(parseInt(Value(5), 0), 5);
    EXPECT_EQ(parseInt(Value("-12"), 0), -12);
    EXPECT_EQ(parseInt(Value(2.0), 9), 9);  // a double is never an integer
    EXPECT_EQ(parseInt(Value("2.0"), 9), 9);

    // Text is true when it spells "true" in any case. Other text and numbers read as false even
    // where the default is true; null is what brings in the default.
    EXPECT_TRUE(parseBool(Value("TRUE"), false));
    EXPECT_FALSE(parseBool(Value("yes"), true));
    EXPECT_FALSE(parseBool(Value(1), true));
    EXPECT_TRUE(parseBool(Value(), true));

    // A bool stands for a flex of 1 or 0, and an integer passes through unchanged.
    EXPECT_EQ(parseExpand(Value(true)), 1);
    EXPECT_EQ(parseExpand(Value(false)), 0);
    EXPECT_EQ(parseExpand(Value(3)), 3);
}

TEST(Geometry, InsetsAlignmentSizeConstraintsOffsets) {
    // QMarginsF takes left, top, right, bottom. A single number fills all four sides, and a side
    // missing from a map is 0.
    EXPECT_EQ(parseEdgeInsets(Value(8)), QMarginsF(8, 8, 8, 8));
    EXPECT_EQ(parseEdgeInsets(map({{"left", 4}})), QMarginsF(4, 0, 0, 0));
    EXPECT_EQ(parseEdgeInsets(map({{"top", 1}, {"right", 2.5}, {"bottom", "3"}})), QMarginsF(0, 1, 2.5, 3));
    // Number text is accepted for one side inside a map, as with "3" above, but not as the whole
    // value.
    EXPECT_FALSE(parseEdgeInsets(Value("8")));
    // The map's left and right act as start and end here: resolving with true swaps them, so 1 and
    // 2 become left 2 and right 1.
    auto dir = parseEdgeInsetsDirectional(map({{"left", 1}, {"right", 2}}));
    EXPECT_EQ(dir->resolve(false), QMarginsF(1, 0, 2, 0));
    EXPECT_EQ(dir->resolve(true), QMarginsF(2, 0, 1, 0));

    EXPECT_EQ(parseAlignment(map({{"x", -1}, {"y", 1}})), (Alignment{-1, 1}));
    // A missing axis is 0, the middle of the range from -1 to 1.
    EXPECT_EQ(parseAlignment(map({{"y", 0.5}})), (Alignment{0, 0.5}));
    EXPECT_FALSE(parseAlignment(Value(1)));
    // The point comes back in the rectangle's own coordinates, with its origin included, so the
    // top left of a rectangle at (10, 10) is (10, 10) and not (0, 0).
    EXPECT_EQ(Alignment::topLeft().withinRect(QRectF(10, 10, 100, 50)), QPointF(10, 10));

    EXPECT_EQ(parseSize(map({{"width", 10}, {"height", 20}})), QSizeF(10, 20));
    // Both dimensions are required: a missing or unreadable one rejects the whole size and does
    // not count as 0.
    EXPECT_FALSE(parseSize(map({{"width", 10}})));
    EXPECT_FALSE(parseSize(map({{"width", 10}, {"height", "tall"}})));

    // Bounds that are not given leave the box free: a minimum of 0 and an infinite maximum.
    auto c = parseBoxConstraints(map({{"max_width", 100}, {"min_height", 5}}));
    EXPECT_EQ(c->minWidth, 0);
    EXPECT_EQ(c->maxWidth, 100);
    EXPECT_EQ(c->minHeight, 5);
    EXPECT_TRUE(std::isinf(c->maxHeight));
    // Each axis is clamped by itself: width 500 is cut to 100 and height 1 is raised to 5.
    EXPECT_EQ(c->constrain(QSizeF(500, 1)), QSizeF(100, 5));

    EXPECT_EQ(parseOffset(list({1, 2})), QPointF(1, 2));
    // An unreadable coordinate becomes 0 and items after the second are ignored, but a list with
    // fewer than two items gives no offset at all.
    EXPECT_EQ(parseOffset(list({1, "x", 9})), QPointF(1, 0));
    EXPECT_EQ(parseOffset(map({{"y", 3}})), QPointF(0, 3));
    EXPECT_FALSE(parseOffset(list({1})));
    auto offsets = parseOffsetList(list({list({1, 2}), Value("bad"), map({{"x", 5}})}));
    // The unreadable entry is dropped and leaves no zero offset behind, so the map at position 2
    // ends up at index 1.
    ASSERT_EQ(offsets->size(), 2u);
    EXPECT_EQ((*offsets)[1], QPointF(5, 0));
}

TEST(Borders, RadiusSidesAndShapes) {
    EXPECT_EQ(parseBorderRadius(Value(10)), BorderRadius::all(10));
    EXPECT_EQ(parseBorderRadius(map({{"top_left", 4}, {"bottom_right", 2}})), (BorderRadius{4, 0, 0, 2}));

    auto side = parseBorderSide(map({{"color", "red"}, {"width", 2}}));
    EXPECT_EQ(side->color.rgba(), 0xFFF44336u);
    EXPECT_EQ(side->width, 2);
    EXPECT_EQ(side->strokeAlign, -1);
    EXPECT_EQ(side->style, BorderStyle::Solid);
    // The third argument supplies the color when the map names none; the other fields keep their
    // own defaults.
    auto defaults = parseBorderSide(map({}), nullptr, QColor(Qt::blue));
    EXPECT_EQ(defaults->color, QColor(Qt::blue));
    EXPECT_EQ(defaults->width, 1);
    EXPECT_EQ(parseBorderSide(map({{"style", "NONE"}}))->style, BorderStyle::None);
    EXPECT_FALSE(parseBorderSide(Value("red")));

    // Sides that are not given stay empty and are not filled with a default side, so a border with
    // just a top is not uniform.
    auto border = parseBorder(map({{"top", map({{"width", 3}})}}));
    ASSERT_TRUE(border->top);
    EXPECT_FALSE(border->left);
    EXPECT_FALSE(border->isUniform());

    // A plain number sets all corners, and an empty side map still produces a side, made of
    // defaults.
    auto shape = parseOutlinedBorder(map({{"_type", "RoundedRectangle"}, {"radius", 6}, {"side", map({})}}));
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->type, OutlinedShapeType::RoundedRectangle);
    EXPECT_EQ(shape->radius, BorderRadius::all(6));
    EXPECT_TRUE(shape->side);
    EXPECT_EQ(parseOutlinedBorder(map({{"_type", "stadium"}}))->type, OutlinedShapeType::Stadium);
    // The type alone selects the shape, in any letter case. An unknown or missing type gives no
    // border, whatever other keys are present.
    EXPECT_FALSE(parseOutlinedBorder(map({{"_type", "triangle"}})));
    EXPECT_FALSE(parseOutlinedBorder(map({{"radius", 3}})));
    // Eccentricity 1 stretches the circle to the full 200x100 box. Without it the diameter is the
    // shorter side, 100, centered at x = (200 - 100) / 2 = 50.
    auto ellipse = parseOutlinedBorder(map({{"_type", "circle"}, {"eccentricity", 1}}));
    EXPECT_EQ(ellipse->path(QRectF(0, 0, 200, 100)).boundingRect(), QRectF(0, 0, 200, 100));
    auto circle = parseOutlinedBorder(map({{"_type", "circle"}}));
    EXPECT_EQ(circle->path(QRectF(0, 0, 200, 100)).boundingRect(), QRectF(50, 0, 100, 100));
    // A beveled corner cuts the corner point off; a rounded one too; a stadium is fully round at the ends.
    auto beveled = parseOutlinedBorder(map({{"_type", "beveledrectangle"}, {"radius", 20}}));
    // With radius 20 the cut runs along x + y = 20 at the top left: (2, 2) adds up to 4 and falls
    // outside, while (50, 2) lies past the cut.
    EXPECT_FALSE(beveled->path(QRectF(0, 0, 100, 100)).contains(QPointF(2, 2)));
    EXPECT_TRUE(beveled->path(QRectF(0, 0, 100, 100)).contains(QPointF(50, 2)));

    auto notch = parseNotchedShape(map({{"_type", "circular"}, {"inverted", true}}));
    EXPECT_EQ(notch->kind, NotchedShape::Kind::Circular);
    EXPECT_TRUE(notch->inverted);
    // No host is given, so it defaults to the continuous rectangle; the guest is read like any
    // outlined border.
    auto automatic = parseNotchedShape(map({{"_type", "auto"}, {"guest", map({{"_type", "circle"}})}}));
    EXPECT_EQ(automatic->host.type, OutlinedShapeType::ContinuousRectangle);
    EXPECT_EQ(automatic->guest->type, OutlinedShapeType::Circle);
    EXPECT_FALSE(parseNotchedShape(map({{"_type", "square"}})));
}

TEST(Shadows, SingleMapOrList) {
    // A single map is treated as a list of one shadow.
    auto one = parseBoxShadows(map({{"blur_radius", 4}, {"offset", list({0, 2})}}));
    ASSERT_EQ(one->size(), 1u);
    EXPECT_EQ((*one)[0].color, QColor(Qt::black));
    EXPECT_EQ((*one)[0].offset, QPointF(0, 2));
    // The sigma is derived from the radius: 4 * 0.57735 + 0.5 = 2.8094.
    EXPECT_NEAR((*one)[0].blurSigma(), 4 * 0.57735 + 0.5, 1e-9);
    auto many = parseBoxShadows(list({map({{"color", "red"}, {"blur_style", "outer"}}), Value(3), map({})}));
    // The number 3 is dropped, but the empty map counts as a shadow made of defaults, which leaves
    // two.
    ASSERT_EQ(many->size(), 2u);
    EXPECT_EQ((*many)[0].blurStyle, BlurStyle::Outer);
    EXPECT_FALSE(parseBoxShadows(Value(3)));
}

// Paints the brush over a whole image and returns one pixel. The image starts with undefined
// contents, hence the transparent fill, and the painter is ended before the pixel is read. The
// point must lie inside the size.
QRgb paintAt(const QBrush& brush, QPoint at, QSize size = {100, 100}) {
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.fillRect(QRect(QPoint(), size), brush);
    p.end();
    return img.pixel(at);
}

TEST(Gradients, KindsDefaultsAndErrors) {
    auto linear = parseGradient(map({{"_type", "linear"}, {"colors", list({"red", "blue"})}}));
    ASSERT_TRUE(linear);
    EXPECT_EQ(linear->begin, Alignment::centerLeft());
    EXPECT_EQ(linear->end, Alignment::centerRight());
    EXPECT_EQ(linear->tileMode, TileMode::Clamp);
    const QBrush brush = linear->toBrush(QRectF(0, 0, 100, 100));
    // Pixels near the edges are already slightly blended, so thresholds are used in place of exact
    // colors. Palette red has a red channel of 0xF4 = 244 and palette blue a blue channel of 0xF3
    // = 243, while their opposite channels stay below 60.
    EXPECT_GT(qRed(paintAt(brush, {1, 50})), 200);
    EXPECT_GT(qBlue(paintAt(brush, {98, 50})), 200);

    // Rotation by pi turns it around: blue on the left.
    auto rotated = parseGradient(map({{"_type", "linear"}, {"colors", list({"red", "blue"})}, {"rotation", M_PI}}));
    EXPECT_GT(qBlue(paintAt(rotated->toBrush(QRectF(0, 0, 100, 100)), {1, 50})), 200);

    auto radial = parseGradient(
        map({{"_type", "radial"}, {"colors", list({"#ffffff", "#000000"})}, {"stops", list({0, "x", 1})}}));
    EXPECT_EQ(radial->radius, 0.5);
    // The unreadable stop is dropped, which leaves one stop for each of the two colors.
    EXPECT_EQ(radial->stops, (std::vector<double>{0, 1}));
    EXPECT_FALSE(radial->focal);
    EXPECT_GT(qRed(paintAt(radial->toBrush(QRectF(0, 0, 100, 100)), {50, 50})), 240);
    // Radius 0.5 of a 100 pixel box reaches 50 pixels, so the pixel at y = 99, about 49.5 from the
    // center, is almost black.
    EXPECT_LT(qRed(paintAt(radial->toBrush(QRectF(0, 0, 100, 100)), {50, 99})), 20);

    auto sweep = parseGradient(map({{"_type", "sweep"}, {"colors", list({"red", "blue"})}, {"end_angle", 6.283}}));
    EXPECT_EQ(sweep->center, Alignment::center());
    EXPECT_NEAR(sweep->endAngle, 6.283, 1e-9);

    // Unlike the outlined border types, the gradient type must match in letter case. A missing
    // type gives no gradient either.
    EXPECT_FALSE(parseGradient(map({{"_type", "Linear"}, {"colors", list({"red"})}})));
    EXPECT_FALSE(parseGradient(map({{"colors", list({"red"})}})));
    // A bad color is an error and is not skipped as a bad stop is; dropping it would shift the
    // remaining colors against their stops.
    EXPECT_THROW(parseGradient(map({{"_type", "linear"}, {"colors", list({"red", "nocolor"})}})), ValueError);
    EXPECT_THROW(parseGradient(map({{"_type", "linear"}, {"colors", list({"red", 5})}})), ValueError);
}

TEST(Decorations, BoxDecorationRules) {
    AssetContext assets;
    // The nested readers apply their usual rules: an empty left side gets the default black, and
    // one shadow map becomes a list of one. The blend mode is kept because there is a fill color
    // to blend.
    auto d = parseBoxDecoration(map({{"bgcolor", "red"},
                                     {"border_radius", 10},
                                     {"border", map({{"left", map({})}})},
                                     {"shadows", map({{"blur_radius", 2}})},
                                     {"blend_mode", "multiply"}}),
                                assets);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->color->rgba(), 0xFFF44336u);
    EXPECT_EQ(d->borderRadius, BorderRadius::all(10));
    EXPECT_EQ(d->border->left->color, QColor(Qt::black));
    EXPECT_EQ(d->shadows.size(), 1u);
    EXPECT_EQ(d->blendMode, BlendMode::Multiply);

    auto circle =
        parseBoxDecoration(map({{"shape", "circle"}, {"border_radius", 10}, {"blend_mode", "multiply"}}), assets);
    EXPECT_EQ(circle->shape, BoxShape::Circle);
    EXPECT_FALSE(circle->borderRadius);  // a circle has no corners
    EXPECT_FALSE(circle->blendMode);     // no fill to blend

    auto filter = parseColorFilter(map({{"color", "red"}, {"blend_mode", "srcIn"}}));
    EXPECT_EQ(filter->blendMode, BlendMode::SrcIn);
    // A filter needs a blend mode as well as a color; no mode is assumed.
    EXPECT_FALSE(parseColorFilter(map({{"color", "red"}})));

    // One number, alone or in a list, serves both axes, and two numbers are x then y. A missing
    // sigma is 0.
    EXPECT_EQ(parseBlur(Value(3)), (Blur{3, 3, {}}));
    EXPECT_EQ(parseBlur(list({2})), (Blur{2, 2, {}}));
    EXPECT_EQ(parseBlur(list({2, 5})), (Blur{2, 5, {}}));
    EXPECT_EQ(parseBlur(list({})), (Blur{0, 0, {}}));
    EXPECT_EQ(parseBlur(map({{"sigma_y", 4}, {"tile_mode", "mirror"}})), (Blur{0, 4, TileMode::Mirror}));
    // Unreadable input means a blur of zero, while null means no blur at all.
    EXPECT_EQ(parseBlur(Value("x")), (Blur{0, 0, {}}));
    EXPECT_FALSE(parseBlur(Value()));
}

TEST(ImageSources, BytesTextsAndLocations) {
    // The trailing slash matters: relative locations resolve against the directory /app/, so
    // "images/a.png" keeps the app segment.
    AssetContext page{QUrl("http://localhost:8550/app/"), {}};
    auto bytes = parseImageSource(list({137, 80, 78, 71}), page);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->kind, ImageSource::Kind::Bytes);
    // A list of integers is raw data: 137 is 0x89, and 80, 78, 71 are the letters PNG. The hex
    // escape ends at P, which is not a hex digit.
    EXPECT_EQ(bytes->bytes, QByteArray("\x89PNG"));
    // One item outside the byte range rejects the whole list, so 300 is not truncated.
    EXPECT_FALSE(parseImageSource(list({1, 300}), page));

    auto b64 = parseImageSource(Value("data:image/png;base64,iVBORw=="), page);
    EXPECT_EQ(b64->kind, ImageSource::Kind::Bytes);
    EXPECT_EQ(b64->bytes, QByteArray("\x89PNG"));

    auto url = parseImageSource(Value(" https://example.com/a.png "), page);
    EXPECT_EQ(url->kind, ImageSource::Kind::Url);
    EXPECT_EQ(url->url, QUrl("https://example.com/a.png"));

    auto relative = parseImageSource(Value("images/a.png"), page);
    EXPECT_EQ(relative->kind, ImageSource::Kind::Url);
    EXPECT_EQ(relative->url, QUrl("http://localhost:8550/app/images/a.png"));

    // With an asset directory set, a local location becomes a file under it and is not resolved
    // against the page address. The leading slash is dropped and backslashes become forward
    // slashes.
    AssetContext withAssets{QUrl("tcp://localhost:8550"), "/srv/assets"};
    auto asset = parseImageSource(Value("/images\\a.png"), withAssets);
    EXPECT_EQ(asset->kind, ImageSource::Kind::File);
    EXPECT_EQ(asset->path, "/srv/assets/images/a.png");

    // The absolute path of a real file is used as it stands and not joined to the asset directory.
    // The macro must be a string literal, since it is concatenated with the text after it.
    auto existing = parseImageSource(Value(KORVEL_SOURCE_DIR "/CMakeLists.txt"), withAssets);
    EXPECT_EQ(existing->kind, ImageSource::Kind::File);
    EXPECT_EQ(existing->path, KORVEL_SOURCE_DIR "/CMakeLists.txt");

    EXPECT_FALSE(parseImageSource(Value(12), page));
    EXPECT_FALSE(parseImageSource(map({}), page));
}

TEST(Transforms, FormsAndRecordedMatrices) {
    auto r = parseRotation(Value(M_PI / 2));
    EXPECT_EQ(r->common.alignment, Alignment::center());
    EXPECT_TRUE(r->common.transformHitTests);
    // About the center of a 100x100 box, the top-left corner goes to the top-right.
    const QPointF p = r->transformFor(QSizeF(100, 100)).map(QPointF(0, 0));
    EXPECT_NEAR(p.x(), 100, 1e-9);
    EXPECT_NEAR(p.y(), 0, 1e-9);

    // Scaling works about the center, 50: x = 50 + (100 - 50) * 2 = 150, while y stays 100.
    // Setting one axis leaves the uniform scale empty.
    auto s = parseScale(map({{"scale_x", 2}, {"transform_hit_tests", false}}));
    EXPECT_EQ(s->scaleX, 2);
    EXPECT_FALSE(s->scale);
    EXPECT_FALSE(s->common.transformHitTests);
    EXPECT_EQ(s->transformFor(QSizeF(100, 100)).map(QPointF(100, 100)), QPointF(150, 100));

    // Offsets are fractions of the box: 0.5 * 40 = 20 and 1 * 10 = 10.
    EXPECT_EQ(parseOffsetTransform(list({0.5, 1}))->transformFor(QSizeF(40, 10)).map(QPointF()), QPointF(20, 10));
    // The mirror line is the middle of the box, so x = 0 lands on 10.
    EXPECT_EQ(parseFlip(map({{"flip_x", true}}))->transformFor(QSizeF(10, 10)).map(QPointF(0, 0)), QPointF(10, 0));
    EXPECT_FALSE(parseFlip(Value(true)));

    // The constructor runs first and the operations follow in list order, each multiplied on the
    // right, so a point is scaled before it is moved: 1 * 2 + 5 = 7 and 1 * 2 + 6 = 8. The entry
    // that is not a map is skipped, and set_entry writes the 1 that the corner already holds.
    const QMatrix4x4 m = parseMatrix4(map({{"ctor", map({{"name", "translation_values"}, {"args", list({5, 6})}})},
                                           {"ops", list({map({{"name", "scale"}, {"args", list({2})}}), Value(7),
                                                         map({{"name", "set_entry"}, {"args", list({3, 3, 1})}})})}}));
    EXPECT_EQ(m.map(QVector3D(1, 1, 0)), QVector3D(7, 8, 0));
    // An empty recording gives the identity, which is what a default QMatrix4x4 holds.
    EXPECT_EQ(parseMatrix4(map({})), QMatrix4x4());
    // An argument may itself be a recorded matrix, which is built first and then multiplied in.
    // The diagonal entries left out count as 1, so only x is tripled.
    const QMatrix4x4 nested = parseMatrix4(map(
        {{"ops", list({map({{"name", "multiply"},
                            {"args",
                             list({map({{"ctor", map({{"name", "diagonal3_values"}, {"args", list({3})}})}})})}})})}}));
    EXPECT_EQ(nested.map(QVector3D(1, 1, 1)), QVector3D(3, 1, 1));

    // Returns the text of the ValueError, or "no error" when parsing succeeds, so one comparison
    // checks both that it throws and what it says.
    auto message = [](const Value& v) {
        try {
            parseMatrix4(v);
        } catch (const ValueError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message(list({})), "matrix must be a map");
    EXPECT_EQ(message(map({{"ctor", map({{"name", "perspective"}})}})), "Unsupported Matrix4 constructor: perspective");
    EXPECT_EQ(message(map({{"ops", list({map({{"name", "shear"}})})}})), "Unsupported Matrix4 operation: shear");
}

}  // namespace
}  // namespace korvel
