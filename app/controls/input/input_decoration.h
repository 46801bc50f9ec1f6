// The input decoration of fields (`buildInputDecoration`): the frame, fill, floating label, hint, helper,
// error, counter, prefix, suffix and icons read from a control's decoration keys, and the view that draws
// them around a field's content (the style library's InputDecorator).
//
//   InputDecoration d = buildInputDecoration(props(), {.focused = f, .textLength = n, .maxLength = m}, icons);
//   decorationView.update(d, host());          // makes the view on first use, places control elements
//   decorationView.setContent(editorItem);
//
// Text fields and dropdowns share it. Colors not given follow the theme (Material 3 look); a frame whose
// color or width is given is drawn with exactly those.
#pragma once

#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <span>

#include "rendering/kit/props.h"
#include "rendering/kit/style_view.h"
#include "values/enums.h"
#include "values/icon_data.h"
#include "values/text_style.h"

namespace korvel {

class ChildWidgets;
class ControlWidget;

enum class FormFieldInputBorder { Outline, Underline, None };
template <>
struct EnumTraits<FormFieldInputBorder> {
    static constexpr std::array<std::pair<std::string_view, FormFieldInputBorder>, 3> names{{
        {"outline", FormFieldInputBorder::Outline},
        {"underline", FormFieldInputBorder::Underline},
        {"none", FormFieldInputBorder::None},
    }};
    static constexpr std::optional<FormFieldInputBorder> standardDefault = FormFieldInputBorder::Outline;
    static constexpr std::string_view standardKey = "border";
};

// A decoration element given as a text or as a control (the property name is kept to build the control).
struct DecorationPart {
    QString text;
    bool isControl = false;
    std::optional<TextStyle> style;
    bool operator==(const DecorationPart&) const = default;
};

// An icon element: a glyph of an icon font, or a control.
struct DecorationIcon {
    std::optional<IconData> glyph;
    bool isControl = false;
    bool operator==(const DecorationIcon&) const = default;
};

struct InputDecorationState {
    bool focused = false;
    // The reveal-password icon of the field, when it has one (shown unless `suffix_icon` is set).
    std::optional<IconData> revealIcon;
    // The text length (in characters) when the decoration is built, and the field's `max_length`.
    int textLength = 0;
    std::optional<std::int64_t> maxLength;
};

struct InputDecoration {
    FormFieldInputBorder border = FormFieldInputBorder::Outline;
    // The frame line while enabled and unfocused; none: the theme's (width 0: no line).
    std::optional<QColor> borderColor;
    std::optional<double> borderWidth;
    std::optional<double> borderRadius;
    // The frame line while focused; none: the theme's.
    std::optional<QColor> focusedBorderColor;
    std::optional<double> focusedBorderWidth;
    bool filled = false;
    std::optional<QColor> fillColor, hoverColor, focusColor;

    DecorationPart label, helper, error, counter, prefix, suffix;
    std::optional<TextStyle> hintStyle;
    QString hint;
    int hintMaxLines = 1, helperMaxLines = 1, errorMaxLines = 1;
    bool alignLabelWithHint = false;
    DecorationIcon icon, prefixIcon, suffixIcon;
    // The suffix icon is the reveal-password icon (a tap toggles the hidden text).
    bool suffixIsReveal = false;

    std::optional<QMarginsF> contentPadding;
    bool dense = false;
    bool collapsed = false;

    bool isError() const { return !error.text.isEmpty() || error.isControl; }
};

// Reads the decoration keys of a control. Throws KorvelError for values the sender plainly got wrong.
InputDecoration buildInputDecoration(const Props& p, const InputDecorationState& state,
                                     std::span<const IconDataResolver> icons);

// The counter text: "{value_length}", "{max_length}" and "{symbols_left}" replaced ("None" without a
// maximum length).
QString counterText(const QString& pattern, int textLength, std::optional<std::int64_t> maxLength);

// The InputDecorator view of a renderer, with the controls of its control elements in their slots.
class InputDecorationView {
public:
    InputDecorationView();
    ~InputDecorationView();

    // Makes the view below `parent` (nothing when it exists); `owner` is the renderer's widget (its control
    // holds the decoration keys, its theme is used).
    void create(ControlWidget& owner, QQuickItem* parent);
    // Deletes the view and the controls in its slots.
    void reset();
    // Makes the view (first call) and brings it in line with the decoration.
    void update(const InputDecoration& decoration, ControlWidget& owner, QQuickItem* parent);
    // Whether the suffix icon shown is the reveal-password icon (its taps toggle the hidden text).
    bool suffixIsReveal() const { return suffixIsReveal_; }
    // The field's state that changes without a rebuild.
    void setFocused(bool focused);
    void setEmpty(bool empty);
    void setEnabled(bool enabled);
    void setMultiline(bool multiline);
    // The content shown inside the frame (a text editor, a selection).
    void setContent(QQuickItem* content);

    StyleView& view() { return view_; }
    QQuickItem* item() const { return view_.item(); }

private:
    void placeControls(const InputDecoration& d, ControlWidget& owner);

    StyleView view_;
    // One set of child widgets per control element: label, prefix, suffix, icon, prefix_icon, suffix_icon,
    // helper, error, counter.
    std::array<std::unique_ptr<ChildWidgets>, 9> slots_;
    bool suffixIsReveal_ = false;
};

}  // namespace korvel
