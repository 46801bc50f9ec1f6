// Icons, avatars, progress indicators and rotated boxes in a real window: sizes, sampled pixels, the
// avatar's "image_error" events and the progress animations.
#include "controls/avatar/circle_avatar_control.h"
#include "controls/icon/icon_control.h"
#include "controls/progress/progress_controls.h"
#include "controls/rotated_box/rotated_box_control.h"
#include "render/images/image_test_support.h"
#include "values/icon_data.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Checks small display controls in a window by sampling or counting pixels, reading widget sizes
// and watching the session's events. Controls are built as maps, shown through stack() and looked
// up by id with widget(). Glyphs and thin strokes are judged by how many pixels of a color an area
// holds, since their exact outline is not fixed, while plain shapes are sampled at single points.
// Tests that loop over cases delete root and clear it before showing the next tree. Animations are
// checked by comparing two moments in time.
class Display : public PictureFixture {
protected:
    // QRect's right() and bottom() are the last column and row inside the area, so the inclusive
    // loops visit exactly width times height pixels. A match adds 1, because the bool converts to
    // an int.
    int countNear(const QImage& img, QRect area, QColor color) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) n += near(img.pixelColor(x, y), color, 40);
        return n;
    }
};

TEST_F(Display, IconDrawsItsGlyphInItsSizeAndColor) {
    // The same code is used for the three icons, so they differ just in size, color and shadow.
    const std::int64_t code = *iconCode(IconSet::Material, "favorite");
    stack({ctl("Icon", 10, {{"icon", code}, {"size", 48}, {"color", "#ff0000"}, {"left", 10}, {"top", 10}}),
           ctl("Icon", 11, {{"icon", code}, {"left", 100}, {"top", 10}}),
           ctl("Icon", 12,
               {{"icon", code},
                {"size", 48},
                {"color", "#0000ff"},
                {"left", 200},
                {"top", 10},
                {"shadows", map({{"color", "#ff0000"}, {"offset", list({6, 6})}, {"blur_radius", 0}})}})});
    settle(100);
    const QImage img = shot("display", "icons");
    EXPECT_EQ(widget(10)->size(), QSizeF(48, 48));
    EXPECT_EQ(widget(11)->size(), QSizeF(24, 24));  // the icon theme's size
    // The limit is about 13 % of the 48 x 48 square: enough to prove that a glyph was drawn,
    // without depending on its exact shape.
    EXPECT_GT(countNear(img, QRect(10, 10, 48, 48), Qt::red), 300);
    // The icon has no blue anywhere, so a hit would mean that something else was drawn over it.
    EXPECT_EQ(countNear(img, QRect(10, 10, 48, 48), Qt::blue), 0);
    // The default color is the theme's on-surface, a dark color on the light theme.
    int dark = 0;
    // The 24 x 24 square of the second icon, which starts at (100, 10). Lightness is used instead
    // of a color so that the theme's exact shade does not matter.
    for (int y = 10; y < 34; ++y)
        for (int x = 100; x < 124; ++x) dark += img.pixelColor(x, y).lightness() < 90;
    EXPECT_GT(dark, 40);
    // The shadow shows to the lower right of the glyph.
    EXPECT_GT(countNear(img, QRect(200, 10, 56, 56), Qt::red), 40);
    // The area is 48 px plus the shadow's offset of 6 and 2 px to spare. Blue has the far higher
    // limit because the glyph lies over its shadow, leaving red just along the uncovered edges.
    EXPECT_GT(countNear(img, QRect(200, 10, 56, 56), Qt::blue), 300);
}

TEST_F(Display, AvatarPaintsItsCircleAndReportsWhichPictureFailed) {
    struct Case {
        const char* name;
        Value foreground, background;
        std::vector<std::string> events;
    };
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // The second value matches no image format, so decoding it has to fail.
    const Value good = bytesOf(encode(red)), bad = bytesOf(QByteArray("definitely not a picture"));
    // The expected names are in alphabetical order, because the received ones are sorted before
    // the comparison.
    const Case cases[] = {
        {"bad background", Value(), bad, {"background"}},
        {"bad foreground", bad, good, {"foreground"}},
        {"both bad", bad, bad, {"background", "foreground"}},
        {"both good", good, good, {}},
    };
    for (const Case& c : cases) {
        // Without this, failures from the previous case would count towards this one.
        session->events.clear();
        Map m{{"_c", "CircleAvatar"},  {"_i", 10}, {"radius", 30}, {"bgcolor", "#00ff00"}, {"left", 0}, {"top", 0},
              {"on_image_error", true}};
        // A nil picture is left out of the map altogether, so the first case has a background and
        // no foreground property.
        if (!c.foreground.isNil()) m.set("foreground_image_src", c.foreground);
        if (!c.background.isNil()) m.set("background_image_src", c.background);
        // Takes down the previous case's tree. Clearing the pointer keeps it from dangling until
        // the next one is shown.
        delete root;
        root = nullptr;
        stack({Value(std::move(m))});
        // Returns as soon as the expected number of events is in, or gives up after 2 s. For "both
        // good" that number is 0, so it returns at once, and the settle() after it is what gives
        // an unexpected event time to appear.
        waitFor([&] { return session->named("image_error").size() >= c.events.size(); }, 2000);
        settle();
        std::vector<std::string> got;
        for (const auto& e : session->named("image_error")) got.emplace_back(e.data.asString());
        // Two bad pictures may fail in either order, so the order of arrival is not part of the
        // check.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.events) << c.name;
        // Twice the radius of 30, whether or not a picture could be loaded.
        EXPECT_EQ(widget(10)->size(), QSizeF(60, 60)) << c.name;
    }
    // The tree of the last case, "both good", is still on screen here, so reordering the cases
    // would break the pixel checks below.
    const QImage img = shot("display", "avatar");
    EXPECT_TRUE(near(at(img, 30, 30), Qt::red));  // the good pictures cover the circle
    // About 40 px from the center at (30, 30), beyond the radius of 30.
    EXPECT_TRUE(near(at(img, 2, 2), Qt::white));  // outside the circle
}

TEST_F(Display, AvatarShowsInitialsOnItsColor) {
    stack({ctl("CircleAvatar", 10,
               {{"content", "AB"}, {"bgcolor", "#0000ff"}, {"color", "#ffffff"}, {"left", 0}, {"top", 0}})});
    settle();
    const QImage img = shot("display", "avatar_initials");
    // No radius is given, so this is the default diameter.
    EXPECT_EQ(widget(10)->size(), QSizeF(40, 40));
    // Near the top of the circle, above the letters, so the plain background color shows.
    EXPECT_TRUE(near(at(img, 20, 3), Qt::blue));
    // The corners of this area are about 17 px from the center, within the radius of 20. White
    // found here therefore belongs to the letters and not to the window behind the circle.
    EXPECT_GT(countNear(img, QRect(8, 8, 24, 24), Qt::white), 10);
}

TEST_F(Display, ProgressBarAtAValueStandsStillAndWithoutOneMoves) {
    stack({ctl("ProgressBar", 10,
               {{"value", 0.3},
                {"width", 200},
                {"bar_height", 8},
                {"color", "#ff0000"},
                {"bgcolor", "#0000ff"},
                {"left", 0},
                {"top", 10}}),
           ctl("ProgressBar", 11,
               {{"width", 200},
                {"bar_height", 8},
                {"color", "#ff0000"},
                {"bgcolor", "#0000ff"},
                {"left", 0},
                {"top", 40}}),
           ctl("ProgressBar", 12,
               {{"value", 0.5},
                {"width", 200},
                {"bar_height", 8},
                {"year_2023", false},
                {"color", "#ff0000"},
                {"bgcolor", "#0000ff"},
                {"stop_indicator_color", "#00ff00"},
                {"left", 0},
                {"top", 70}})});
    settle(100);
    const QImage a = shot("display", "progress_bar");
    // The progress ends at 30 % of 200 (60) within 2 px.
    EXPECT_TRUE(near(at(a, 57, 14), Qt::red));
    EXPECT_TRUE(near(at(a, 63, 14), Qt::blue));
    EXPECT_EQ(widget(10)->size(), QSizeF(200, 8));
    // The newer look: a gap after the progress, and the stop dot at the end of the track.
    EXPECT_TRUE(near(at(a, 98, 74), Qt::red));
    // Progress ends at 50 % of 200, which is 100. At x = 102 the window shows through the gap, and
    // by 110 the track has begun.
    EXPECT_TRUE(near(at(a, 102, 74), Qt::white));
    EXPECT_TRUE(near(at(a, 110, 74), Qt::blue));
    // 4 px before the end of the 200 px track, in the stop dot's own color.
    EXPECT_TRUE(near(at(a, 196, 74), Qt::green));
    QTest::qWait(300);
    const QImage b = window->grabWindow();
    // Comparing the full strip of each bar catches a change anywhere along it. The bar with a
    // value must match exactly, while the one without must have moved during the wait.
    EXPECT_EQ(a.copy(0, 10, 200, 8), b.copy(0, 10, 200, 8));  // stands still
    EXPECT_NE(a.copy(0, 40, 200, 8), b.copy(0, 40, 200, 8));  // endless: moving
}

TEST_F(Display, ProgressRingReadsOnlyYear2023) {
    stack({ctl("ProgressRing", 10,
               {{"value", 0.25},
                {"color", "#ff0000"},
                {"bgcolor", "#0000ff"},
                {"year_2023", false},
                {"left", 0},
                {"top", 0}}),
           ctl("ProgressRing", 11,
               {{"value", 0.25},
                {"color", "#ff0000"},
                {"bgcolor", "#0000ff"},
                {"year2023", false},
                {"left", 100},
                {"top", 0}}),
           ctl("ProgressRing", 12, {{"left", 200}, {"top", 0}})});
    settle(100);
    const QImage img = shot("display", "progress_ring");
    // The default size when none is given. The sample areas below are halves and quarters of this
    // 36 px square, moved by 100 for the second ring.
    EXPECT_EQ(widget(10)->size(), QSizeF(36, 36));
    // A quarter from twelve o'clock clockwise: the upper right of the ring is the progress.
    EXPECT_GT(countNear(img, QRect(18, 0, 18, 18), Qt::red), 20);
    EXPECT_GT(countNear(img, QRect(118, 0, 18, 18), Qt::red), 20);
    // Both take the given track color; year2023 false also leaves gaps at the progress' ends.
    EXPECT_GT(countNear(img, QRect(0, 18, 36, 18), Qt::blue), 20);
    EXPECT_GT(countNear(img, QRect(100, 18, 36, 18), Qt::blue), 20);
    // The default ring's stroke is centred on the edge of its square: its outer half is drawn, not cut.
    EXPECT_FALSE(near(at(img, 237, 18), Qt::white)) << at(img, 237, 18).name().toStdString();
    EXPECT_FALSE(near(at(img, 218, 37), Qt::white)) << at(img, 218, 37).name().toStdString();
    auto* ring = itemBelow<ProgressItem>(widget(12));
    ASSERT_TRUE(ring);
    // This ring has no value and so runs endlessly. A later phase that differs shows that it is
    // moving, whichever way the number went.
    const double phase = ring->phase();
    QTest::qWait(200);
    EXPECT_NE(ring->phase(), phase);
}

TEST_F(Display, TextSpanWithAClickHandlerReportsClicksAlsoWhenTheTextTurnsRichLater) {
    // A plain text first; an update then gives it a clickable span after its own words.
    stack({ctl("Text", 10, {{"value", "Go: "}, {"size", 20}, {"left", 10}, {"top", 10}})});
    ControlPtr text = widget(10)->control();
    const Value span = ctl("TextSpan", 11, {{"text", "LINKLINKLINK"}, {"on_click", true}});
    // The patch carries a finished Control, made with the session and the text control, instead of
    // the plain map.
    text->update(Map{{"spans", Value(List{Value(Control::fromMap(span, session->weakRef(), text))})}}, true);
    settle(100);
    ControlWidget* w = widget(10);
    // Also guards the click below: if the text had stayed at "Go: ", a point 20 px from its right
    // end would hit the wrong words.
    ASSERT_GT(w->width(), 100) << "the span shows after the text";
    // The span follows the plain words, so a point near the right end is inside it. QTest needs
    // window coordinates, hence the mapping.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, w->mapToScene({w->width() - 20, w->height() / 2}).toPoint());
    settle();
    ASSERT_EQ(session->named("click").size(), 1u);
    // The event names the span, not the text control 10 that draws it.
    EXPECT_EQ(session->named("click").front().target, 11);
    // The plain words are no link.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, w->mapToScene({5, w->height() / 2}).toPoint());
    settle();
    // The count stays at 1, so the click 5 px from the left, on "Go: ", was not reported.
    EXPECT_EQ(session->named("click").size(), 1u);
}

TEST_F(Display, SemanticsValuesAreShortestDecimals) {
    // Whole numbers keep one decimal, so 1 becomes "1.0", and 0.1 must come out without the digits
    // of its inexact binary form.
    const std::pair<double, const char*> cases[] = {{1, "1.0"}, {0.5, "0.5"}, {0.1, "0.1"}, {2.25, "2.25"}, {0, "0.0"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(semanticsValueText(value), QString::fromLatin1(text)) << value;
}

TEST_F(Display, RotatedBoxTurnsTheLayout) {
    // The sides differ in length and the gradient runs from red to blue, so both the swapped size
    // and the direction of the turn can be seen.
    const Value content = ctl("Container", 20,
                              {{"width", 100},
                               {"height", 20},
                               {"gradient", map({{"_type", "linear"}, {"colors", list({"#ff0000", "#0000ff"})}})}});
    // Besides the four plain positions, -1 must look like 3 and 5 like 1.
    for (int turns : {0, 1, 2, 3, -1, 5}) {
        delete root;
        root = nullptr;
        stack({ctl("RotatedBox", 10, {{"quarter_turns", turns}, {"content", content}, {"left", 10}, {"top", 10}})});
        settle();
        // C++ keeps the sign in a remainder, so -1 % 4 is -1. Adding 4 and taking the remainder
        // again gives 3, which is odd, so width and height swap.
        const bool odd = ((turns % 4) + 4) % 4 % 2 == 1;
        EXPECT_EQ(widget(10)->size(), odd ? QSizeF(20, 100) : QSizeF(100, 20)) << turns;
        const QImage img = window->grabWindow();
        // Turns are clockwise and the box starts at (10, 10). The red end goes from the left to
        // the top after one turn, to the right after two and to the bottom after three, each
        // sample lying 3 px inside that end.
        const int t = ((turns % 4) + 4) % 4;
        // Where the content's red (left) end went.
        const QPoint redEnd = t == 0   ? QPoint(13, 20)
                              : t == 1 ? QPoint(20, 13)
                              : t == 2 ? QPoint(107, 20)
                                       : QPoint(20, 107);
        EXPECT_GT(at(img, redEnd.x(), redEnd.y()).red(), 200) << turns;
        if (turns == 1) shot("display", "rotated_box");
    }
}

}  // namespace
