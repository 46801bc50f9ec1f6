// Render tests of the Korvel.Style components: geometry and sampled colors of the gallery, in the
// light and dark baseline themes, grabbed from a real window (Mesa OpenGL under Xvfb).
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <cmath>

#include "render/style/gallery_window.h"

namespace {

// Creates the directory on first use; mkpath also succeeds when it already exists. Its result is
// dropped, so a directory that cannot be made costs the PNGs but fails no test. KORVEL_BINARY_DIR
// has to be a string literal, since it is joined to the path at compile time.
QString outputDir() {
    const QString dir = QStringLiteral(KORVEL_BINARY_DIR "/render-output/style");
    QDir().mkpath(dir);
    return dir;
}

// One loaded gallery page. It owns the view, while `theme` is only borrowed from the view's root
// object and is valid no longer than that. `image` is a snapshot taken in load(): pixel() maps
// through the item's present geometry but reads the old picture, so sample before moving or
// resizing anything.
struct Page {
    std::unique_ptr<QQuickView> view;
    QImage image;
    QObject* theme = nullptr;

    // Searches the whole object tree by objectName. A missing item is recorded as a failure but
    // null is still returned, because a fatal ASSERT cannot be used in a function that returns a
    // value; callers that go on to use the pointer check it themselves.
    QQuickItem* item(const char* name) const {
        auto* found = view->rootObject()->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The window pixel at a point of `item`, in device-independent pixels.
    QColor pixel(QQuickItem* it, QPointF at) const {
        // Item coordinates become scene coordinates, then image pixels. Flooring picks the pixel
        // that contains the point: at a ratio of 1, a scene y of 55.5 reads row 55. Points outside
        // the item, such as y = -1, are fine as long as they fall inside the window.
        const QPointF p = it->mapToScene(at) * image.devicePixelRatio();
        return image.pixelColor(QPoint(int(std::floor(p.x())), int(std::floor(p.y()))));
    }
    // Looks the role up by name at run time. A misspelt role gives an invalid QColor, whose
    // channels read as black, so the mistake shows up as a color mismatch and not as a lookup
    // error.
    QColor color(const char* role) const { return theme->property(role).value<QColor>(); }
};

// On failure the returned page has a null view, no image and no theme, so each test must assert
// `page.view` before using anything else.
Page load(const QString& name, bool dark) {
    Page page;
    QString error;
    page.view = korvel::test::makeGalleryView(name, dark, &error);
    EXPECT_NE(page.view, nullptr) << qPrintable(error);
    if (!page.view) return page;
    page.image = korvel::test::grabView(*page.view);
    page.theme = page.view->rootObject()->property("theme").value<QObject*>();
    page.image.save(QStringLiteral("%1/%2-%3.png").arg(outputDir(), name.toLower(), dark ? "dark" : "light"));
    return page;
}

// The largest difference in a single channel, with alpha ignored: (10, 20, 30) against (12, 20,
// 25) gives 5. A tolerance therefore bounds each channel separately.
int distance(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// A macro, so that a failure is reported at the line of the test. The arguments are evaluated
// again for the failure message, so they must have no side effects.
#define EXPECT_COLOR_NEAR(actual, expected, tolerance)     \
    EXPECT_LE(distance((actual), (expected)), (tolerance)) \
        << "actual " << qPrintable((actual).name()) << " expected " << qPrintable((expected).name())

// Source-over of `top` at `alpha` on `bottom`.
QColor over(QColor top, double alpha, QColor bottom) {
    // Works per channel and yields an opaque color: 0 at 0.12 over 255 is 255 * 0.88 = 224.4,
    // rounded to 224.
    auto mix = [&](int t, int b) { return int(std::lround(t * alpha + b * (1 - alpha))); };
    return QColor(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()), mix(top.blue(), bottom.blue()));
}

// The parameter is the `dark` flag handed to load().
class StyleGallery : public ::testing::TestWithParam<bool> {};

TEST_P(StyleGallery, ComponentSizesFollowMaterial3) {
    Page page = load(QStringLiteral("Gallery"), GetParam());
    ASSERT_TRUE(page.view);
    struct Case {
        const char* name;
        qreal width;  // 0: not checked
        qreal height;
    } cases[] = {
        {"elevatedButton", 0, 40},   {"filledButton", 0, 40}, {"tonalButton", 0, 40}, {"outlinedButton", 0, 40},
        {"textButton", 0, 40},       {"iconButton", 40, 40},  {"fab", 56, 56},        {"chip", 0, 32},
        {"navBarItem", 0, 80},       {"badgeDot", 6, 6},      {"badge", 16, 16},      {"circular", 48, 48},
        {"cupertinoSwitch", 51, 31},
    };
    for (const auto& c : cases) {
        QQuickItem* it = page.item(c.name);
        // item() has already reported a missing name; this stops the test before the null pointer
        // is used.
        ASSERT_NE(it, nullptr);
        if (c.width > 0) {
            EXPECT_DOUBLE_EQ(it->width(), c.width) << c.name;
        }
        EXPECT_DOUBLE_EQ(it->height(), c.height) << c.name;
    }
    // The switch track is 52 x 32; a text field's container is 56 tall, its supporting text below it.
    auto* track = page.item("switchOn")->findChild<QQuickItem*>(QStringLiteral("track"));
    ASSERT_NE(track, nullptr);
    EXPECT_DOUBLE_EQ(track->width(), 52);
    EXPECT_DOUBLE_EQ(track->height(), 32);
    for (const char* name : {"filledField", "outlinedField"}) {
        // The background is the container alone, without the supporting text, so it stays 56 tall
        // even where the whole field is taller.
        auto* background = page.item(name)->property("background").value<QQuickItem*>();
        ASSERT_NE(background, nullptr);
        EXPECT_DOUBLE_EQ(background->height(), 56) << name;
    }
    EXPECT_GT(page.item("filledField")->height(), 56);  // helper text line
    EXPECT_DOUBLE_EQ(page.item("outlinedField")->height(), 56);
}

TEST_P(StyleGallery, ColorsComeFromTheTheme) {
    Page page = load(QStringLiteral("Gallery"), GetParam());
    ASSERT_TRUE(page.view);
    const QColor surface = page.color("surface");
    EXPECT_COLOR_NEAR(page.pixel(page.view->rootObject(), {4, 4}), surface, 1);

    // Filled button: primary container, label in onPrimary.
    QQuickItem* filled = page.item("filledButton");
    // Halfway down a 40 tall button the rounded ends do not cut in, and 8 from the left is still
    // clear of the label.
    EXPECT_COLOR_NEAR(page.pixel(filled, {8, 20}), page.color("primary"), 2);
    auto* label = filled->findChild<QQuickItem*>(QStringLiteral("label"));
    ASSERT_NE(label, nullptr);
    // The label's rectangle is brought into the button's coordinates, because the samples below
    // are taken relative to the button.
    const QRectF labelRect = label->mapRectToItem(filled, label->boundingRect());
    int onPrimaryPixels = 0;
    // Glyph edges are blended with the container, so no single point is sure to be pure onPrimary.
    // The loop samples pixel centres over the whole label and counts the close matches.
    for (int x = int(labelRect.left()); x < int(labelRect.right()); ++x)
        for (int y = int(labelRect.top()); y < int(labelRect.bottom()); ++y)
            onPrimaryPixels += distance(page.pixel(filled, {x + 0.5, y + 0.5}), page.color("onPrimary")) <= 24;
    EXPECT_GT(onPrimaryPixels, 10) << "label pixels in onPrimary";

    // Tonal and elevated containers.
    EXPECT_COLOR_NEAR(page.pixel(page.item("tonalButton"), {8, 20}), page.color("secondaryContainer"), 2);
    EXPECT_COLOR_NEAR(page.pixel(page.item("elevatedButton"), {8, 20}), page.color("surfaceContainerLow"), 2);
    // Outlined: a 1 dp outline, transparent inside.
    QQuickItem* outlined = page.item("outlinedButton");
    // Half a unit down lies within the 1 dp outline, at the middle of the top edge, away from the
    // corners.
    EXPECT_COLOR_NEAR(page.pixel(outlined, {outlined->width() / 2, 0.5}), page.color("outline"), 3);
    EXPECT_COLOR_NEAR(page.pixel(outlined, {12, 20}), surface, 2);

    // Disabled filled button: onSurface at 12% over the surface.
    EXPECT_COLOR_NEAR(page.pixel(page.item("disabledFilledButton"), {8, 20}),
                      over(page.color("onSurface"), 0.12, surface), 3);

    // FAB in primaryContainer, switch on in primary with an onPrimary thumb, filled text field
    // container in surfaceContainerHighest, the checked checkbox in primary.
    EXPECT_COLOR_NEAR(page.pixel(page.item("fab"), {6, 28}), page.color("primaryContainer"), 2);
    QQuickItem* track = page.item("switchOn")->findChild<QQuickItem*>(QStringLiteral("track"));
    EXPECT_COLOR_NEAR(page.pixel(track, {6, 16}), page.color("primary"), 2);
    // With the switch on, the thumb sits at the right of the 52 wide track, so x = 36 hits the
    // thumb and x = 6 the bare track.
    EXPECT_COLOR_NEAR(page.pixel(track, {36, 16}), page.color("onPrimary"), 2);
    QQuickItem* trackOff = page.item("switchOff")->findChild<QQuickItem*>(QStringLiteral("track"));
    EXPECT_COLOR_NEAR(page.pixel(trackOff, {1, 16}), page.color("outline"), 3);
    // With the switch off, the thumb is at the left, which leaves x = 40 on bare track; x = 1
    // above is on the track's border.
    EXPECT_COLOR_NEAR(page.pixel(trackOff, {40, 16}), page.color("surfaceContainerHighest"), 2);
    EXPECT_COLOR_NEAR(page.pixel(page.item("filledField"), {8, 8}), page.color("surfaceContainerHighest"), 2);
    // y = 55.5 falls in the last row of the 56 tall container, where the field's bottom line is
    // drawn.
    EXPECT_COLOR_NEAR(page.pixel(page.item("filledField"), {100, 55.5}), page.color("onSurfaceVariant"), 3);
    EXPECT_COLOR_NEAR(page.pixel(page.item("checkbox"), {20, 16}), page.color("primary"), 2);
    EXPECT_COLOR_NEAR(page.pixel(page.item("badge"), {8, 2}), page.color("error"), 3);
    EXPECT_COLOR_NEAR(page.pixel(page.item("snackbar"), {4, 4}), page.color("inverseSurface"), 2);
    EXPECT_COLOR_NEAR(page.pixel(page.item("progress"), {4, 2}), page.color("primary"), 2);
    // x = 350 is past the filled part of the bar, so it shows the track; x = 4 is within the
    // filled part.
    EXPECT_COLOR_NEAR(page.pixel(page.item("progress"), {350, 2}), page.color("surfaceContainerHighest"), 2);
}

TEST_P(StyleGallery, ElevatedSurfacesCastAShadowBelow) {
    Page page = load(QStringLiteral("Gallery"), GetParam());
    ASSERT_TRUE(page.view);
    const QColor surface = page.color("surface");
    // A plain channel sum from 0 to 765; only the order of two sums matters here.
    auto lightness = [](QColor c) { return c.red() + c.green() + c.blue(); };
    for (const char* name : {"elevatedCard", "fab", "elevatedButton"}) {
        QQuickItem* it = page.item(name);
        ASSERT_NE(it, nullptr);
        const QColor above = page.pixel(it, {it->width() / 2, -1});
        const QColor below = page.pixel(it, {it->width() / 2, it->height() + 1});
        EXPECT_LT(lightness(below), lightness(above))
            << name << " below " << qPrintable(below.name()) << " above " << qPrintable(above.name());
        EXPECT_LT(lightness(below), lightness(surface)) << name;
        // Far from the surface there is no shadow.
        EXPECT_COLOR_NEAR(page.pixel(it, {it->width() / 2, it->height() + 30}), surface, 1);
    }
    // The filled button (elevation 0) casts none.
    QQuickItem* filled = page.item("filledButton");
    EXPECT_COLOR_NEAR(page.pixel(filled, {filled->width() / 2, filled->height() + 1.5}), surface, 1);
}

TEST_P(StyleGallery, ShadowCoversItsSurfaceGrownByTheMargin) {
    Page page = load(QStringLiteral("Gallery"), GetParam());
    ASSERT_TRUE(page.view);
    QQuickItem* fab = page.item("fab");
    ASSERT_NE(fab, nullptr);
    auto* surface = fab->property("background").value<QQuickItem*>();
    ASSERT_NE(surface, nullptr);
    // The shadow is recognised among the background's direct children by having both a `margin`
    // and an `elevation` property; if several matched, the last would be taken.
    QQuickItem* shadow = nullptr;
    for (QQuickItem* child : surface->childItems())
        if (child->property("margin").isValid() && child->property("elevation").isValid()) shadow = child;
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(shadow->property("color").value<QColor>(), page.color("shadow"));  // the theme's, unless set
    // Covers the surface grown by the margin on every side, after the surface is resized too.
    fab->setSize({fab->width() + 40, fab->height() + 10});
    // Lets pending events run before the geometry is read.
    QCoreApplication::processEvents();
    const double m = shadow->property("margin").toDouble();
    // With a margin of 0 the two checks below would hold for a shadow no larger than its surface.
    EXPECT_GT(m, 0);
    // The position is relative to the surface, its parent item, so growing by m on each side means
    // starting at (-m, -m) and adding 2m to both dimensions.
    EXPECT_EQ(shadow->position(), QPointF(-m, -m));
    EXPECT_EQ(shadow->size(), surface->size() + QSizeF(2 * m, 2 * m));
    // No elevation, no shadow.
    shadow->setProperty("elevation", 0);
    EXPECT_FALSE(shadow->isVisible());
}

TEST_P(StyleGallery, PopupsDrawOverAScrim) {
    Page page = load(QStringLiteral("Popups"), GetParam());
    ASSERT_TRUE(page.view);
    const QColor surface = page.color("surface");
    // The expected backdrop is the scrim at 32% over the surface: with a black scrim, a channel of
    // 250 becomes 170.
    const QColor scrimmed = over(page.color("scrim"), 0.32, surface);

    auto* root = page.view->rootObject();
    EXPECT_COLOR_NEAR(page.pixel(root, {800, 680}), scrimmed, 3);
    // Popups are QObjects but not QQuickItems, so Page::item() would not find them. Their
    // `background` is an item, and that is what gets measured and sampled.
    auto* dialog = root->findChild<QObject*>(QStringLiteral("dialog"));
    ASSERT_NE(dialog, nullptr);
    auto* dialogBackground = dialog->property("background").value<QQuickItem*>();
    ASSERT_NE(dialogBackground, nullptr);
    EXPECT_DOUBLE_EQ(dialogBackground->property("radius").toReal(), 28);
    // (30, 30) is inside the container, past the 28 radius of its corner.
    EXPECT_COLOR_NEAR(page.pixel(dialogBackground, {30, 30}), page.color("surfaceContainerHigh"), 2);

    auto* menu = root->findChild<QObject*>(QStringLiteral("menu"));
    ASSERT_NE(menu, nullptr);
    auto* menuBackground = menu->property("background").value<QQuickItem*>();
    ASSERT_NE(menuBackground, nullptr);
    EXPECT_COLOR_NEAR(page.pixel(menuBackground, {4, 4}), page.color("surfaceContainer"), 2);
    // Padding of 8 above and below three entries of 48 makes 160.
    EXPECT_DOUBLE_EQ(menuBackground->height(), 8 + 3 * 48 + 8);

    auto* tooltip = root->findChild<QObject*>(QStringLiteral("tooltip"));
    ASSERT_NE(tooltip, nullptr);
    auto* tooltipBackground = tooltip->property("background").value<QQuickItem*>();
    ASSERT_NE(tooltipBackground, nullptr);
    EXPECT_COLOR_NEAR(page.pixel(tooltipBackground, {3, 3}), page.color("inverseSurface"), 2);
}

// Every StyleGallery test runs twice, and the name generator ends the test names in Light or Dark
// instead of an index.
INSTANTIATE_TEST_SUITE_P(LightAndDark, StyleGallery, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

}  // namespace

// The application object lives in main(), so that it goes away before static destruction.
int main(int argc, char** argv) {
    // Must exist before a test creates a window. Qt takes its own options out of argv first, and
    // GoogleTest then parses what is left.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
