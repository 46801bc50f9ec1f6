// Themes: the colors, text styles, shapes and per-component defaults that the Material widget set uses when
// a control does not say otherwise. The Python side sends a theme as one map (a page's or a control's
// "theme" / "dark_theme"); parseTheme turns it into a complete Theme over a base theme:
//
//   {"color_scheme_seed": "green"}                              -> scheme derived from green
//   {"color_scheme_seed": "green", "color_scheme": {"primary": "red"}}  -> red primary, the rest from green
//   {"page_transitions": {"macos": "none"}}                     -> no view transitions on macOS
//   {"appbar_theme": {"bgcolor": "primary,0.5"}}                -> the base scheme's primary at half opacity
//
// Component themes are tables of typed fields (ComponentTheme); a field that the map does not give keeps
// the base theme's value, and an unset field means the widget's Material 3 default (material_defaults.h).
#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QSizeF>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "protocol/value.h"
#include "values/animation.h"
#include "values/border.h"
#include "values/color.h"
#include "values/color_scheme.h"
#include "values/decoration.h"
#include "values/geometry.h"
#include "values/icon_data.h"
#include "values/image_source.h"
#include "values/mouse_cursor.h"
#include "values/shadow.h"
#include "values/text_style.h"
#include "values/widget_state.h"

namespace korvel {

class Control;

enum class ThemeMode { System, Light, Dark };
enum class VisualDensity { AdaptivePlatformDensity, Comfortable, Compact, Standard };
enum class PageTransition { FadeUpwards, OpenUpwards, Cupertino, Zoom, None, Predictive, FadeForwards };

// "system", "light", "dark" (exact); anything else none.
std::optional<ThemeMode> parseThemeMode(const Value& value);
// "dark", "light" (exact); anything else the default.
std::optional<Brightness> parseBrightness(const Value& value, std::optional<Brightness> def = std::nullopt);
// "adaptivePlatformDensity", "comfortable", "compact", "standard" (any case); anything else the default.
std::optional<VisualDensity> parseVisualDensity(const Value& value, std::optional<VisualDensity> def = std::nullopt);
// The density's offset in logical pixels per step (0 standard, -1 comfortable, -2 compact; the platform's
// density on the desktop is compact).
double visualDensityOffset(VisualDensity density);
// "fadeupwards", "openupwards", "cupertino", "zoom", "none", "predictive", "fadeforwards" (any case).
std::optional<PageTransition> parsePageTransition(const Value& value);

struct PageTransitions {
    PageTransition android = PageTransition::Zoom;
    PageTransition ios = PageTransition::Cupertino;
    PageTransition linux = PageTransition::Zoom;
    PageTransition macos = PageTransition::Cupertino;
    PageTransition windows = PageTransition::Zoom;
    // The transition of the platform this client runs on.
    PageTransition current() const;
    bool operator==(const PageTransitions&) const = default;
};

// Status and navigation bar appearance (mobile platforms; nothing visible on the desktop).
struct SystemOverlayStyle {
    std::optional<QColor> statusBarColor, systemNavigationBarColor, systemNavigationBarDividerColor;
    std::optional<bool> enforceSystemStatusBarContrast, enforceSystemNavigationBarContrast;
    Brightness statusBarBrightness = Brightness::Light;
    Brightness statusBarIconBrightness = Brightness::Dark;
    Brightness systemNavigationBarIconBrightness = Brightness::Dark;
    bool operator==(const SystemOverlayStyle&) const = default;
};

// The value of one component-theme field.
//   int: the member of an enumeration (cast to the field's enum type);
//   Value: a value whose reader belongs to a control family (button and menu styles, tab indicators,
//   dismiss directions), kept as sent.
using ThemeFieldValue =
    std::variant<QColor, WidgetStateValue<QColor>, double, WidgetStateValue<double>, bool, WidgetStateValue<bool>,
                 QMarginsF, OutlinedShape, WidgetStateValue<OutlinedShape>, NotchedShape, BorderSide,
                 WidgetStateValue<BorderSide>, BorderRadius, Alignment, QPointF, BoxConstraints, BoxDecoration,
                 std::vector<BoxShadow>, QSizeF, WidgetStateValue<QSizeF>, Micros, WidgetStateValue<MouseCursor>,
                 TextStyle, WidgetStateValue<TextStyle>, IconData, WidgetStateValue<IconData>, AnimationStyle, int,
                 Value>;

// X(enumerator, "theme key", parse function name)
#define KORVEL_COMPONENT_THEMES(X)                                                          \
    X(AppBar, "appbar_theme", parseAppBarTheme)                                             \
    X(Badge, "badge_theme", parseBadgeTheme)                                                \
    X(Banner, "banner_theme", parseBannerTheme)                                             \
    X(BottomAppBar, "bottom_app_bar_theme", parseBottomAppBarTheme)                         \
    X(BottomSheet, "bottom_sheet_theme", parseBottomSheetTheme)                             \
    X(Button, "button_theme", parseButtonTheme)                                             \
    X(OutlinedButton, "outlined_button_theme", parseOutlinedButtonTheme)                    \
    X(TextButton, "text_button_theme", parseTextButtonTheme)                                \
    X(FilledButton, "filled_button_theme", parseFilledButtonTheme)                          \
    X(IconButton, "icon_button_theme", parseIconButtonTheme)                                \
    X(SegmentedButton, "segmented_button_theme", parseSegmentedButtonTheme)                 \
    X(Card, "card_theme", parseCardTheme)                                                   \
    X(Checkbox, "checkbox_theme", parseCheckboxTheme)                                       \
    X(Chip, "chip_theme", parseChipTheme)                                                   \
    X(DataTable, "data_table_theme", parseDataTableTheme)                                   \
    X(DatePicker, "date_picker_theme", parseDatePickerTheme)                                \
    X(Dialog, "dialog_theme", parseDialogTheme)                                             \
    X(Divider, "divider_theme", parseDividerTheme)                                          \
    X(Dropdown, "dropdown_theme", parseDropdownTheme)                                       \
    X(ExpansionTile, "expansion_tile_theme", parseExpansionTileTheme)                       \
    X(FloatingActionButton, "floating_action_button_theme", parseFloatingActionButtonTheme) \
    X(Icon, "icon_theme", parseIconTheme)                                                   \
    X(ListTile, "list_tile_theme", parseListTileTheme)                                      \
    X(NavigationBar, "navigation_bar_theme", parseNavigationBarTheme)                       \
    X(NavigationDrawer, "navigation_drawer_theme", parseNavigationDrawerTheme)              \
    X(NavigationRail, "navigation_rail_theme", parseNavigationRailTheme)                    \
    X(PopupMenu, "popup_menu_theme", parsePopupMenuTheme)                                   \
    X(ProgressIndicator, "progress_indicator_theme", parseProgressIndicatorTheme)           \
    X(Radio, "radio_theme", parseRadioTheme)                                                \
    X(Scrollbar, "scrollbar_theme", parseScrollbarTheme)                                    \
    X(SearchBar, "search_bar_theme", parseSearchBarTheme)                                   \
    X(SearchView, "search_view_theme", parseSearchViewTheme)                                \
    X(Slider, "slider_theme", parseSliderTheme)                                             \
    X(SnackBar, "snackbar_theme", parseSnackBarTheme)                                       \
    X(Switch, "switch_theme", parseSwitchTheme)                                             \
    X(TabBar, "tab_bar_theme", parseTabBarTheme)                                            \
    X(TimePicker, "time_picker_theme", parseTimePickerTheme)                                \
    X(Tooltip, "tooltip_theme", parseTooltipTheme)

enum class Component {
#define KORVEL_COMPONENT_ENUM(name, key, parser) name,
    KORVEL_COMPONENT_THEMES(KORVEL_COMPONENT_ENUM)
#undef KORVEL_COMPONENT_ENUM
};
inline constexpr std::size_t kComponentCount = 38;

std::string_view componentKey(Component c);
// The field names a component theme reads, in table order.
std::vector<std::string_view> componentFieldNames(Component c);

// The fields a component theme sets, in the order they were first set.
class ComponentTheme {
public:
    const ThemeFieldValue* find(std::string_view field) const;
    template <class T>
    const T* get(std::string_view field) const {
        const ThemeFieldValue* v = find(field);
        return v ? std::get_if<T>(v) : nullptr;
    }
    template <class E>
    std::optional<E> enumValue(std::string_view field) const {
        const int* v = get<int>(field);
        return v ? std::optional<E>(E(*v)) : std::nullopt;
    }
    void set(std::string_view field, ThemeFieldValue value);
    bool empty() const { return fields_.empty(); }
    std::size_t size() const { return fields_.size(); }
    bool operator==(const ComponentTheme&) const = default;

private:
    std::vector<std::pair<std::string, ThemeFieldValue>> fields_;
};

// The iOS-style theme, derived from a material theme.
struct CupertinoTheme {
    Brightness brightness = Brightness::Light;
    QColor primaryColor, primaryContrastingColor, scaffoldBackgroundColor, barBackgroundColor;
    TextStyle navTitleTextStyle;
    bool applyThemeToAll = true;  // also to iOS-style widgets that set their own colors
    bool operator==(const CupertinoTheme&) const = default;
};

struct Theme : ColorRoleSource {
    Brightness brightness = Brightness::Light;
    bool useMaterial3 = true;
    std::optional<QString> fontFamily;  // none: the platform default
    ColorScheme colorScheme;
    std::array<TextStyle, 15> textTheme;         // TextThemeStyle order
    std::array<TextStyle, 15> primaryTextTheme;  // for text on primary
    VisualDensity visualDensity = VisualDensity::AdaptivePlatformDensity;
    PageTransitions pageTransitions;
    // The "system_overlay_style" extension; none when the theme map did not give one.
    std::optional<SystemOverlayStyle> systemOverlayStyle;

    QColor splashColor, highlightColor, hoverColor, focusColor, unselectedControlColor, disabledColor, canvasColor,
        scaffoldBgcolor, cardBgcolor, dividerColor, hintColor, secondaryHeaderColor, shadowColor;

    std::array<ComponentTheme, kComponentCount> components;
    // The iOS-style theme matching this one, for iOS-style widgets inside material pages.
    CupertinoTheme cupertinoOverride;

    const ComponentTheme& component(Component c) const { return components[std::size_t(c)]; }
    const TextStyle& textStyle(TextThemeStyle s) const { return textTheme[std::size_t(s)]; }

    // The default theme of a brightness: a scheme from the seed (Material blue when none), the font family
    // and the design generation.
    static Theme fromSeed(QColor seed, Brightness brightness, std::optional<QString> fontFamily = std::nullopt,
                          bool useMaterial3 = true);

    // ColorRoleSource: the scheme's role by color-text name ("onprimary"; "onbackground" is on-surface).
    std::optional<QColor> schemeColor(std::string_view role) const override;

    bool operator==(const Theme& o) const;
};

// The full material theme for a theme map (or nil) and a brightness, over parentTheme when one is given.
// Throws ValueError when a component key holds something other than a map or a field has the wrong form.
Theme parseTheme(const Value& value, const AssetContext& assets, Brightness brightness,
                 const Theme* parentTheme = nullptr);
// The iOS-style theme for the same map.
CupertinoTheme parseCupertinoTheme(const Value& value, const AssetContext& assets, Brightness brightness);
// The iOS-style theme derived from a material theme.
CupertinoTheme deriveCupertinoTheme(const Theme& theme);

// A component theme over the base theme's: none for nil; fields given replace the base's.
std::optional<ComponentTheme> parseComponentTheme(Component component, const Value& value, const Theme& base,
                                                  const AssetContext& assets);

#define KORVEL_COMPONENT_PARSER(name, key, parser)                                     \
    inline std::optional<ComponentTheme> parser(const Value& value, const Theme& base, \
                                                const AssetContext& assets = {}) {     \
        return parseComponentTheme(Component::name, value, base, assets);              \
    }
KORVEL_COMPONENT_THEMES(KORVEL_COMPONENT_PARSER)
#undef KORVEL_COMPONENT_PARSER

// Control getters: "theme_mode", a brightness under key, "visual_density".
std::optional<ThemeMode> getThemeMode(const Control& control);
std::optional<Brightness> getBrightness(const Control& control, std::string_view key,
                                        std::optional<Brightness> def = std::nullopt);
std::optional<VisualDensity> getVisualDensity(const Control& control, std::optional<VisualDensity> def = std::nullopt);
Theme getTheme(const Control& control, std::string_view key, const AssetContext& assets, Brightness brightness,
               const Theme* parentTheme = nullptr);
CupertinoTheme getCupertinoTheme(const Control& control, std::string_view key, const AssetContext& assets,
                                 Brightness brightness);

}  // namespace korvel
