#include "controls/input/input_decoration.h"

#include <QQuickItem>

#include "protocol/korvel_error.h"
#include "protocol/qt_text.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/render_context.h"
#include "values/theme.h"
#include "values/theme_object.h"

namespace korvel {

namespace {

// The control element keys, in the order of InputDecorationView's slots, with their QML slot names.
constexpr std::array<std::pair<const char*, const char*>, 9> kSlots{{
    {"label", "labelSlot"},
    {"prefix", "prefixSlot"},
    {"suffix", "suffixSlot"},
    {"icon", "iconSlot"},
    {"prefix_icon", "prefixIconSlot"},
    {"suffix_icon", "suffixIconSlot"},
    {"helper", "helperSlot"},
    {"error", "errorSlot"},
    {"counter", "counterSlot"},
}};

DecorationPart part(const Props& p, std::string_view key, std::string_view styleKey) {
    DecorationPart d;
    const Value& v = p.raw(key);
    if (v.isControl()) {
        d.isControl = true;
    } else if (v.isString()) {
        d.text = toQString(v.asString());
    } else if (v.isNumber()) {
        d.text = QString::fromStdString(v.toString());
    }
    d.style = p.textStyle(styleKey);
    return d;
}

// A nil value leaves both fields unset; for the suffix icon this is what lets the reveal icon take
// its place.
DecorationIcon icon(const Props& p, std::string_view key, std::span<const IconDataResolver> icons) {
    DecorationIcon d;
    const Value& v = p.raw(key);
    if (v.isControl())
        d.isControl = true;
    else if (!v.isNil())
        d.glyph = parseIconData(v, icons);
    return d;
}

// A missing key gives def, but a given value below 1 is an error and is not clamped: 0 for
// hint_max_lines throws "hint_max_lines must be 1 or more, got 0."
int positiveInt(const Props& p, std::string_view key, int def) {
    const std::optional<std::int64_t> v = p.integer(key);
    if (!v) return def;
    if (*v < 1) throw KorvelError(std::string(key) + " must be 1 or more, got " + std::to_string(*v) + ".");
    return int(*v);
}

QFont themeFont(ThemeObject* theme, const char* role) { return theme->property(role).value<QFont>(); }

// A text element's font and color: the style over the theme's font for it (no style: the theme binding).
void applyStyle(StyleView& view, const char* fontProperty, const char* colorProperty,
                const std::optional<TextStyle>& style, ThemeObject* theme, const char* role) {
    if (style) {
        view.override(fontProperty, std::optional<QFont>(style->applyTo(themeFont(theme, role))));
        // A style without a color passes an empty optional, so the color stays with the theme
        // while the font follows the style.
        view.override(colorProperty, style->color);
    } else {
        // Both are cleared explicitly; otherwise a style removed since the last update would stay
        // on the view.
        view.override(fontProperty, std::optional<QVariant>());
        view.override(colorProperty, std::optional<QVariant>());
    }
}

}  // namespace

// With 7 characters and a maximum of 10, "{value_length}/{max_length}, {symbols_left} left" gives
// "7/10, 3 left". A text set by the program can be longer than the maximum, and then the symbols
// left are negative: 12 against 10 gives -2.
QString counterText(const QString& pattern, int textLength, std::optional<std::int64_t> maxLength) {
    QString s = pattern;
    s.replace(QStringLiteral("{value_length}"), QString::number(textLength));
    s.replace(QStringLiteral("{max_length}"), maxLength ? QString::number(*maxLength) : QStringLiteral("None"));
    s.replace(QStringLiteral("{symbols_left}"),
              maxLength ? QString::number(*maxLength - textLength) : QStringLiteral("None"));
    return s;
}

InputDecoration buildInputDecoration(const Props& p, const InputDecorationState& state,
                                     std::span<const IconDataResolver> icons) {
    InputDecoration d;
    d.border = p.enumeration("border", FormFieldInputBorder::Outline);
    d.borderColor = p.color("border_color");
    d.borderWidth = p.number("border_width");
    if (d.borderWidth && *d.borderWidth < 0)
        throw KorvelError("border_width must not be negative, got " + std::to_string(*d.borderWidth) + ".");
    // The decoration has a single radius, so the top left corner stands for all four.
    if (auto r = p.borderRadius("border_radius")) d.borderRadius = r->topLeft;
    d.focusedBorderColor = p.color("focused_border_color");
    d.focusedBorderWidth = p.number("focused_border_width");
    // The border kind and radius do not count here: with only those given, the focused line is
    // left to the theme too.
    const bool frameGiven = d.borderColor || d.borderWidth || d.focusedBorderColor || d.focusedBorderWidth;
    if (d.border == FormFieldInputBorder::Outline && (d.borderColor || d.borderWidth) && !d.borderColor) {
        // A width without a color: the theme's on-surface at 97/255.
        QColor c = p.theme().colorScheme.onSurface;
        c.setAlpha(97);
        d.borderColor = c;
    }
    if (frameGiven && d.border != FormFieldInputBorder::None) {
        // The focused line copies the plain one where it is not given: a red border of width 3
        // stays red and 3 wide on focus. With only focused_border_width given the color is the
        // theme's primary, and with only focused_border_color given the width is 2.
        if (!d.focusedBorderColor) d.focusedBorderColor = d.borderColor ? d.borderColor : p.theme().colorScheme.primary;
        if (!d.focusedBorderWidth) d.focusedBorderWidth = d.borderWidth.value_or(2);
        // A border width of 0 removes the line in both states, even when a focused width was
        // given.
        if (d.borderWidth && *d.borderWidth == 0) d.focusedBorderWidth = 0;
    }

    d.filled = p.flag("filled");
    // fill_color wins in both states; focused_bgcolor comes next but only while focused, and
    // bgcolor is last. The choice is made here from state.focused, so a focus change shows only
    // after a new build and update.
    if (auto fill = p.color("fill_color"))
        d.fillColor = fill;
    else if (auto focused = p.color("focused_bgcolor"); focused && state.focused)
        d.fillColor = focused;
    else
        d.fillColor = p.color("bgcolor");
    d.hoverColor = p.color("hover_color");
    d.focusColor = p.color("focus_color");

    d.label = part(p, "label", "label_style");
    d.helper = part(p, "helper", "helper_style");
    d.error = part(p, "error", "error_style");
    d.counter = part(p, "counter", "counter_style");
    d.prefix = part(p, "prefix", "prefix_style");
    d.suffix = part(p, "suffix", "suffix_style");
    d.hint = p.qtext("hint_text");
    d.hintStyle = p.textStyle("hint_style");
    d.hintMaxLines = positiveInt(p, "hint_max_lines", 1);
    d.helperMaxLines = positiveInt(p, "helper_max_lines", 1);
    d.errorMaxLines = positiveInt(p, "error_max_lines", 1);
    d.alignLabelWithHint = p.flag("align_label_with_hint");

    if (!d.counter.isControl) {
        // An empty counter string counts as not given. A pattern is filled in even without a
        // maximum; without a pattern, 7 characters show as "7/10" for a maximum of 10, as "7" for
        // a maximum of 0 or less, and not at all when there is no maximum.
        if (!d.counter.text.isEmpty())
            d.counter.text = counterText(d.counter.text, state.textLength, state.maxLength);
        else if (state.maxLength)
            // A maximum length without a counter shows the count against it.
            d.counter.text = *state.maxLength > 0 ? QStringLiteral("%1/%2").arg(state.textLength).arg(*state.maxLength)
                                                  : QString::number(state.textLength);
    }

    d.icon = icon(p, "icon", icons);
    d.prefixIcon = icon(p, "prefix_icon", icons);
    d.suffixIcon = icon(p, "suffix_icon", icons);
    // A suffix icon of the control's own wins. The flag is set only when the reveal icon is really
    // used, so taps on another suffix icon are not taken for a toggle.
    if (!d.suffixIcon.glyph && !d.suffixIcon.isControl && state.revealIcon) {
        d.suffixIcon.glyph = state.revealIcon;
        d.suffixIsReveal = true;
    }

    d.contentPadding = p.insets("content_padding");
    d.dense = p.flag("dense");
    d.collapsed = p.flag("collapsed");
    return d;
}

InputDecorationView::InputDecorationView() = default;
InputDecorationView::~InputDecorationView() = default;

void InputDecorationView::create(ControlWidget& owner, QQuickItem* parent) {
    if (!view_) view_.create(owner.context().engine(), QStringLiteral("InputDecorator"), owner.themeObject(), parent);
}

void InputDecorationView::reset() {
    // The controls go before the view because they were built into slot items inside it.
    for (auto& s : slots_) s.reset();
    view_.reset();
    suffixIsReveal_ = false;
}

void InputDecorationView::update(const InputDecoration& d, ControlWidget& owner, QQuickItem* parent) {
    ThemeObject* theme = owner.themeObject();
    create(owner, parent);
    // create does nothing once the view exists, so a changed theme reaches it here.
    view_.setTheme(theme);
    suffixIsReveal_ = d.suffixIsReveal;

    // Indexed by the enum's value, so the names must stay in the order of FormFieldInputBorder.
    static constexpr const char* kBorderNames[] = {"outline", "underline", "none"};
    view_.set("borderKind", QString::fromLatin1(kBorderNames[int(d.border)]));
    view_.override("borderColor", d.borderColor);
    view_.override("borderWidth", d.borderWidth);
    view_.override("borderRadius", d.borderRadius);
    view_.override("focusedBorderColor", d.focusedBorderColor);
    view_.override("focusedBorderWidth", d.focusedBorderWidth);
    view_.set("filled", d.filled);
    view_.override("fillColor", d.fillColor);
    view_.override("hoverColor", d.hoverColor);
    view_.override("focusColor", d.focusColor);

    view_.set("labelText", d.label.isControl ? QString() : d.label.text);
    applyStyle(view_, "labelFont", "labelColor", d.label.style, theme, "bodyLarge");
    view_.set("alignLabelWithHint", d.alignLabelWithHint);
    view_.set("hintText", d.hint);
    applyStyle(view_, "hintFont", "hintColor", d.hintStyle, theme, "bodyLarge");
    view_.set("hintMaxLines", d.hintMaxLines);
    view_.set("helperText", d.helper.isControl ? QString() : d.helper.text);
    applyStyle(view_, "helperFont", "helperColor", d.helper.style, theme, "bodySmall");
    view_.set("helperMaxLines", d.helperMaxLines);
    view_.set("errorText", d.error.isControl ? QString() : d.error.text);
    // The error text is empty for an error control, so the view is told separately that there is
    // an error, in line with InputDecoration::isError.
    view_.set("errorControl", d.error.isControl);
    applyStyle(view_, "errorFont", "errorColor", d.error.style, theme, "bodySmall");
    view_.set("errorMaxLines", d.errorMaxLines);
    view_.set("counterText", d.counter.isControl ? QString() : d.counter.text);
    applyStyle(view_, "counterFont", "counterColor", d.counter.style, theme, "bodySmall");
    view_.set("prefixText", d.prefix.isControl ? QString() : d.prefix.text);
    applyStyle(view_, "prefixFont", "prefixColor", d.prefix.style, theme, "bodyLarge");
    view_.set("suffixText", d.suffix.isControl ? QString() : d.suffix.text);
    applyStyle(view_, "suffixFont", "suffixColor", d.suffix.style, theme, "bodyLarge");

    // Written even without a glyph, so that an icon removed since the last update disappears.
    auto glyph = [&](const char* text, const char* family, const DecorationIcon& i) {
        view_.set(text, i.glyph ? i.glyph->text() : QString());
        view_.set(family, i.glyph ? i.glyph->fontFamily() : QStringLiteral("Material Icons"));
    };
    glyph("iconGlyph", "iconFamily", d.icon);
    glyph("prefixGlyph", "prefixFamily", d.prefixIcon);
    glyph("suffixGlyph", "suffixFamily", d.suffixIcon);

    // Here -1 on each side means that no content_padding was given; a given 0 stays 0 and means no
    // padding.
    const QMarginsF pad = d.contentPadding.value_or(QMarginsF(-1, -1, -1, -1));
    view_.set("paddingLeft", pad.left());
    view_.set("paddingTop", pad.top());
    view_.set("paddingRight", pad.right());
    view_.set("paddingBottom", pad.bottom());
    view_.set("dense", d.dense);
    view_.set("collapsed", d.collapsed);

    placeControls(d, owner);
}

void InputDecorationView::placeControls(const InputDecoration& d, ControlWidget& owner) {
    // The index ties this list, kSlots and slots_ together, so all three must keep the same order.
    // A new element has to be added at the same place in each.
    const bool isControl[9] = {d.label.isControl,  d.prefix.isControl,     d.suffix.isControl,
                               d.icon.isControl,   d.prefixIcon.isControl, d.suffixIcon.isControl,
                               d.helper.isControl, d.error.isControl,      d.counter.isControl};
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        if (!isControl[i]) {
            // An element that was a control and is now a text, or gone, must not leave its old
            // control in the slot. The emptied ChildWidgets is kept for the next control.
            if (slots_[i]) slots_[i]->clear();
            continue;
        }
        // Slots are found by object name anywhere below the view. When the name is not found, the
        // control is left out without an error.
        auto* slot = view_.item()->findChild<QQuickItem*>(QString::fromLatin1(kSlots[i].second));
        if (!slot) continue;
        if (!slots_[i]) slots_[i] = std::make_unique<ChildWidgets>(owner);
        slots_[i]->buildWidget(*owner.control(), kSlots[i].first, slot);
    }
}

// These states go straight to the view without a new InputDecoration. What was computed from the
// state, such as the counter text, still needs a new build and update.
void InputDecorationView::setFocused(bool focused) { view_.set("focused", focused); }
void InputDecorationView::setEmpty(bool empty) { view_.set("empty", empty); }
void InputDecorationView::setEnabled(bool enabled) { view_.set("enabled", enabled); }
void InputDecorationView::setMultiline(bool multiline) { view_.set("multiline", multiline); }

void InputDecorationView::setContent(QQuickItem* content) { view_.set("content", QVariant::fromValue(content)); }

}  // namespace korvel
