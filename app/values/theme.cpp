/*
 * Builds a Theme from a seed color or a parent theme and lays a sent map over it. parseTheme
 * settles a base, copies it and applies the map's parts to the copy, while color roles resolve
 * against the untouched base. Component maps are driven by a table of field lists: a field has a
 * kind, whose form acceptsForm checks and whose content readField parses. In the scheme, the text
 * themes, the single colors and the component fields, a value of the wrong form throws ValueError
 * with its key, while one the parser gives up on leaves the base's setting. The iOS-style theme is
 * derived last, from the finished result.
 */
#include "values/theme.h"

#include <QtGlobal>
#include <sstream>
#include <unordered_map>

#include "protocol/qt_text.h"
#include "session/control.h"
#include "values/enums.h"
#include "values/material_defaults.h"
#include "values/numbers.h"
#include "values/parse_support.h"

namespace korvel {

namespace {

// --- Small enumerations ---------------------------------------------------------------------------------

constexpr std::array<std::pair<std::string_view, VisualDensity>, 4> kVisualDensities{{
    {"adaptivePlatformDensity", VisualDensity::AdaptivePlatformDensity},
    {"comfortable", VisualDensity::Comfortable},
    {"compact", VisualDensity::Compact},
    {"standard", VisualDensity::Standard},
}};

constexpr std::array<std::pair<std::string_view, PageTransition>, 7> kPageTransitions{{
    {"fadeupwards", PageTransition::FadeUpwards},
    {"openupwards", PageTransition::OpenUpwards},
    {"cupertino", PageTransition::Cupertino},
    {"zoom", PageTransition::Zoom},
    {"none", PageTransition::None},
    {"predictive", PageTransition::Predictive},
    {"fadeforwards", PageTransition::FadeForwards},
}};

// --- Component field tables -----------------------------------------------------------------------------

enum class Kind {
    Color,
    StateColor,
    Number,
    StateNumber,
    Bool,
    StateBool,
    Insets,
    Shape,
    StateShape,
    NotchedShape,
    BorderSide,
    StateBorderSide,
    BorderRadius,
    Radius,
    Alignment,
    Offset,
    Constraints,
    Decoration,
    Shadows,
    Size,
    StateSize,
    Duration,
    StateCursor,
    TextStyle,
    StateTextStyle,
    Icon,
    StateIcon,
    AnimationStyle,
    // Stored as the enumerator's int; FieldSpec::readEnum has to be set for this kind.
    Enum,
    // Neither checked nor parsed: whoever uses the field has to read the Value.
    Raw,
};

using EnumReader = std::optional<int> (*)(const Value&);

// Flattens an enum to int so that one function pointer type, EnumReader, covers them all. The enum
// type is lost on the way: whoever reads the field has to cast back to the enum its reader in
// enumReaders was made for.
template <class E>
std::optional<int> readEnum(const Value& v) {
    const auto e = parseEnum<E>(v);
    return e ? std::optional<int>(int(*e)) : std::nullopt;
}

std::optional<int> readVisualDensity(const Value& v) {
    const auto d = parseVisualDensity(v);
    return d ? std::optional<int>(int(*d)) : std::nullopt;
}

std::optional<int> readBrightness(const Value& v) {
    const auto b = parseBrightness(v);
    return b ? std::optional<int>(int(*b)) : std::nullopt;
}

// One parsed word of a field list. The name is owned here, and componentFieldNames hands out views
// into it, so the table holding these must not change once built.
struct FieldSpec {
    std::string name;
    Kind kind;
    // Set for Kind::Enum alone; readField calls it without a null check.
    EnumReader readEnum = nullptr;
};

// Field lists in a compact form: "name:kind" separated by blanks. Kinds: c color, sc state color, n number,
// sn state number, b bool, sb state bool, i insets, sh shape, ssh state shape, nsh notched shape, bs border
// side, sbs state border side, br border radius, r radius, al alignment, off offset, bc constraints, dec
// decoration, shd shadows, sz size, ssz state size, d duration, cur state mouse cursor, ts text style, sts
// state text style, ic icon, sic state icon, as animation style, raw kept as sent, and e/<enum> for the
// enumerations.
struct ComponentSpec {
    Component component;
    // Key of the component's map within a theme map, and the first part of the path in error
    // messages.
    std::string_view key;
    // Must not be null, since fieldTable makes a std::string of it.
    const char* fields;
};

// These button themes carry a single field, the whole style as sent, left for its user to parse.
const char* const kButtonStyle = "style:raw";
// The pieces are joined with nothing in between, so each one but the last needs its closing blank.
// Without the one after "thumb_color:c", the word would read
// "thumb_color:cdisabled_thumb_color:c", and its code "cdisabled_thumb_color:c" would make
// kindCodes().at throw.
const char* const kSliderFields =
    "active_track_color:c inactive_track_color:c secondary_active_track_color:c thumb_color:c "
    "disabled_thumb_color:c overlay_color:c value_indicator_color:c value_indicator_stroke_color:c "
    "active_tick_mark_color:c inactive_tick_mark_color:c disabled_active_tick_mark_color:c "
    "disabled_inactive_tick_mark_color:c disabled_active_track_color:c disabled_inactive_track_color:c "
    "disabled_secondary_active_track_color:c overlapping_shape_stroke_color:c value_indicator_text_style:ts "
    "mouse_cursor:cur min_thumb_separation:n track_height:n track_gap:n interaction:e/slider padding:i "
    "thumb_size:ssz year_2023:b";

// Rows must follow the order of the Component enum, one per enumerator: componentKey indexes this
// array by the enum value, while fieldTable files a row under its component member. Two swapped
// rows would leave the field lists right but exchange the keys. A field added to a row is checked,
// parsed and listed without further code, as long as its kind exists.
const ComponentSpec kComponentSpecs[kComponentCount] = {
    {Component::AppBar, "appbar_theme",
     "bgcolor:c color:c shadow_color:c title_text_style:ts toolbar_text_style:ts shape:sh elevation:n "
     "elevation_on_scroll:n title_spacing:n toolbar_height:n center_title:b actions_padding:i"},
    {Component::Badge, "badge_theme",
     "bgcolor:c text_color:c text_style:ts padding:i alignment:al offset:off small_size:n large_size:n"},
    {Component::Banner, "banner_theme",
     "bgcolor:c divider_color:c shadow_color:c elevation:n padding:i leading_padding:i content_text_style:ts"},
    {Component::BottomAppBar, "bottom_app_bar_theme",
     "color:c shadow_color:c elevation:n height:n padding:i shape:nsh"},
    {Component::BottomSheet, "bottom_sheet_theme",
     "bgcolor:c barrier_color:c shadow_color:c drag_handle_color:c shape:sh show_drag_handle:b "
     "clip_behavior:e/clip size_constraints:bc elevation:n"},
    {Component::Button, "button_theme", kButtonStyle},
    {Component::OutlinedButton, "outlined_button_theme", kButtonStyle},
    {Component::TextButton, "text_button_theme", kButtonStyle},
    {Component::FilledButton, "filled_button_theme", kButtonStyle},
    {Component::IconButton, "icon_button_theme", kButtonStyle},
    {Component::SegmentedButton, "segmented_button_theme", "style:raw selected_icon:ic"},
    {Component::Card, "card_theme", "color:c shadow_color:c elevation:n shape:sh clip_behavior:e/clip margin:i"},
    {Component::Checkbox, "checkbox_theme",
     "fill_color:sc check_color:sc overlay_color:sc splash_radius:n visual_density:e/density border_side:bs "
     "shape:sh mouse_cursor:cur"},
    {Component::Chip, "chip_theme",
     "color:sc bgcolor:c shadow_color:c selected_color:c selected_shadow_color:c disabled_color:c check_color:c "
     "delete_icon_color:c elevation:n elevation_on_click:n shape:sh padding:i label_padding:i "
     "label_text_style:ts border_side:bs brightness:e/brightness show_checkmark:b leading_size_constraints:bc "
     "delete_icon_size_constraints:bc"},
    {Component::DataTable, "data_table_theme",
     "checkbox_horizontal_margin:n column_spacing:n data_row_min_height:n data_row_max_height:n "
     "divider_thickness:n horizontal_margin:n heading_row_height:n data_row_color:sc heading_row_color:sc "
     "data_text_style:ts heading_text_style:ts data_row_cursor:cur heading_cell_cursor:cur decoration:dec "
     "heading_row_alignment:e/mainaxis"},
    {Component::DatePicker, "date_picker_theme",
     "bgcolor:c divider_color:c shadow_color:c header_bgcolor:c header_foreground_color:c "
     "range_picker_bgcolor:c range_picker_header_bgcolor:c range_picker_header_foreground_color:c "
     "range_picker_shadow_color:c range_selection_bgcolor:c day_bgcolor:sc day_foreground_color:sc "
     "day_overlay_color:sc today_bgcolor:sc today_foreground_color:sc year_bgcolor:sc year_foreground_color:sc "
     "year_overlay_color:sc range_selection_overlay_color:sc elevation:n range_picker_elevation:n shape:sh "
     "range_picker_shape:sh day_shape:ssh today_border_side:bs cancel_button_style:raw "
     "confirm_button_style:raw day_text_style:ts year_text_style:ts weekday_text_style:ts "
     "header_headline_text_style:ts header_help_text_style:ts range_picker_header_headline_text_style:ts "
     "range_picker_header_help_text_style:ts"},
    {Component::Dialog, "dialog_theme",
     "bgcolor:c shadow_color:c icon_color:c barrier_color:c elevation:n shape:sh title_text_style:ts "
     "content_text_style:ts alignment:al actions_padding:i inset_padding:i clip_behavior:e/clip"},
    {Component::Divider, "divider_theme", "color:c space:n thickness:n leading_indent:n trailing_indent:n"},
    {Component::Dropdown, "dropdown_theme", "menu_style:raw text_style:ts"},
    {Component::ExpansionTile, "expansion_tile_theme",
     "bgcolor:c collapsed_bgcolor:c icon_color:c collapsed_icon_color:c text_color:c collapsed_text_color:c "
     "clip_behavior:e/clip tile_padding:i controls_padding:i expanded_alignment:al shape:sh collapsed_shape:sh "
     "expansion_animation_style:as"},
    {Component::FloatingActionButton, "floating_action_button_theme",
     "bgcolor:c foreground_color:c hover_color:c focus_color:c splash_color:c elevation:n focus_elevation:n "
     "hover_elevation:n highlight_elevation:n disabled_elevation:n icon_label_spacing:n icon_size:n shape:sh "
     "enable_feedback:b extended_padding:i text_style:ts mouse_cursor:cur size_constraints:bc "
     "extended_size_constraints:bc"},
    {Component::Icon, "icon_theme",
     "color:c apply_text_scaling:b fill:n opacity:n size:n optical_size:n grade:n weight:n shadows:shd"},
    {Component::ListTile, "list_tile_theme",
     "shape:sh content_padding:i is_three_line:b dense:b enable_feedback:b visual_density:e/density "
     "title_text_style:ts subtitle_text_style:ts leading_and_trailing_text_style:ts min_vertical_padding:n "
     "horizontal_spacing:n min_leading_width:n min_height:n mouse_cursor:cur affinity:e/affinity "
     "style:e/tilestyle title_alignment:e/titlealign"},
    {Component::NavigationBar, "navigation_bar_theme",
     "bgcolor:c shadow_color:c indicator_color:c overlay_color:sc elevation:n height:n label_text_style:sts "
     "indicator_shape:sh label_behavior:e/labelbehavior label_padding:i"},
    {Component::NavigationDrawer, "navigation_drawer_theme",
     "bgcolor:c shadow_color:c indicator_color:c elevation:n tile_height:n indicator_size:sz "
     "label_text_style:sts indicator_shape:sh"},
    {Component::NavigationRail, "navigation_rail_theme",
     "bgcolor:c indicator_color:c elevation:n min_width:n min_extended_width:n group_alignment:n "
     "selected_label_text_style:ts unselected_label_text_style:ts label_type:e/railtype indicator_shape:sh "
     "use_indicator:b"},
    {Component::PopupMenu, "popup_menu_theme",
     "color:c shadow_color:c icon_color:c label_text_style:sts enable_feedback:b elevation:n icon_size:n "
     "menu_position:e/menuposition mouse_cursor:cur shape:sh menu_padding:i"},
    {Component::ProgressIndicator, "progress_indicator_theme",
     "color:c circular_track_color:c linear_track_color:c refresh_bgcolor:c stop_indicator_color:c "
     "linear_min_height:n track_gap:n stop_indicator_radius:n stroke_align:n stroke_width:n border_radius:br "
     "circular_track_padding:i size_constraints:bc stroke_cap:e/strokecap year_2023:b"},
    {Component::Radio, "radio_theme",
     "fill_color:sc overlay_color:sc splash_radius:n visual_density:e/density mouse_cursor:cur"},
    {Component::Scrollbar, "scrollbar_theme",
     "track_visibility:sb thumb_visibility:sb track_color:sc track_border_color:sc thumb_color:sc thickness:sn "
     "radius:r cross_axis_margin:n main_axis_margin:n min_thumb_length:n interactive:b"},
    {Component::SearchBar, "search_bar_theme",
     "bgcolor:sc shadow_color:sc overlay_color:sc elevation:sn text_style:sts hint_style:sts shape:ssh "
     "border_side:sbs text_capitalization:e/textcapitalization padding:i size_constraints:bc"},
    {Component::SearchView, "search_view_theme",
     "bgcolor:c divider_color:c elevation:n header_height:n header_text_style:ts header_hint_text_style:ts "
     "shape:sh border_side:bs size_constraints:bc padding:i bar_padding:i shrink_wrap:b"},
    {Component::Slider, "slider_theme", kSliderFields},
    {Component::SnackBar, "snackbar_theme",
     "bgcolor:c action_text_color:c action_bgcolor:c close_icon_color:c disabled_action_text_color:c "
     "disabled_action_bgcolor:c elevation:n width:n action_overflow_threshold:n shape:sh "
     "behavior:e/snackbarbehavior content_text_style:ts inset_padding:i dismiss_direction:raw show_close_icon:b"},
    {Component::Switch, "switch_theme",
     "thumb_color:sc track_color:sc overlay_color:sc track_outline_color:sc track_outline_width:sn "
     "splash_radius:n thumb_icon:sic mouse_cursor:cur padding:i"},
    {Component::TabBar, "tab_bar_theme",
     "indicator_color:c indicator_size:raw indicator_animation:raw indicator:raw splash_border_radius:br "
     "tab_alignment:e/tabalignment overlay_color:sc divider_color:c divider_height:n mouse_cursor:cur "
     "label_color:c unselected_label_color:c label_padding:i label_text_style:ts unselected_label_text_style:ts"},
    {Component::TimePicker, "time_picker_theme",
     "bgcolor:c day_period_color:c day_period_text_color:c dial_bgcolor:c dial_hand_color:c dial_text_color:c "
     "entry_mode_icon_color:c hour_minute_color:c hour_minute_text_color:c time_selector_separator_color:sc "
     "elevation:n padding:i shape:sh day_period_shape:sh hour_minute_shape:sh day_period_border_side:bs "
     "day_period_button_style:raw cancel_button_style:raw confirm_button_style:raw day_period_text_style:ts "
     "dial_text_style:ts help_text_style:ts hour_minute_text_style:ts time_selector_separator_text_style:sts"},
    {Component::Tooltip, "tooltip_theme",
     "enable_feedback:b exclude_from_semantics:b prefer_below:b size_constraints:bc text_style:ts "
     "text_align:e/textalign vertical_offset:n padding:i margin:i wait_duration:d exit_duration:d "
     "show_duration:d trigger_mode:e/triggermode decoration:dec"},
};

// Maps the code after the colon to its kind. As a static inside a function it is built at first
// use, so it does not depend on initialization order across files. A new Kind needs a code here, a
// case in acceptsForm and one in readField.
const std::unordered_map<std::string_view, Kind>& kindCodes() {
    static const std::unordered_map<std::string_view, Kind> codes = {
        {"c", Kind::Color},
        {"sc", Kind::StateColor},
        {"n", Kind::Number},
        {"sn", Kind::StateNumber},
        {"b", Kind::Bool},
        {"sb", Kind::StateBool},
        {"i", Kind::Insets},
        {"sh", Kind::Shape},
        {"ssh", Kind::StateShape},
        {"nsh", Kind::NotchedShape},
        {"bs", Kind::BorderSide},
        {"sbs", Kind::StateBorderSide},
        {"br", Kind::BorderRadius},
        {"r", Kind::Radius},
        {"al", Kind::Alignment},
        {"off", Kind::Offset},
        {"bc", Kind::Constraints},
        {"dec", Kind::Decoration},
        {"shd", Kind::Shadows},
        {"sz", Kind::Size},
        {"ssz", Kind::StateSize},
        {"d", Kind::Duration},
        {"cur", Kind::StateCursor},
        {"ts", Kind::TextStyle},
        {"sts", Kind::StateTextStyle},
        {"ic", Kind::Icon},
        {"sic", Kind::StateIcon},
        {"as", Kind::AnimationStyle},
        {"raw", Kind::Raw},
    };
    return codes;
}

// Looked up by the part after "e/", so "e/clip" finds "clip". A field list that names an enum
// missing here fails in fieldTable with std::out_of_range.
const std::unordered_map<std::string_view, EnumReader>& enumReaders() {
    static const std::unordered_map<std::string_view, EnumReader> readers = {
        {"clip", &readEnum<ClipBehavior>},
        {"mainaxis", &readEnum<MainAxisAlignment>},
        {"affinity", &readEnum<ListTileControlAffinity>},
        {"tilestyle", &readEnum<ListTileStyle>},
        {"titlealign", &readEnum<ListTileTitleAlignment>},
        {"labelbehavior", &readEnum<NavigationDestinationLabelBehavior>},
        {"railtype", &readEnum<NavigationRailLabelType>},
        {"menuposition", &readEnum<PopupMenuPosition>},
        {"slider", &readEnum<SliderInteraction>},
        {"snackbarbehavior", &readEnum<SnackBarBehavior>},
        {"strokecap", &readEnum<StrokeCap>},
        {"tabalignment", &readEnum<TabAlignment>},
        {"textcapitalization", &readEnum<TextCapitalization>},
        {"triggermode", &readEnum<TooltipTriggerMode>},
        {"textalign", &readEnum<TextAlign>},
        {"density", &readVisualDensity},
        {"brightness", &readBrightness},
    };
    return readers;
}

using FieldTable = std::array<std::vector<FieldSpec>, kComponentCount>;

// Expands the compact field lists once, at the first call, even with several threads calling;
// later calls return the same table. "elevation:n" becomes the name "elevation" with Kind::Number,
// and "clip_behavior:e/clip" becomes Kind::Enum with the ClipBehavior reader.
const FieldTable& fieldTable() {
    static const FieldTable table = [] {
        FieldTable t;
        for (const ComponentSpec& spec : kComponentSpecs) {
            std::istringstream words{std::string(spec.fields)};
            std::string word;
            auto& fields = t[std::size_t(spec.component)];
            while (words >> word) {
                const auto colon = word.find(':');
                // Checked in debug builds only. Elsewhere npos + 1 wraps to 0, so a word without a
                // colon is taken as its own code, and the look-up below throws for a word such as
                // "elevation".
                Q_ASSERT(colon != std::string::npos);
                FieldSpec f{word.substr(0, colon), Kind::Raw};
                const std::string code = word.substr(colon + 1);
                if (code.starts_with("e/")) {
                    f.kind = Kind::Enum;
                    // at throws on an unknown name, so a misspelt list stops here instead of
                    // producing a field without a reader.
                    f.readEnum = enumReaders().at(std::string_view(code).substr(2));
                } else {
                    f.kind = kindCodes().at(code);
                }
                fields.push_back(std::move(f));
            }
        }
        return t;
    }();
    return table;
}

// --- Field reading ---------------------------------------------------------------------------------------

[[noreturn]] void wrongForm(std::string_view where, const Value& v) {
    // where is a key or a dotted path, such as "card_theme.elevation", so the sender can tell
    // which entry was rejected.
    throw ValueError("Invalid value of " + std::string(where) + ": " + v.toString());
}

// Text counts as a scalar: "12" passes for a number field, and the parser decides whether it can
// be read.
bool isScalar(const Value& v) { return v.isString() || v.isNumber() || v.isBool(); }

// Whether a value has a form the field's kind can read; a value of another form is a sender error.
bool acceptsForm(Kind kind, const Value& v) {
    // There is no default case, so a compiler can warn about a Kind without one. The check looks
    // at the form, not the content: for a color field, 5 throws in parseComponentTheme, while any
    // text goes on to parseColor.
    switch (kind) {
        case Kind::Color: return v.isString();
        case Kind::StateColor: return v.isString() || v.isMap();
        case Kind::Number:
        case Kind::Bool:
        case Kind::Radius: return isScalar(v);
        case Kind::StateNumber:
        case Kind::StateBool: return isScalar(v) || v.isMap();
        case Kind::Insets:
        case Kind::BorderRadius:
        case Kind::Duration: return v.isNumber() || v.isMap();
        case Kind::Offset: return v.isList() || v.isMap();
        case Kind::Shadows: return v.isList() || v.isMap();
        case Kind::Shape:
        case Kind::StateShape:
        case Kind::NotchedShape:
        case Kind::BorderSide:
        case Kind::StateBorderSide:
        case Kind::Alignment:
        case Kind::Constraints:
        case Kind::Decoration:
        case Kind::Size:
        case Kind::StateSize:
        case Kind::TextStyle:
        case Kind::StateTextStyle:
        // For the State kinds in this group the plain value is a map as well, so the form cannot
        // tell a plain shape from a map by state; that is left to the parser.
        case Kind::AnimationStyle: return v.isMap();
        case Kind::StateCursor: return v.isString() || v.isMap();
        case Kind::Icon: return v.isInt();
        case Kind::StateIcon: return v.isInt() || v.isMap();
        case Kind::Enum: return v.isString();
        case Kind::Raw: return true;
    }
    return false;
}

// Turns a parser's optional of a concrete type into an optional ThemeFieldValue; none stays none,
// and readField gets by with one line per kind.
template <class T>
std::optional<ThemeFieldValue> wrap(std::optional<T> v) {
    return v ? std::optional<ThemeFieldValue>(std::move(*v)) : std::nullopt;
}

// Expects a value that acceptsForm let through. Color roles in v resolve against base, and assets
// is needed for decorations alone. None means that the parser could not read the value, and
// parseComponentTheme then leaves the field alone.
std::optional<ThemeFieldValue> readField(const FieldSpec& f, const Value& v, const Theme& base,
                                         const AssetContext& assets) {
    const ColorRoleSource* theme = &base;
    switch (f.kind) {
        case Kind::Color: return wrap(parseColor(v, theme));
        case Kind::StateColor: return wrap(parseWidgetStateColor(v, theme));
        case Kind::Number: return wrap(parseDouble(v));
        case Kind::StateNumber: return wrap(parseWidgetStateDouble(v));
        case Kind::Bool: return wrap(parseBool(v));
        case Kind::StateBool: return wrap(parseWidgetStateBool(v));
        case Kind::Insets: return wrap(parseEdgeInsets(v));
        case Kind::Shape: return wrap(parseOutlinedBorder(v, theme));
        case Kind::StateShape: return wrap(parseWidgetStateOutlinedBorder(v, theme));
        case Kind::NotchedShape: return wrap(parseNotchedShape(v, theme));
        case Kind::BorderSide: return wrap(parseBorderSide(v, theme));
        case Kind::StateBorderSide: return wrap(parseWidgetStateBorderSide(v, theme));
        case Kind::BorderRadius: return wrap(parseBorderRadius(v));
        case Kind::Radius: return wrap(parseRadius(v));
        case Kind::Alignment: return wrap(parseAlignment(v));
        case Kind::Offset: return wrap(parseOffset(v));
        case Kind::Constraints: return wrap(parseBoxConstraints(v));
        case Kind::Decoration: return wrap(parseBoxDecoration(v, assets, theme));
        case Kind::Shadows: return wrap(parseBoxShadows(v, theme));
        case Kind::Size: return wrap(parseSize(v));
        case Kind::StateSize: return wrap(parseWidgetStateSize(v));
        case Kind::Duration: return wrap(parseDuration(v));
        case Kind::StateCursor:
            return wrap(parseWidgetState<MouseCursor>(v, [](const Value& e) { return parseMouseCursor(e); }));
        // Unlike an entry of text_theme, a style here is not merged with inheritFrom, so it
        // replaces the base's style for that field as a whole.
        case Kind::TextStyle: return wrap(parseTextStyle(v, theme));
        case Kind::StateTextStyle: return wrap(parseWidgetStateTextStyle(v, theme));
        case Kind::Icon: return wrap(parseIconData(v));
        case Kind::StateIcon: return wrap(parseWidgetStateIcon(v));
        case Kind::AnimationStyle: return wrap(parseAnimationStyle(v));
        case Kind::Enum: return wrap(f.readEnum(v));
        // Copied in depth so that the theme shares no lists or maps with the value it was read
        // from.
        case Kind::Raw: return ThemeFieldValue(v.deepCopy());
    }
    return std::nullopt;
}

// Returns its argument so the check can sit inside an expression; the reference is to v and lives
// no longer than v.
const Value& requireMap(const Value& v, std::string_view key) {
    if (!v.isMap()) wrongForm(key, v);
    return v;
}

// --- Theme parts ------------------------------------------------------------------------------------------

void applyColorScheme(ColorScheme& scheme, const Value& map, const Theme& base) {
    // Overwrites roles in place through the pointer roleByKey gives; roles that are not sent keep
    // their color. An unknown key is skipped before the form check, so a number under it passes
    // silently, while a number for a known role throws. A text that parseColor cannot read leaves
    // the role as it was.
    for (const auto& [k, v] : *requireMap(map, "color_scheme").asMap()) {
        if (!k.isString() || v.isNil()) continue;
        QColor* role = scheme.roleByKey(k.asString());
        if (!role) continue;
        if (!v.isString()) wrongForm("color_scheme." + std::string(k.asString()), v);
        if (auto c = parseColor(v, &base)) *role = *c;
    }
}

// Position is the link to the styles: entry i names styles[i], in the order of TextThemeStyle, so
// the keys, the enum and the arrays must change together.
constexpr std::array<std::string_view, 15> kTextThemeKeys = {
    "display_large",  "display_medium", "display_small", "headline_large", "headline_medium",
    "headline_small", "title_large",    "title_medium",  "title_small",    "label_large",
    "label_medium",   "label_small",    "body_large",    "body_medium",    "body_small",
};

// Sent aspects go over the present style: {"body_large": {"size": 20}} changes the size and keeps
// weight, family and color. key is the name of the text theme, used in error messages.
void applyTextTheme(std::array<TextStyle, 15>& styles, const Value& map, std::string_view key, const Theme& base) {
    requireMap(map, key);
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const Value& v = map[kTextThemeKeys[i]];
        if (v.isNil()) continue;
        if (!v.isMap()) wrongForm(std::string(key) + "." + std::string(kTextThemeKeys[i]), v);
        if (auto s = parseTextStyle(v, &base)) styles[i] = s->inheritFrom(styles[i]);
    }
}

// Starts from fixed defaults per platform, not from the base theme: {"linux": "none"} sets Linux
// and puts the other four back to these defaults. An unknown name falls back as well instead of
// throwing.
PageTransitions parsePageTransitions(const Value& map) {
    requireMap(map, "page_transitions");
    PageTransitions t;
    t.android = parsePageTransition(map["android"]).value_or(PageTransition::FadeUpwards);
    t.ios = parsePageTransition(map["ios"]).value_or(PageTransition::Cupertino);
    t.linux = parsePageTransition(map["linux"]).value_or(PageTransition::Zoom);
    t.macos = parsePageTransition(map["macos"]).value_or(PageTransition::Zoom);
    t.windows = parsePageTransition(map["windows"]).value_or(PageTransition::Zoom);
    return t;
}

Brightness opposite(Brightness b) { return b == Brightness::Dark ? Brightness::Light : Brightness::Dark; }

// Brightness settings that are missing or unreadable come from the theme: a dark theme gives a
// dark status bar with light icons on both bars.
SystemOverlayStyle parseSystemOverlayStyle(const Value& map, const Theme& theme) {
    requireMap(map, "system_overlay_style");
    SystemOverlayStyle s;
    s.statusBarColor = parseColor(map["status_bar_color"], &theme);
    s.systemNavigationBarColor = parseColor(map["system_navigation_bar_color"], &theme);
    s.systemNavigationBarDividerColor = parseColor(map["system_navigation_bar_divider_color"], &theme);
    s.enforceSystemStatusBarContrast = parseBool(map["enforce_system_status_bar_contrast"]);
    s.enforceSystemNavigationBarContrast = parseBool(map["enforce_system_navigation_bar_contrast"]);
    // value() cannot throw here, as a set default makes parseBrightness return a set result.
    s.statusBarBrightness = parseBrightness(map["status_bar_brightness"], theme.brightness).value();
    s.statusBarIconBrightness = parseBrightness(map["status_bar_icon_brightness"], opposite(theme.brightness)).value();
    s.systemNavigationBarIconBrightness =
        parseBrightness(map["system_navigation_bar_icon_brightness"], opposite(theme.brightness)).value();
    return s;
}

struct ThemeColorKey {
    std::string_view key;
    // A pointer to member, so the loop in parseTheme can write any of these fields through
    // t.*(k.member).
    QColor Theme::*member;
};

// Keys that set one Theme color each. shadowColor has no row: parseTheme takes it from the color
// scheme.
const ThemeColorKey kThemeColorKeys[] = {
    {"splash_color", &Theme::splashColor},
    {"highlight_color", &Theme::highlightColor},
    {"hover_color", &Theme::hoverColor},
    {"focus_color", &Theme::focusColor},
    {"unselected_control_color", &Theme::unselectedControlColor},
    {"disabled_color", &Theme::disabledColor},
    {"canvas_color", &Theme::canvasColor},
    {"scaffold_bgcolor", &Theme::scaffoldBgcolor},
    {"card_bgcolor", &Theme::cardBgcolor},
    {"divider_color", &Theme::dividerColor},
    {"hint_color", &Theme::hintColor},
    {"secondary_header_color", &Theme::secondaryHeaderColor},
};

}  // namespace

// --- Public ------------------------------------------------------------------------------------------------

std::optional<ThemeMode> parseThemeMode(const Value& value) {
    if (!value.isString()) return std::nullopt;
    const std::string_view s = value.asString();
    if (s == "system") return ThemeMode::System;
    if (s == "light") return ThemeMode::Light;
    if (s == "dark") return ThemeMode::Dark;
    return std::nullopt;
}

// Names are matched exactly, so "Dark" gives def, as does a value that is not a text.
std::optional<Brightness> parseBrightness(const Value& value, std::optional<Brightness> def) {
    if (!value.isString()) return def;
    if (value.asString() == "dark") return Brightness::Dark;
    if (value.asString() == "light") return Brightness::Light;
    return def;
}

// def also covers names that are not in the table, so a caller that passes a set def can call
// value() on the result.
std::optional<VisualDensity> parseVisualDensity(const Value& value, std::optional<VisualDensity> def) {
    const auto d = matchName(kVisualDensities, value);
    return d ? d : def;
}

// Each step is one lower than the last: 0, -1, -2. The adaptive density counts as compact.
double visualDensityOffset(VisualDensity density) {
    switch (density) {
        case VisualDensity::Standard: return 0;
        case VisualDensity::Comfortable: return -1;
        case VisualDensity::Compact:
        case VisualDensity::AdaptivePlatformDensity: return -2;
    }
    return 0;
}

std::optional<PageTransition> parsePageTransition(const Value& value) { return matchName(kPageTransitions, value); }

// The platform is fixed at compile time. Q_OS_MACOS is not defined for iOS builds, so that test
// can come first, and a system with no branch of its own uses the linux entry.
PageTransition PageTransitions::current() const {
#if defined(Q_OS_MACOS)
    return macos;
#elif defined(Q_OS_WIN)
    return windows;
#elif defined(Q_OS_IOS)
    return ios;
#elif defined(Q_OS_ANDROID)
    return android;
#else
    return linux;
#endif
}

std::string_view componentKey(Component c) { return kComponentSpecs[std::size_t(c)].key; }

// The views point into the static field table and stay valid after the call; the order is that of
// the field list.
std::vector<std::string_view> componentFieldNames(Component c) {
    std::vector<std::string_view> names;
    for (const FieldSpec& f : fieldTable()[std::size_t(c)]) names.push_back(f.name);
    return names;
}

// A linear search, null when the field is not set. The pointer leads into fields_, so do not keep
// it across a set, which can overwrite the value or grow the container.
const ThemeFieldValue* ComponentTheme::find(std::string_view field) const {
    for (const auto& [name, value] : fields_)
        if (name == field) return &value;
    return nullptr;
}

// Replacing an existing entry keeps names unique, which find relies on by returning the first
// match.
void ComponentTheme::set(std::string_view field, ThemeFieldValue value) {
    for (auto& [name, v] : fields_) {
        if (name == field) {
            v = std::move(value);
            return;
        }
    }
    fields_.emplace_back(std::string(field), std::move(value));
}

// The scheme has to come before the type scales and the single colors, which are computed from it.
// textTheme is colored with onSurface, for text on plain surfaces, and primaryTextTheme with
// onPrimary, for text on the primary color.
Theme Theme::fromSeed(QColor seed, Brightness brightness, std::optional<QString> fontFamily, bool useMaterial3) {
    Theme t;
    t.brightness = brightness;
    t.useMaterial3 = useMaterial3;
    t.fontFamily = fontFamily;
    // An invalid QColor, as parseTheme passes when no readable seed was sent, selects the default
    // seed.
    t.colorScheme = ColorScheme::fromSeed(seed.isValid() ? seed : QColor::fromRgba(material::kDefaultSeed), brightness);
    t.textTheme = material::typeScale(t.colorScheme.onSurface);
    t.primaryTextTheme = material::typeScale(t.colorScheme.onPrimary);
    if (fontFamily) {
        // Sets the family on all 15 styles of both text themes; without a family the type scale's
        // own setting stays.
        for (auto& s : t.textTheme) s.fontFamily = fontFamily;
        for (auto& s : t.primaryTextTheme) s.fontFamily = fontFamily;
    }
    const material::ThemeColors c = material::themeColors(t.colorScheme);
    t.splashColor = c.splash;
    t.highlightColor = c.highlight;
    t.hoverColor = c.hover;
    t.focusColor = c.focus;
    t.unselectedControlColor = c.unselectedControl;
    t.disabledColor = c.disabled;
    t.canvasColor = c.canvas;
    t.scaffoldBgcolor = c.scaffoldBackground;
    t.cardBgcolor = c.card;
    t.dividerColor = c.divider;
    t.hintColor = c.hint;
    t.secondaryHeaderColor = c.secondaryHeader;
    t.shadowColor = c.shadow;
    // Last, because it reads brightness, the scheme and scaffoldBgcolor, which are all set by now.
    t.cupertinoOverride = deriveCupertinoTheme(t);
    return t;
}

std::optional<QColor> Theme::schemeColor(std::string_view role) const {
    // The scheme's onSurface doubles for this role; other names go to colorByName.
    if (role == "onbackground") return colorScheme.onSurface;
    return colorScheme.colorByName(role);
}

// std::tie builds tuples of references, so nothing is copied. A member added to Theme has to be
// added here too, or themes that differ in it alone would compare equal.
bool Theme::operator==(const Theme& o) const {
    auto tie = [](const Theme& t) {
        return std::tie(t.brightness, t.useMaterial3, t.fontFamily, t.colorScheme, t.textTheme, t.primaryTextTheme,
                        t.visualDensity, t.pageTransitions, t.systemOverlayStyle, t.splashColor, t.highlightColor,
                        t.hoverColor, t.focusColor, t.unselectedControlColor, t.disabledColor, t.canvasColor,
                        t.scaffoldBgcolor, t.cardBgcolor, t.dividerColor, t.hintColor, t.secondaryHeaderColor,
                        t.shadowColor, t.components, t.cupertinoOverride);
    };
    return tie(*this) == tie(o);
}

// None for nil tells parseTheme to leave the component as it is. Otherwise the base's component
// theme is the start and the sent fields go over it: {"elevation": 3} for a card keeps the base's
// color and shape. The loop follows the field table, not the map, so keys that the table does not
// list are ignored.
std::optional<ComponentTheme> parseComponentTheme(Component component, const Value& value, const Theme& base,
                                                  const AssetContext& assets) {
    if (value.isNil()) return std::nullopt;
    const std::string_view key = componentKey(component);
    requireMap(value, key);
    ComponentTheme result = base.component(component);
    for (const FieldSpec& f : fieldTable()[std::size_t(component)]) {
        const Value& v = value[f.name];
        if (v.isNil()) continue;
        // A wrong form throws and ends the whole theme parse; a good form with no readable value
        // leaves the field as in base.
        if (!acceptsForm(f.kind, v)) wrongForm(std::string(key) + "." + f.name, v);
        if (auto parsed = readField(f, v, base, assets)) result.set(f.name, std::move(*parsed));
    }
    // The tab indicator follows the scheme's primary unless the theme says otherwise.
    if (component == Component::TabBar && !result.find("indicator_color"))
        result.set("indicator_color", base.colorScheme.primary);
    return result;
}

// Nothing updates the result later, so callers run this after their last change to the scheme or
// scaffoldBgcolor.
CupertinoTheme deriveCupertinoTheme(const Theme& theme) {
    CupertinoTheme c;
    c.brightness = theme.brightness;
    c.primaryColor = theme.colorScheme.primary;
    c.primaryContrastingColor = theme.colorScheme.onPrimary;
    c.scaffoldBackgroundColor = theme.scaffoldBgcolor;
    c.barBackgroundColor = theme.colorScheme.surface;
    // The iOS navigation title: 17 pt semibold, tracking -0.41, in the scheme's on-surface color.
    c.navTitleTextStyle.size = 17;
    c.navTitleTextStyle.weight = 600;
    c.navTitleTextStyle.letterSpacing = -0.41;
    c.navTitleTextStyle.color = theme.colorScheme.onSurface;
    c.applyThemeToAll = true;
    return c;
}

// With a parent, font_family, color_scheme_seed, use_material3 and the brightness argument are not
// read: the parent's values stand. Without one they feed fromSeed. A nil value is allowed and
// gives the base with a fresh cupertinoOverride and no overlay style.
Theme parseTheme(const Value& value, const AssetContext& assets, Brightness brightness, const Theme* parentTheme) {
    const bool isMap = value.isMap();
    if (!value.isNil() && !isMap) wrongForm("theme", value);
    Theme base;
    if (parentTheme) {
        base = *parentTheme;
    } else {
        const Value& fontFamily = value["font_family"];
        base = Theme::fromSeed(parseColor(value["color_scheme_seed"]).value_or(QColor()), brightness,
                               fontFamily.isString() ? std::optional(toQString(fontFamily.asString())) : std::nullopt,
                               parseBool(value["use_material3"]).value_or(true));
    }
    // Changes go to t while base stays as it was, so a role name like "primary" means the base's
    // color for all parts below, whichever of them runs first.
    Theme t = base;
    // Not inherited from a parent: the style is set again only when the map carries one.
    t.systemOverlayStyle = std::nullopt;
    if (isMap) {
        if (const Value& v = value["system_overlay_style"]; !v.isNil())
            t.systemOverlayStyle = parseSystemOverlayStyle(v, base);
        if (const Value& v = value["visual_density"]; !v.isNil())
            t.visualDensity = parseVisualDensity(v, base.visualDensity).value();
        if (const Value& v = value["page_transitions"]; !v.isNil()) t.pageTransitions = parsePageTransitions(v);
        if (const Value& v = value["color_scheme"]; !v.isNil()) {
            applyColorScheme(t.colorScheme, v, base);
            // shadowColor is a separate member, so it must follow the scheme here; a scheme
            // without a valid shadow gives black. The other derived colors, such as canvasColor,
            // keep the base's value unless their own key is sent.
            t.shadowColor = t.colorScheme.shadow.isValid() ? t.colorScheme.shadow : QColor(Qt::black);
        }
        if (const Value& v = value["text_theme"]; !v.isNil()) applyTextTheme(t.textTheme, v, "text_theme", base);
        if (const Value& v = value["primary_text_theme"]; !v.isNil())
            applyTextTheme(t.primaryTextTheme, v, "primary_text_theme", base);
        for (const ThemeColorKey& k : kThemeColorKeys) {
            const Value& v = value[k.key];
            if (v.isNil()) continue;
            if (!v.isString()) wrongForm(k.key, v);
            if (auto c = parseColor(v, &base)) t.*(k.member) = *c;
        }
        // The index serves as enum value, as position in components and, through componentKey, as
        // row of kComponentSpecs; a nil entry leaves the copy from base in place.
        for (std::size_t i = 0; i < kComponentCount; ++i) {
            const Component c = Component(i);
            if (auto parsed = parseComponentTheme(c, value[componentKey(c)], base, assets))
                t.components[i] = std::move(*parsed);
        }
    }
    // Derived again because the copy from base predates the changes above: a new scaffold_bgcolor
    // has to show up here.
    t.cupertinoOverride = deriveCupertinoTheme(t);
    return t;
}

// Parses a full theme, without a parent, and keeps the iOS-style part, so the same map gives
// matching colors in both.
CupertinoTheme parseCupertinoTheme(const Value& value, const AssetContext& assets, Brightness brightness) {
    return deriveCupertinoTheme(parseTheme(value, assets, brightness));
}

// None when the property is not one of the three exact names.
std::optional<ThemeMode> getThemeMode(const Control& control) { return parseThemeMode(control.property("theme_mode")); }

std::optional<Brightness> getBrightness(const Control& control, std::string_view key, std::optional<Brightness> def) {
    return parseBrightness(control.property(key), def);
}

std::optional<VisualDensity> getVisualDensity(const Control& control, std::optional<VisualDensity> def) {
    return parseVisualDensity(control.property("visual_density"), def);
}

// Throws ValueError as parseTheme does for a property of the wrong form; a null parentTheme starts
// from a seed.
Theme getTheme(const Control& control, std::string_view key, const AssetContext& assets, Brightness brightness,
               const Theme* parentTheme) {
    return parseTheme(control.property(key), assets, brightness, parentTheme);
}

// No parent can be passed, so the result comes from the seed and the property's own entries.
CupertinoTheme getCupertinoTheme(const Control& control, std::string_view key, const AssetContext& assets,
                                 Brightness brightness) {
    return parseCupertinoTheme(control.property(key), assets, brightness);
}

}  // namespace korvel
