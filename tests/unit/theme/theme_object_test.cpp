// The theme as seen from QML: properties by name through the meta-object, change notification, type scale
// and state layers.
#include "values/theme_object.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QMetaProperty>

#include "gui_application.h"

namespace korvel {
namespace {

TEST(ThemeObject, ExposesRolesTypeScaleAndShapes) {
    const Theme theme = parseTheme(map({{"color_scheme_seed", "green"}}), {}, Brightness::Dark);
    ThemeObject object(theme);
    const QMetaObject* meta = object.metaObject();
    for (int i = 0; i < kColorRoleCount; ++i) {
        const ColorRole role = ColorRole(i);
        // The key is a string view, which need not end in a zero byte, so its length is passed
        // along.
        const QString key = QString::fromUtf8(colorRoleKey(role).data(), qsizetype(colorRoleKey(role).size()));
        EXPECT_EQ(object.role(key), theme.colorScheme.role(role)) << key.toStdString();
    }
    // Properties carry the camelCase names of the roles, while role() above takes the snake_case
    // keys.
    EXPECT_EQ(object.property("onPrimaryContainer").value<QColor>(), theme.colorScheme.onPrimaryContainer);
    EXPECT_EQ(object.property("surfaceContainerHighest").value<QColor>(), theme.colorScheme.surfaceContainerHighest);
    EXPECT_TRUE(object.property("dark").toBool());
    EXPECT_EQ(object.property("bodyLarge").value<QFont>().pixelSize(), 16);
    EXPECT_EQ(object.property("displayLarge").value<QFont>().pixelSize(), 57);
    EXPECT_EQ(object.property("shapeExtraLarge").toReal(), 28.0);
    EXPECT_EQ(object.property("elevationLevels").toList().size(), 6);
    // indexOfProperty finds declared properties only; a dynamic one, which QML bindings could not
    // follow, would give -1.
    EXPECT_GE(meta->indexOfProperty("surfaceTint"), 0);
    const QVariantMap title = object.textStyle("titleMedium");
    EXPECT_EQ(title.value("lineHeight").toReal(), 24.0);
    EXPECT_EQ(title.value("color").value<QColor>(), theme.colorScheme.onSurface);
    // Unknown names do not fail: a text style comes back as an empty map, and a role as an invalid
    // color.
    EXPECT_TRUE(object.textStyle("title").isEmpty());
    EXPECT_FALSE(object.role("onprimary").isValid());
}

// A font that leaves its family unset takes the family of the control it is given to (Qt Quick Controls take
// it from the platform's theme), so the type scale always names one: the theme's, else the application's.
TEST(ThemeObject, TypeScaleAlwaysNamesItsFamily) {
    ensureGuiApplication();
    QGuiApplication::setFont(QFont(QStringLiteral("Roboto")));
    ThemeObject plain(parseTheme(Value(), {}, Brightness::Light));
    ThemeObject slab(parseTheme(map({{"font_family", "Roboto Slab"}}), {}, Brightness::Light));
    const QString application = QStringLiteral("Roboto");
    for (const char* style : {"labelLarge", "bodyMedium", "titleSmall"}) {
        const QFont a = plain.property(style).value<QFont>();
        EXPECT_TRUE(a.resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved)) << style;
        EXPECT_EQ(a.family(), application) << style;
        EXPECT_EQ(slab.property(style).value<QFont>().family(), QStringLiteral("Roboto Slab")) << style;
    }
    EXPECT_EQ(plain.fontFamily(), application);
    EXPECT_FALSE(plain.fontFamily().isEmpty());
    EXPECT_EQ(slab.fontFamily(), QStringLiteral("Roboto Slab"));
}

TEST(ThemeObject, NotifiesOnlyRealChangesByGroup) {
    ThemeObject object;
    // One counter for each signal, so a change in one group can be told from needless
    // notifications of the others.
    int colors = 0, fonts = 0, mode = 0;
    QObject::connect(&object, &ThemeObject::colorsChanged, [&] { ++colors; });
    QObject::connect(&object, &ThemeObject::fontsChanged, [&] { ++fonts; });
    QObject::connect(&object, &ThemeObject::changed, [&] { ++mode; });
    // Setting a theme equal to the current one must emit nothing, or every binding would be
    // evaluated again for no reason.
    object.setTheme(object.theme());
    EXPECT_EQ(colors + fonts + mode, 0);
    // A new primary color changes the colors and nothing else: font and metric bindings stay as they are.
    Theme red = object.theme();
    red.colorScheme.primary = QColor::fromRgba(0xfff44336);
    object.setTheme(red);
    EXPECT_EQ(colors, 1);
    EXPECT_EQ(fonts, 0);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(object.property("primary").value<QColor>(), QColor::fromRgba(0xfff44336));
    // Derived colors follow the same group.
    EXPECT_NEAR(object.property("disabledContentColor").value<QColor>().alphaF(), 0.38, 0.01);
    // Only the brightness field differs from the current theme; the color scheme stays the same,
    // so this isolates the changed signal.
    Theme dark = red;
    dark.brightness = Brightness::Dark;
    object.setTheme(dark);
    EXPECT_EQ(mode, 1);
    EXPECT_TRUE(object.property("dark").toBool());
}

TEST(ThemeObject, StateLayers) {
    ThemeObject object;
    const QColor white(Qt::white), black(Qt::black);
    const QColor hovered = object.stateLayer(white, black, "hovered");
    // The content color is laid over the container at the opacity of the state: black at 0.08 over
    // white leaves 1 - 0.08 = 0.92, and pressed at 0.10 leaves 0.90.
    EXPECT_NEAR(hovered.redF(), 0.92, 0.01);
    EXPECT_NEAR(object.stateLayer(white, black, "pressed").redF(), 0.90, 0.01);
    // A state without a layer gives the container back unchanged.
    EXPECT_EQ(object.stateLayer(white, black, "idle"), white);
    // Over no container: the content color at the layer's opacity.
    EXPECT_NEAR(object.stateLayer(QColor(), black, "dragged").alphaF(), 0.16, 0.01);
}

}  // namespace
}  // namespace korvel
