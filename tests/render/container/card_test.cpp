// The Card in a real window: the three variants with the theme's colors, margin, overrides.
#include "controls/card/card_control.h"
#include "render/rendering/render_fixture.h"
#include "render/rendering/test_containers.h"
#include "values/theme.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Shows columns of Card controls on a white window, grabs the picture and compares single pixels
// with theme colors. Points are given in a card widget's own coordinates: around content of 240 x
// 80, the default margin of 4 makes the widget 248 x 88, with the painted surface from (4, 4) to
// (244, 84) and its centre at (124, 44). The content of card() has no fill, so the card's own
// surface can be read at the centre. Changing the content size or the margin shifts the sample
// points of the picture tests.
class Cards : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        context->setExtensions({std::make_shared<TestExtension>()});
        window->resize(400, 420);
        window->setColor(QColor(0xff, 0xff, 0xff));
    }
    static Value card(int id, std::initializer_list<Map::Entry> props) {
        // The content's id is ten times the card's, so card 2 holds container 20; tests find the
        // content by that number.
        Map m{{"_c", "Card"},
              {"_i", id},
              {"content", map({{"_c", "Container"}, {"_i", id * 10}, {"width", 240}, {"height", 80}})}};
        for (const auto& e : props) m.set(e.first, e.second);
        return Value(std::move(m));
    }
    static bool near(QColor a, QColor b, int tolerance = 6) {
        // Each channel may differ by the tolerance: 250 against 255 passes at 6, 248 does not.
        // Alpha is not compared, so translucent colors must be blended with over() first.
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
               std::abs(a.blue() - b.blue()) <= tolerance;
    }
    // The color at a point of a widget, in window pixels.
    static QColor colorIn(const QImage& img, QQuickItem* item, QPointF p) {
        // The cast truncates, so 4.5 reads pixel 4 and the .5 in the sample points aims at a
        // pixel's centre. This needs an image with one pixel per scene unit.
        const QPointF s = item->mapToScene(p);
        return QColor(img.pixel(int(s.x()), int(s.y())));
    }
};

TEST_F(Cards, VariantsFollowTheTheme) {
    show(map({{"_c", "TestColumn"},
              {"_i", 1},
              {"controls", Value(List{card(2, {}), card(3, {{"variant", "filled"}}), card(4, {{"variant", "outlined"}}),
                                      card(5, {{"bgcolor", "#ffcc00"},
                                               {"elevation", 6},
                                               {"shape", map({{"_type", "roundedRectangle"}, {"radius", 4}})}})})}}));
    settle(150);
    const QImage img = grab("card_variants");
    const Theme& theme = root->theme();
    ControlWidget* elevated = findWidget(root, 2);
    ControlWidget* filled = findWidget(root, 3);
    ControlWidget* outlined = findWidget(root, 4);
    ControlWidget* custom = findWidget(root, 5);
    // Margin 4 around the content.
    EXPECT_EQ(elevated->size(), QSizeF(248, 88));
    EXPECT_EQ(findWidget(root, 20)->mapToItem(elevated, QPointF()), QPointF(4, 4));

    EXPECT_TRUE(near(colorIn(img, elevated, {124, 44}), theme.colorScheme.surfaceContainerLow));
    EXPECT_TRUE(near(colorIn(img, filled, {124, 44}), theme.colorScheme.surfaceContainerHighest));
    EXPECT_TRUE(near(colorIn(img, outlined, {124, 44}), theme.colorScheme.surface));
    // Row 4.5 is the first pixel row of the surface, where the outline runs.
    EXPECT_TRUE(near(colorIn(img, outlined, {124, 4.5}), theme.colorScheme.outlineVariant, 30));
    EXPECT_TRUE(near(colorIn(img, custom, {124, 44}), QColor(0xff, 0xcc, 0x00)));
    // Rounded 12 by default: the corner pixel of the surface is the background; 4 on the custom card.
    EXPECT_TRUE(near(colorIn(img, filled, {4.5, 4.5}), Qt::white, 12));
    // With radius 4 the corner's centre is (8, 8), and (5.5, 5.5) lies about 3.5 from it, inside
    // the surface. With the default 12 the centre would be (16, 16) and the distance about 14.8,
    // outside.
    EXPECT_FALSE(near(colorIn(img, custom, {5.5, 5.5}), Qt::white, 12));
    // The elevated card casts a shadow below; the filled one does not.
    const QColor below = colorIn(img, custom, {124, 86.5});
    // White sums to 765; a sum below 750 needs visible darkening. The sample lies 2.5 px under the
    // surface's bottom edge at 84, still in the card's margin.
    EXPECT_LT(below.red() + below.green() + below.blue(), 3 * 250);
}

TEST_F(Cards, ControlMarginReplacesTheCardMargin) {
    show(map({{"_c", "TestColumn"}, {"_i", 1}, {"controls", Value(List{card(2, {{"margin", 20}})})}}));
    ControlWidget* w = findWidget(root, 2);
    // 240 + 2 * 20 by 80 + 2 * 20. Were the default 4 added as well, it would be 288 x 128.
    EXPECT_EQ(w->size(), QSizeF(280, 120));
    EXPECT_EQ(findWidget(root, 20)->mapToItem(w, QPointF()), QPointF(20, 20));
}

TEST_F(Cards, OutlineIsPaintedOverTheContent) {
    Value content = map({{"_c", "Container"}, {"_i", 20}, {"width", 240}, {"height", 80}, {"bgcolor", "#ff0000"}});
    show(map({{"_c", "TestColumn"},
              {"_i", 1},
              {"controls", Value(List{map({{"_c", "Card"}, {"_i", 2}, {"variant", "outlined"}, {"content", content}}),
                                      map({{"_c", "Card"},
                                           {"_i", 3},
                                           {"variant", "outlined"},
                                           {"show_border_on_foreground", false},
                                           {"content", map({{"_c", "Container"},
                                                            {"_i", 30},
                                                            {"width", 240},
                                                            {"height", 80},
                                                            {"bgcolor", "#ff0000"}})}})})}}));
    settle(100);
    const QImage img = grab("card_outline");
    const QColor outline = root->theme().colorScheme.outlineVariant;
    // The red content covers the whole surface, so the edge pixel tells which was painted last:
    // the outline here, the content on card 3.
    EXPECT_TRUE(near(colorIn(img, findWidget(root, 2), {124, 4.5}), outline, 30));
    EXPECT_TRUE(near(colorIn(img, findWidget(root, 3), {124, 4.5}), Qt::red, 30));
}

// Source-over of `top` on an opaque `bottom`.
QColor over(QColor top, QColor bottom) {
    // Only the alpha of top counts, and the result is opaque. For #80ff0000 on white, a is about
    // 0.502, which gives about (255, 127, 127).
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

TEST_F(Cards, ShapesOutlinesAndTheDisabledSurface) {
    // Five cards of 88 take 440, more than the 420 set in SetUp.
    window->resize(400, 560);
    const Value side = map({{"color", "#ff0000"}, {"width", 3}});
    show(map({{"_c", "TestColumn"},
              {"_i", 1},
              {"controls", Value(List{card(2, {{"disabled", true}}), card(3, {{"shape", map({{"_type", "stadium"}})}}),
                                      card(4, {{"bgcolor", "#ffcc00"},
                                               {"elevation", 0},
                                               {"show_border_on_foreground", false},
                                               {"shape", map({{"_type", "roundedRectangle"}, {"side", side}})}}),
                                      card(5, {{"variant", "outlined"}, {"disabled", true}}),
                                      card(6, {{"bgcolor", "#80ff0000"}, {"elevation", 0}})})}}));
    settle(150);
    const QImage img = grab("card_shapes");
    const Theme& theme = root->theme();
    const QColor white(Qt::white);
    // Disabled: the disabled surface color and no shadow below.
    ControlWidget* disabled = findWidget(root, 2);
    QColor disabledSurface = theme.colorScheme.surfaceContainerHighest;
    disabledSurface.setAlphaF(float(material::kDisabledContentOpacity));
    EXPECT_TRUE(near(colorIn(img, disabled, {124, 44}), over(disabledSurface, white), 3));
    // The first row below the surface, read again after the card is enabled, when the shadow must
    // show there.
    EXPECT_TRUE(near(colorIn(img, disabled, {124, 84.5}), white, 2));
    EXPECT_TRUE(near(colorIn(img, findWidget(root, 5), {124, 44}), over(disabledSurface, white), 3));
    // A stadium: round ends as high as the card; the edge at mid-height is the surface's.
    ControlWidget* stadium = findWidget(root, 3);
    EXPECT_TRUE(near(colorIn(img, stadium, {4.5, 44}), theme.colorScheme.surfaceContainerLow, 8));
    // The ends have radius 40, half the height, and the left one is centred on (44, 44). This
    // point is about 43 away, so outside; with the default corners of 12 it would be on the
    // surface.
    EXPECT_TRUE(near(colorIn(img, stadium, {14.5, 12.5}), white, 12));
    EXPECT_TRUE(near(colorIn(img, stadium, {44, 6.5}), theme.colorScheme.surfaceContainerLow, 8));
    // A square shape with a side drawn under the content: 3 px of red inside the edge, then the fill; no shadow.
    ControlWidget* outlined = findWidget(root, 4);
    // The side covers rows 4 to 6, so 4.5 and 6.5 are its first and last row and 7.5 is already
    // fill. The two corner pixels are red only if the corners are square.
    for (const QPointF p : {QPointF(124, 4.5), QPointF(124, 6.5), QPointF(4.5, 4.5), QPointF(243.5, 83.5)})
        EXPECT_TRUE(near(colorIn(img, outlined, p), Qt::red, 8)) << p.x() << "," << p.y();
    EXPECT_TRUE(near(colorIn(img, outlined, {124, 7.5}), QColor(0xff, 0xcc, 0x00), 8));
    EXPECT_TRUE(near(colorIn(img, outlined, {124, 86.5}), white, 2));
    // A translucent fill is blended over what is behind the card.
    EXPECT_TRUE(near(colorIn(img, findWidget(root, 6), {124, 44}), over(QColor(255, 0, 0, 128), white), 3));

    // Enabled again: the container color and the shadow come back.
    disabled->control()->update(Map{{"disabled", false}}, true);
    settle(100);
    const QImage enabled = grab("card_enabled_again");
    EXPECT_TRUE(near(colorIn(enabled, disabled, {124, 44}), theme.colorScheme.surfaceContainerLow, 3));
    EXPECT_FALSE(near(colorIn(enabled, disabled, {124, 84.5}), white, 2));
}

}  // namespace
