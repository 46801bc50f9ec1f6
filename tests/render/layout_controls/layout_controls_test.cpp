// Column, Row, Stack, ResponsiveRow, SafeArea, Divider, VerticalDivider and Placeholder in a real
// window: the positions and sizes of their children after layout, and a look at a gallery.
#include <QQuickItem>
#include <cmath>

#include "controls/layout/divider_control.h"
#include "controls/layout/placeholder_control.h"
#include "controls/layout/responsive_row_control.h"
#include "controls/layout/safe_area_control.h"
#include "render/layout_controls/layout_fixture.h"
#include "rendering/error_control.h"
#include "rendering/layout/stack_box.h"
#include "values/theme.h"

using namespace korvel;
using namespace korvel::test;

namespace {

using Layout = LayoutFixture;

// Three leaves: 50x20, 30x40, 70x10, in a 400x300 window.
std::vector<Value> threeLeaves() { return {leaf(2, 50, 20), leaf(3, 30, 40), leaf(4, 70, 10)}; }

struct FlexCase {
    const char* name;
    const char* type;
    std::vector<std::pair<const char*, Value>> props;
    std::array<QPointF, 3> expected;
};

TEST_F(Layout, FlexAlignmentTable) {
    const double around = 230.0 / 3;  // free space 300 - 70, three children, spacing 0
    const std::vector<FlexCase> cases = {
        {"column defaults: top to bottom, 10 apart, left", "Column", {}, {{{0, 0}, {0, 30}, {0, 80}}}},
        {"column center/center",
         "Column",
         {{"alignment", "center"}, {"horizontal_alignment", "center"}},
         {{{175, 105}, {185, 135}, {165, 185}}}},
        {"column end/end",
         "Column",
         {{"alignment", "END"}, {"horizontal_alignment", "end"}},
         {{{350, 210}, {370, 240}, {330, 290}}}},
        {"column spaceBetween",
         "Column",
         {{"alignment", "spaceBetween"}, {"spacing", 0}},
         {{{0, 0}, {0, 135}, {0, 290}}}},
        {"column spaceAround",
         "Column",
         {{"alignment", "spaceAround"}, {"spacing", 0}},
         {{{0, around / 2}, {0, around / 2 + 20 + around}, {0, around / 2 + 60 + 2 * around}}}},
        {"column spaceEvenly",
         "Column",
         {{"alignment", "spaceEvenly"}, {"spacing", 0}},
         {{{0, 57.5}, {0, 135}, {0, 232.5}}}},
        {"column rtl: cross start on the right", "Column", {{"rtl", true}}, {{{350, 0}, {370, 30}, {330, 80}}}},
        {"column unknown alignment falls back to start",
         "Column",
         {{"alignment", "middle"}},
         {{{0, 0}, {0, 30}, {0, 80}}}},
        {"row defaults: left to right, centred vertically", "Row", {}, {{{0, 140}, {60, 130}, {100, 145}}}},
        {"row spacing 5, top", "Row", {{"spacing", 5}, {"vertical_alignment", "start"}}, {{{0, 0}, {55, 0}, {90, 0}}}},
        {"row end/end",
         "Row",
         {{"alignment", "end"}, {"vertical_alignment", "end"}},
         {{{230, 280}, {290, 260}, {330, 290}}}},
        {"row rtl", "Row", {{"rtl", true}, {"vertical_alignment", "start"}}, {{{350, 0}, {310, 0}, {230, 0}}}},
    };
    for (const FlexCase& k : cases) {
        Map m{{"_c", k.type}, {"_i", 1}, {"controls", Value(threeLeaves())}};
        for (const auto& [key, v] : k.props) m.set(key, v);
        showFresh(Value(std::move(m)));
        for (int i = 0; i < 3; ++i) {
            const QPointF p = pos(2 + i);
            EXPECT_NEAR(p.x(), k.expected[i].x(), 1e-6) << k.name << " child " << i;
            EXPECT_NEAR(p.y(), k.expected[i].y(), 1e-6) << k.name << " child " << i;
        }
    }
}

TEST_F(Layout, StretchTightAndIntrinsic) {
    // Stretch: each child takes the whole cross extent.
    showFresh(container("Row", 1, threeLeaves(), {{"vertical_alignment", "stretch"}}));
    EXPECT_EQ(size(2), QSizeF(50, 300));
    EXPECT_EQ(size(4), QSizeF(70, 300));

    // Inside a stack (loose constraints): a tight column is as tall as its children, a loose one takes all.
    for (bool tight : {false, true}) {
        showFresh(
            container("Stack", 1, {container("Column", 5, threeLeaves(), {{"tight", tight}, {"alignment", "end"}})}));
        EXPECT_EQ(size(5).height(), tight ? 90 : 300) << tight;
        EXPECT_EQ(pos(2).y(), tight ? 0 : 210) << tight;
    }

    // intrinsic_width: the column is as wide as its widest child, and stretched children take that width.
    showFresh(container(
        "Stack", 1,
        {container("Column", 5, threeLeaves(), {{"intrinsic_width", true}, {"horizontal_alignment", "stretch"}})}));
    EXPECT_EQ(size(5).width(), 70);
    EXPECT_EQ(size(3).width(), 70);
}

TEST_F(Layout, ExpandSharesTheFreeSpace) {
    const Value internals = map({{"host_expanded", true}});
    showFresh(container(
        "Row", 1,
        {leaf(2, 10, 10, {{"width", Value()}, {"expand", 1}}), leaf(3, 10, 10, {{"width", Value()}, {"expand", 2}}),
         leaf(4, 70, 10), leaf(5, 10, 10, {{"expand", true}, {"expand_loose", true}})},
        {{"_internals", internals}, {"spacing", 10}}));
    // Every flexible child counts in the split, the loose one too: 400 - 70 - 3 x 10 = 300, four shares of 75.
    EXPECT_NEAR(size(2).width(), 75, 1e-9);
    EXPECT_NEAR(size(3).width(), 150, 1e-9);
    EXPECT_NEAR(size(5).width(), 10, 1e-9) << "a loose child keeps its own width";
    EXPECT_NEAR(pos(4).x(), 75 + 10 + 150 + 10, 1e-9);

    // Without the host flag, expand is ignored.
    showFresh(container("Row", 1, {leaf(2, 10, 10, {{"width", Value()}, {"expand", 1}, {"fallback_width", 30}})}));
    EXPECT_EQ(size(2).width(), 30);
}

TEST_F(Layout, WrapRunsWithRunSpacingAndAlignment) {
    std::vector<Value> six;
    for (int i = 0; i < 6; ++i) six.push_back(leaf(10 + i, 100, 20));
    struct Case {
        std::vector<std::pair<const char*, Value>> props;
        std::vector<QPointF> expected;  // of children 10..15
    };
    const std::vector<Case> cases = {
        // 3 x 100 + 2 x 10 = 320 fits 400; a fourth does not.
        {{{"run_spacing", 5}}, {{0, 0}, {110, 0}, {220, 0}, {0, 25}, {110, 25}, {220, 25}}},
        {{{"alignment", "center"}}, {{40, 0}, {150, 0}, {260, 0}, {40, 30}, {150, 30}, {260, 30}}},
        {{{"alignment", "spaceBetween"}}, {{0, 0}, {150, 0}, {300, 0}, {0, 30}, {150, 30}, {300, 30}}},
        // Runs distributed in the 300 high row: 50 used, 250 free.
        {{{"run_alignment", "end"}}, {{0, 250}, {110, 250}, {220, 250}, {0, 280}, {110, 280}, {220, 280}}},
        {{{"run_alignment", "center"}, {"rtl", true}},
         {{300, 125}, {190, 125}, {80, 125}, {300, 155}, {190, 155}, {80, 155}}},
        // 100 + 50 + 100 + 50 + 100 is exactly 400: three still fit.
        {{{"spacing", 50}}, {{0, 0}, {150, 0}, {300, 0}, {0, 30}, {150, 30}, {300, 30}}},
        {{{"spacing", 60}}, {{0, 0}, {160, 0}, {0, 30}, {160, 30}, {0, 60}, {160, 60}}},
    };
    for (std::size_t n = 0; n < cases.size(); ++n) {
        Map m{{"_c", "Row"}, {"_i", 1}, {"wrap", true}, {"controls", Value(six)}};
        for (const auto& [key, v] : cases[n].props) m.set(key, v);
        showFresh(Value(std::move(m)));
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(pos(10 + i).x(), cases[n].expected[i].x(), 1e-6) << "case " << n << " child " << i;
            EXPECT_NEAR(pos(10 + i).y(), cases[n].expected[i].y(), 1e-6) << "case " << n << " child " << i;
        }
    }

    // Mixed cross sizes: children are placed within their run (center), runs as tall as their tallest.
    showFresh(container("Row", 1, {leaf(2, 150, 20), leaf(3, 150, 60), leaf(4, 150, 10)},
                        {{"wrap", true}, {"vertical_alignment", "center"}}));
    EXPECT_EQ(pos(2), QPointF(0, 20));
    EXPECT_EQ(pos(3), QPointF(160, 0));
    EXPECT_EQ(pos(4), QPointF(0, 70));

    // A wrapping column: vertical runs, new runs to the right.
    std::vector<Value> five;
    for (int i = 0; i < 5; ++i) five.push_back(leaf(10 + i, 100, 100));
    showFresh(container("Column", 1, five, {{"wrap", true}}));
    EXPECT_EQ(pos(10), QPointF(0, 0));
    EXPECT_EQ(pos(11), QPointF(0, 110));
    EXPECT_EQ(pos(12), QPointF(110, 0));
    EXPECT_EQ(pos(14), QPointF(220, 0));
}

TEST_F(Layout, StackPositionedFitClipAndAlignment) {
    const Value host = map({{"host_positioned", true}});
    showFresh(
        container("Stack", 1,
                  {leaf(2, 100, 100), leaf(3, 50, 20, {{"left", 10}, {"top", 20}}),
                   leaf(4, 50, 20, {{"right", 10}, {"bottom", 20}}),
                   leaf(5, 10, 20, {{"width", Value()}, {"left", 10}, {"right", 30}, {"top", 0}}), leaf(6, 40, 40)},
                  {{"_internals", host}, {"alignment", map({{"x", 0}, {"y", 0}})}}));
    // The stack takes the tight window size; unpositioned children are aligned in it.
    EXPECT_EQ(pos(2), QPointF(150, 100));
    EXPECT_EQ(pos(6), QPointF(180, 130));
    EXPECT_EQ(pos(3), QPointF(10, 20));
    EXPECT_EQ(pos(4), QPointF(400 - 10 - 50, 300 - 20 - 20));
    EXPECT_EQ(pos(5), QPointF(10, 0));
    EXPECT_EQ(size(5).width(), 360) << "left and right stretch the child between them";
    auto* box = qobject_cast<StackBox*>(widget(1)->content());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->clip()) << "hardEdge by default";

    // A stack of height 200 in a column (width 0..400): "loose" frees the child, "expand" makes it fill,
    // "passthrough" hands on the stack's own constraints (any width, height exactly 200).
    struct Fit {
        const char* fit;
        QSizeF child, stack;
    };
    for (const Fit& f : std::vector<Fit>{{"loose", {50, 50}, {50, 200}},
                                         {"expand", {400, 200}, {400, 200}},
                                         {"passthrough", {50, 200}, {50, 200}}}) {
        showFresh(container(
            "Column", 1,
            {container("Stack", 7, {leaf(8, 50, 50)}, {{"fit", f.fit}, {"clip_behavior", "none"}, {"height", 200}})}));
        EXPECT_EQ(size(8), f.child) << f.fit;
        EXPECT_EQ(size(7), f.stack) << f.fit;
        EXPECT_FALSE(qobject_cast<StackBox*>(widget(7)->content())->clip()) << f.fit;
    }
    // Right-to-left: the default alignment is the top right corner.
    showFresh(container("Stack", 1, {leaf(2, 100, 100)}, {{"rtl", true}}));
    EXPECT_EQ(pos(2), QPointF(300, 0));
}

TEST_F(Layout, ResponsiveRowAcrossBreakpoints) {
    // The example of two children with col {"md": 6}: 495 each, 9.9 apart on a 1000 page; on a 700 page
    // each spans 12 columns and they wrap.
    const Value md6 = map({{"md", 6}});
    auto twoHalves = [&] {
        return container("ResponsiveRow", 1,
                         {map({{"_c", "Placeholder"}, {"_i", 2}, {"col", md6}, {"fallback_height", 30}}),
                          map({{"_c", "Placeholder"}, {"_i", 3}, {"col", md6}, {"fallback_height", 30}})});
    };
    resizeWindow(1000, 300);
    showFresh(twoHalves());
    EXPECT_NEAR(size(2).width(), 495, 1e-9);
    EXPECT_NEAR(pos(3).x(), 495 + 9.9, 1e-9);
    EXPECT_EQ(pos(3).y(), 0);
    resizeWindow(700, 300);
    EXPECT_NEAR(size(2).width(), 700, 1e-9) << "rebuilt on the page size change";
    EXPECT_EQ(pos(3).x(), 0);
    EXPECT_EQ(pos(3).y(), 30 + 10);

    // One child spanning fewer columns as the page grows; the row is as wide as the window.
    const Value col = map({{"xs", 12}, {"sm", 6}, {"md", 4}, {"lg", 3}, {"xl", 2}});
    struct Width {
        int page;
        double span;
    };
    for (const Width& w : std::vector<Width>{{500, 12}, {600, 6}, {800, 4}, {1000, 3}, {1300, 2}}) {
        resizeWindow(w.page, 300);
        showFresh(container("ResponsiveRow", 1,
                            {map({{"_c", "Placeholder"}, {"_i", 2}, {"col", col}, {"fallback_height", 30}}),
                             map({{"_c", "Placeholder"}, {"_i", 3}, {"col", col}, {"fallback_height", 30}})},
                            {{"spacing", map({{"xs", 0}, {"md", 20}})}}));
        const double s = w.page >= 768 ? 20 : 0;
        const double expected = ResponsiveRowControl::childWidth(w.page, 12, s, w.span);
        EXPECT_NEAR(size(2).width(), ((w.page - 11 * s) / 12) * w.span + (w.span - 1) * s, 1e-9) << w.page;
        EXPECT_NEAR(size(2).width(), expected, 1e-9) << w.page;
        // Two spans fit in 12 columns except at 12 each; then they wrap.
        if (w.span * 2 > 12)
            EXPECT_EQ(pos(3), QPointF(0, 40)) << w.page;
        else
            EXPECT_NEAR(pos(3).x(), expected + s - 0.1, 1e-9) << w.page;
    }

    // Own breakpoints and columns: {"wide": 900} with 6 columns.
    resizeWindow(1000, 300);
    showFresh(container("ResponsiveRow", 1,
                        {map({{"_c", "Placeholder"}, {"_i", 2}, {"col", map({{"wide", 3}})}, {"fallback_height", 30}})},
                        {{"breakpoints", map({{"wide", 900}})}, {"columns", 6}, {"spacing", 0}}));
    EXPECT_NEAR(size(2).width(), 500, 1e-9);
}

TEST_F(Layout, SafeAreaPadsByTheMinimumAndNeedsContent) {
    showFresh(map({{"_c", "SafeArea"},
                   {"_i", 1},
                   {"minimum_padding", map({{"left", 10}, {"top", 20}})},
                   {"content", map({{"_c", "Placeholder"}, {"_i", 2}})}}));
    EXPECT_EQ(pos(2), QPointF(10, 20));
    EXPECT_EQ(size(2), QSizeF(390, 280));

    // The flags pick the media insets per side; the minimum holds on every side.
    auto c =
        Control::fromMap(map({{"_c", "SafeArea"}, {"_i", 9}, {"avoid_intrusions_top", false}, {"minimum_padding", 4}}),
                         session->weakRef());
    const QMarginsF p = SafeAreaControl::resolvePadding(*c, {QMarginsF(1, 30, 8, 2), QMarginsF(1, 30, 8, 40)});
    EXPECT_EQ(p, QMarginsF(4, 4, 8, 4));
    c->update(Map{{"maintain_bottom_view_padding", true}}, false);
    EXPECT_EQ(SafeAreaControl::resolvePadding(*c, {QMarginsF(1, 30, 8, 2), QMarginsF(1, 30, 8, 40)}).bottom(), 40);

    showFresh(
        map({{"_c", "SafeArea"}, {"_i", 1}, {"content", map({{"_c", "Placeholder"}, {"_i", 2}, {"visible", false}})}}));
    auto* box = qobject_cast<ErrorControl*>(widget(1)->content());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->message(), "SafeArea.content must be provided and visible");
}

TEST_F(Layout, DividersAndPlaceholder) {
    showFresh(container(
        "Column", 1,
        {map({{"_c", "Divider"}, {"_i", 2}}),
         map({{"_c", "Divider"},
              {"_i", 3},
              {"height", 30},
              {"thickness", 4},
              {"color", "red"},
              {"leading_indent", 20},
              {"trailing_indent", 50}}),
         container("Row", 4, {map({{"_c", "VerticalDivider"}, {"_i", 5}, {"leading_indent", 10}}), leaf(6, 10, 100)},
                   {{"tight", true}, {"intrinsic_height", true}})},
        {{"spacing", 0}}));
    EXPECT_EQ(size(2), QSizeF(400, 16));
    auto* d = qobject_cast<DividerItem*>(widget(2)->content());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->lineRect(), QRectF(0, 7.5, 400, 1));
    EXPECT_EQ(d->style().color, widget(2)->theme().colorScheme.outlineVariant);
    auto* d3 = qobject_cast<DividerItem*>(widget(3)->content());
    EXPECT_EQ(size(3), QSizeF(400, 30));
    EXPECT_EQ(d3->lineRect(), QRectF(20, 13, 330, 4));
    // A vertical divider in a row of height 100 (the row's tallest child).
    EXPECT_EQ(size(5), QSizeF(16, 100));
    EXPECT_EQ(qobject_cast<DividerItem*>(widget(5)->content())->lineRect(), QRectF(7.5, 10, 1, 90));

    QImage img = grabTo("dividers");
    const QColor line = img.pixelColor(200, 16 + 15);
    EXPECT_GT(line.red(), 200);
    EXPECT_LT(line.green(), 100);
    EXPECT_EQ(img.pixelColor(10, 16 + 15), QColor(Qt::white)) << "leading indent left empty";

    // Placeholder: the fallback size in an unbounded axis (a scrolling column), the content's size with one.
    showFresh(container("Column", 1,
                        {map({{"_c", "Placeholder"}, {"_i", 2}, {"fallback_height", 120}}),
                         map({{"_c", "Placeholder"}, {"_i", 3}, {"content", leaf(4, 60, 30)}})},
                        {{"scroll", "auto"}}));
    EXPECT_EQ(size(2), QSizeF(400, 120));
    EXPECT_EQ(size(3), QSizeF(60, 30));
    EXPECT_EQ(size(4), QSizeF(60, 30));
}

TEST_F(Layout, GalleryLooksRight) {
    resizeWindow(640, 480);
    const Value host = map({{"host_positioned", true}});
    const Value expand = map({{"host_expanded", true}});
    showFresh(container(
        "Column", 1,
        {container("Row", 2,
                   {map({{"_c", "Placeholder"}, {"_i", 3}, {"expand", 1}, {"color", "blue"}}),
                    map({{"_c", "Placeholder"}, {"_i", 4}, {"expand", 2}, {"color", "green"}, {"stroke_width", 4}})},
                   {{"height", 120}, {"_internals", expand}, {"vertical_alignment", "stretch"}}),
         map({{"_c", "Divider"}, {"_i", 5}, {"thickness", 2}, {"color", "black"}}),
         container(
             "Stack", 6,
             {map({{"_c", "Placeholder"}, {"_i", 7}}), leaf(8, 80, 40, {{"left", 10}, {"top", 10}, {"color", "red"}}),
              leaf(9, 80, 40, {{"right", 10}, {"bottom", 10}, {"color", "purple"}})},
             {{"height", 120}, {"_internals", host}}),
         container("Row", 10,
                   {leaf(11, 140, 40), leaf(12, 140, 40), leaf(13, 140, 40), leaf(14, 140, 40), leaf(15, 140, 40),
                    leaf(16, 140, 40)},
                   {{"wrap", true}, {"alignment", "center"}, {"run_spacing", 6}})},
        {{"_internals", expand}, {"horizontal_alignment", "stretch"}}));
    QImage img = grabTo("gallery");
    ASSERT_FALSE(img.isNull());
    // The blue placeholder's diagonal crosses its centre; the red box's outline is at (10, 10+130+16).
    const QRectF blue(pos(3), size(3));
    const QColor c = img.pixelColor(int(blue.center().x()), int(blue.center().y()));
    EXPECT_GT(c.blue(), 150);
    EXPECT_LT(c.red(), 100);
    EXPECT_NEAR(blue.width(), (640 - 10) / 3.0, 1e-9);
    EXPECT_EQ(pos(11).y(), 120 + 10 + 16 + 10 + 120 + 10);
    EXPECT_NEAR(pos(11).x(), (640 - (4 * 140 + 3 * 10)) / 2.0, 1e-9);
}

}  // namespace
