/*
 * Turns a control's properties into a live text editor inside a material or iOS-style frame, and
 * turns the user's edits back into property changes and events. An apply validates first, rebuilds
 * the frame or editor only when the look or line mode has changed, then pushes the editor
 * settings, value, frame and focused look in that order. User input comes back through the
 * FieldEditor callbacks, which commit it and refresh the frame at once. value_ and lastSelection_
 * hold what both directions last agreed on, so that neither repeats the other's change.
 */
#include "controls/textfield/text_field_base.h"

#include <QCursor>
#include <QQuickItem>

#include "controls/input/field_box.h"
#include "controls/input/field_editor.h"
#include "controls/input/input_hints.h"
#include "controls/input/tap_outside.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/render_context.h"
#include "values/border.h"
#include "values/getters.h"
#include "values/mouse_cursor.h"
#include "values/theme.h"
#include "values/theme_object.h"

namespace korvel {

namespace {

constexpr double kDefaultFieldWidth = 300;

enum class OverlayVisibilityMode { Never, Editing, NotEditing, Always };

// The name is matched without regard to case, so "notEditing" finds "notediting". A missing or
// unknown name gives `def`, which is Always for prefix and suffix and Never for the clear button.
OverlayVisibilityMode visibilityMode(const Props& p, std::string_view key, OverlayVisibilityMode def) {
    const std::optional<std::string> name = p.optionalText(key);
    if (!name) return def;
    static constexpr std::pair<std::string_view, OverlayVisibilityMode> kNames[] = {
        {"never", OverlayVisibilityMode::Never},
        {"editing", OverlayVisibilityMode::Editing},
        {"notediting", OverlayVisibilityMode::NotEditing},
        {"always", OverlayVisibilityMode::Always}};
    for (const auto& [n, mode] : kNames)
        if (QString::fromStdString(*name).compare(QLatin1String(n.data(), qsizetype(n.size())), Qt::CaseInsensitive) ==
            0)
            return mode;
    return def;
}

// Overlays show "editing" while the field holds text and "notEditing" while it is empty.
bool shown(OverlayVisibilityMode mode, bool hasText) {
    switch (mode) {
        case OverlayVisibilityMode::Never: return false;
        case OverlayVisibilityMode::Editing: return hasText;
        case OverlayVisibilityMode::NotEditing: return !hasText;
        case OverlayVisibilityMode::Always: break;
    }
    return true;
}

int horizontalAlignment(TextAlign a) {
    switch (a) {
        case TextAlign::Right:
        case TextAlign::End: return Qt::AlignRight;
        case TextAlign::Center: return Qt::AlignHCenter;
        default: return Qt::AlignLeft;
    }
}

std::optional<IconData> materialIcon(const char* name) {
    if (auto code = iconCode(IconSet::Material, name)) return coreIconData(*code);
    return std::nullopt;
}

// Base and extent keep their direction: a selection made from 5 back to 2 is sent as base 5,
// extent 2.
Value selectionValue(const EditValue& v) {
    return map(
        {{"base_offset", v.base}, {"extent_offset", v.extent}, {"affinity", "downstream"}, {"directional", false}});
}

// `expand` may be a flag or a factor: true and 2 both expand, while false, 0 and a missing value
// do not.
bool expands(const Props& p) {
    const Value& e = p.raw("expand");
    if (e.isBool()) return e.asBool();
    return p.integer("expand", 0) != 0;
}

}  // namespace

TextFieldBase::TextFieldBase(ControlWidget& host) : ValueControl(host) {}

TextFieldBase::~TextFieldBase() {
    // A focused editor reports losing focus while it is deleted: nothing may reach this renderer then.
    if (editor_) QObject::disconnect(editor_, &QQuickItem::activeFocusChanged, nullptr, nullptr);
    // The menu and the FieldEditor were created on the editor item, so they go before editorView_,
    // which holds it.
    tapOutside_.reset();
    menu_.reset();
    field_.reset();
    editorView_.reset();
}

QQuickItem* TextFieldBase::editorItem() const { return editor_; }

QQuickItem* TextFieldBase::frameItem() const {
    return builtCupertino_.value_or(false) ? cupertinoFrame_.item() : decoration_.item();
}

// Runs before apply touches any view, so a bad value throws while the field is still as it was.
void TextFieldBase::validate(const Props& p) const {
    if (auto max = p.integer("max_length"); max && (*max < -1 || *max == 0))
        throw KorvelError("max_length must be -1 (no limit) or a positive number, got " + std::to_string(*max) + ".");
    const bool multi = p.flag("multiline") || p.flag("shift_enter");
    const std::optional<std::int64_t> minLines = p.integer("min_lines");
    const std::optional<std::int64_t> maxLines = p.integer("max_lines");
    if (minLines && *minLines < 1)
        throw KorvelError("min_lines must be 1 or more, got " + std::to_string(*minLines) + ".");
    if (maxLines && *maxLines < 1)
        throw KorvelError("max_lines must be 1 or more, got " + std::to_string(*maxLines) + ".");
    // 0 stands for no upper limit here. A single-line field without max_lines gets 1, so min_lines
    // 3 alone throws, while the same value with `multiline` passes.
    const std::int64_t effectiveMax = maxLines.value_or(multi ? 0 : 1);
    if (minLines && effectiveMax > 0 && *minLines > effectiveMax)
        throw KorvelError("min_lines (" + std::to_string(*minLines) + ") must not be more than max_lines (" +
                          std::to_string(effectiveMax) + ").");
    if (p.flag("password") && multi) throw KorvelError("A password field cannot be multiline.");
}

void TextFieldBase::apply() {
    const Props p = props();
    validate(p);
    std::optional<QRegularExpression> filter = parseInputFilter(p.raw("input_filter"));

    if (!box_) {
        box_ = new FieldBox();
        setRoot(box_);
        handleMethods([this](const std::string& name, const Value&, MethodReply reply) {
            if (name != "focus") throw KorvelError("Unknown " + methodOwner() + " method: " + name);
            requestFocus();
            reply.resolve(Value());
        });
    }
    const bool look = cupertino();
    // An empty builtCupertino_ differs from either look, so the first apply builds. buildFrame
    // also clears builtMultiline_, which makes the next check build a fresh editor in the new
    // frame.
    if (builtCupertino_ != look) buildFrame(look);
    const bool multi = p.flag("multiline") || p.flag("shift_enter");
    if (builtMultiline_ != multi) buildEditor(multi);

    // field_ exists from here on. applyFrame reads the editor's text for the counter, placeholder
    // and overlays, so syncValue has to come before it.
    field_->gate().setFilter(std::move(filter));
    applyEditor(p);
    syncValue(p);
    applyFrame(p);
    applyFocusedLook(p);

    box_->setFixedWidth(p.has("width") || expands(p) ? std::nullopt : std::optional<double>(kDefaultFieldWidth));
    box_->setFillHeight(p.flag("fit_parent_size"));

    syncFocusTokens(p);
    // Autofocus counts on the first apply only. The flag is set even when `autofocus` is off, so
    // turning it on later does not take the focus.
    if (!autofocusDone_) {
        autofocusDone_ = true;
        if (p.flag("autofocus")) requestFocus();
    }
}

void TextFieldBase::buildFrame(bool cupertinoLook) {
    builtCupertino_ = cupertinoLook;
    // The editor lives in the frame: it is made again in the new one.
    tapOutside_.reset();
    // Parts that refer to the editor go first, the frames that contain it last. Both kinds of
    // frame are reset because builtCupertino_ already holds the new look.
    menu_.reset();
    field_.reset();
    editorView_.reset();
    editor_ = nullptr;
    builtMultiline_.reset();
    cupertinoPrefix_.reset();
    cupertinoSuffix_.reset();
    decoration_.reset();
    cupertinoFrame_.reset();
    if (cupertinoLook) {
        cupertinoFrame_.create(context().engine(), QStringLiteral("CupertinoFieldFrame"), themeObject(), box_);
        cupertinoFrame_.on<>("revealClicked", [this] { toggleReveal(); });
        // Setting the text from code does not count as a user edit, so onEdited is called by hand
        // to write the empty `value` and send "change". A field that is already empty sends
        // nothing.
        cupertinoFrame_.on<>("clearClicked", [this] {
            if (!field_ || field_->text().isEmpty()) return;
            field_->setText(QString());
            onEdited(QString());
        });
        box_->setItem(cupertinoFrame_.item());
    } else {
        decoration_.create(host(), box_);
        decoration_.view().on<>("suffixIconClicked", [this] {
            if (decoration_.suffixIsReveal()) toggleReveal();
        });
        box_->setItem(decoration_.item());
    }
}

// Replaces the editor but keeps the text. The frame must exist already, since the new editor is
// created under its item.
void TextFieldBase::buildEditor(bool multiline) {
    builtMultiline_ = multiline;
    tapOutside_.reset();
    menu_.reset();
    field_.reset();
    editorView_.reset();
    QQuickItem* frame = frameItem();
    editorView_.create(context().engine(), multiline ? QStringLiteral("FieldTextArea") : QStringLiteral("FieldInput"),
                       themeObject(), frame);
    // FieldTextArea wraps its editor and hands it out through "edit"; FieldInput is the editor
    // itself. So in the multiline case editor_ is not the view's item, and it is the view's item
    // that the frame gets as content.
    editor_ = multiline ? qobject_cast<QQuickItem*>(editorView_.get("edit").value<QObject*>()) : editorView_.item();

    FieldEditor::Callbacks callbacks;
    callbacks.edited = [this](const QString& text) { onEdited(text); };
    callbacks.selectionChanged = [this](const EditValue& v) { onSelection(v); };
    callbacks.enterSubmitted = [this] { control().triggerEvent("submit"); };
    callbacks.pressed = [this] {
        if (!focused_ || control().getBool("always_call_on_tap")) control().triggerEvent("click");
    };
    callbacks.contextMenuRequested = [this](QPointF pos) { showContextMenu(pos); };
    field_ = std::make_unique<FieldEditor>(editor_, multiline, std::move(callbacks));
    if (!multiline)
        editorView_.on<>("accepted", [this] {
            if (field_) control().triggerEvent("submit", Value(field_->text().toStdString()));
        });

    tapOutside_ = std::make_unique<TapOutsideWatcher>([this] { control().triggerEvent("tap_outside"); });
    trackFocus(editor_);
    QObject::connect(editor_, &QQuickItem::activeFocusChanged, editor_, [this](bool f) { onFocusChanged(f); });

    if (builtCupertino_.value_or(false))
        cupertinoFrame_.set("content", QVariant::fromValue(editorView_.item()));
    else
        decoration_.setContent(editorView_.item());
    // value_ holds the last text from either side, so a switch of look or line mode keeps what the
    // user typed. Before the first syncValue there is nothing to restore.
    if (valueTaken_) field_->setText(value_);
    lastSelection_ = field_->value();
    // The old editor's loss of focus is ignored in onFocusChanged because field_ is empty by then,
    // so the flag has to be read from the new editor.
    focused_ = editor_->hasActiveFocus();
}

void TextFieldBase::applyEditor(const Props& p) {
    editorView_.setTheme(themeObject());
    EditGate& gate = field_->gate();
    gate.setCapitalization(p.enumeration("capitalization", TextCapitalization::None));
    // validate has let through only -1 or a positive number, so 0 reaches the gate both for -1 and
    // for a missing max_length.
    gate.setMaxLength(int(std::max<std::int64_t>(0, p.integer("max_length", 0))));
    field_->setIgnoreUpDown(p.flag("ignore_up_down_keys"));
    field_->setShiftEnter(p.flag("shift_enter"));

    const bool password = p.flag("password");
    const bool hidden = password && !revealed_;
    // The FieldEditor is told in both line modes, while the echo mode below is set on the
    // single-line editor only. validate has already refused multiline passwords.
    field_->setHidden(hidden);
    if (!builtMultiline_.value_or(false)) {
        editorView_.set("echoMode", hidden ? 2 : 0);  // TextInput.Password / TextInput.Normal
        QString mask = p.qtext("obscuring_character");
        editorView_.set("passwordCharacter", mask.isEmpty() ? QStringLiteral("\u2022") : mask.left(1));
    }
    keyboardType_ =
        p.enumeration("keyboard_type", builtMultiline_.value_or(false) ? KeyboardType::Multiline : KeyboardType::Text);
    autofillHints_ = parseAutofillHints(p.raw("autofill_hints"));
    const KeyboardType keyboard = keyboardType_;
    editor_->setProperty("inputMethodHints",
                         QVariant::fromValue(Qt::InputMethodHints(inputMethodHints(
                             keyboard, password, p.flag("autocorrect", true), p.flag("enable_suggestions", true)))));
    editor_->setProperty("readOnly", p.flag("read_only"));
    editor_->setProperty("enabled", enabled());
    editor_->setProperty("selectByMouse", p.flag("enable_interactive_selection", true));
    editor_->setProperty("activeFocusOnPress", p.flag("can_request_focus", true));
    editor_->setActiveFocusOnTab(p.flag("can_request_focus", true));
    editor_->setAcceptedMouseButtons(p.flag("ignore_pointers") ? Qt::NoButton : Qt::AllButtons);

    editor_->setProperty("horizontalAlignment", horizontalAlignment(p.enumeration("text_align", TextAlign::Start)));
    // The value runs from -1 (top) to 1 (bottom) and is cut into thirds: -0.5 gives top, 0.2
    // centre and 0.5 bottom.
    if (auto v = p.number("text_vertical_align"))
        editor_->setProperty("verticalAlignment", *v < -1.0 / 3  ? int(Qt::AlignTop)
                                                  : *v > 1.0 / 3 ? int(Qt::AlignBottom)
                                                                 : int(Qt::AlignVCenter));

    const bool cupertinoLook = builtCupertino_.value_or(false);
    // `cursor_error_color` wins over `cursor_color` only in the material look and only while
    // `error` is set.
    std::optional<QColor> cursor = p.color("cursor_color");
    if (!cupertinoLook && p.has("error"))
        if (auto errorCursor = p.color("cursor_error_color")) cursor = errorCursor;
    editorView_.override("cursorColor", cursor);
    editorView_.set("cursorWidth", p.number("cursor_width", 2));
    editorView_.set("cursorHeight", p.number("cursor_height", -1));
    editorView_.set("cursorRadius", p.number("cursor_radius", cupertinoLook ? 2 : 0));
    editorView_.set("showCursor", p.flag("show_cursor", true));
    // Written in both cases because a plain property keeps its old value: without the fallback a
    // removed `selection_color` would stay visible.
    if (auto selection = p.color("selection_color"))
        editor_->setProperty("selectionColor", *selection);
    else
        editor_->setProperty("selectionColor", themeObject()->property("selectionColor"));

    // With `fit_parent_size` the box fills the height, so the control's own line limits are
    // dropped: at least 1 line and 0 for no maximum.
    if (builtMultiline_.value_or(false)) {
        const bool fit = p.flag("fit_parent_size");
        editorView_.set("minLines", fit ? 1 : int(p.integer("min_lines", 1)));
        editorView_.set("maxLines", fit ? 0 : int(p.integer("max_lines", 0)));
    }

    if (auto cursorName = p.mouseCursor())
        editor_->setCursor(QCursor(Qt::CursorShape(qtCursorShape(*cursorName))));
    else
        editor_->setCursor(QCursor(Qt::IBeamCursor));
}

// Also run on a focus change, since `focused_color` depends on focused_. The colour is picked from
// weakest to strongest: the one in `text_style`, then `color`, then `focused_color` while focused.
void TextFieldBase::applyFocusedLook(const Props& p) {
    const std::optional<TextStyle> style = p.textStyle("text_style");
    const std::optional<double> size = p.number("text_size");
    const std::optional<QColor> color = p.color("color");
    const std::optional<QColor> focusedColor = p.color("focused_color");
    if (style || size) {
        QFont font = themeObject()->property("bodyLarge").value<QFont>();
        if (style) font = style->applyTo(font);
        // `text_size` wins over the size in `text_style`. It is cut to whole pixels, so 14.8
        // becomes 14; zero and negative sizes are skipped.
        if (size && *size > 0) font.setPixelSize(int(*size));
        editorView_.override("font", std::optional<QFont>(font));
    } else {
        editorView_.override("font", std::optional<QVariant>());
    }
    std::optional<QColor> shownColor = style ? style->color : std::nullopt;
    if (color) shownColor = color;
    if (focused_ && focusedColor) shownColor = focusedColor;
    editorView_.override("color", shownColor);
}

void TextFieldBase::applyFrame(const Props& p) {
    if (builtCupertino_.value_or(false))
        applyCupertinoFrame(p);
    else
        applyMaterialFrame(p);
}

void TextFieldBase::applyMaterialFrame(const Props& p) {
    InputDecorationState state;
    state.focused = focused_;
    const QString text = field_->text();
    state.textLength = characterCount(text);
    state.maxLength = p.integer("max_length");
    if (p.flag("password") && p.flag("can_reveal_password"))
        state.revealIcon = materialIcon(revealed_ ? "visibility_off" : "visibility");
    const InputDecoration d = buildInputDecoration(p, state, context().iconResolvers());
    decoration_.update(d, host(), box_);
    decoration_.setFocused(focused_);
    decoration_.setEmpty(text.isEmpty());
    decoration_.setEnabled(enabled());
    decoration_.setMultiline(builtMultiline_.value_or(false));
    // A counter has to follow every keystroke. Without a maximum or counter text, onEdited skips
    // the full update and only passes on the empty state.
    liveFrame_ = state.maxLength.has_value() || !d.counter.text.isEmpty();
}

void TextFieldBase::applyCupertinoFrame(const Props& p) {
    StyleView& f = cupertinoFrame_;
    f.setTheme(themeObject());
    const QString text = field_->text();
    const bool hasText = !text.isEmpty();
    f.set("empty", !hasText);
    f.set("enabled", enabled());
    f.set("multiline", builtMultiline_.value_or(false));

    const std::optional<QColor> bg = p.color("bgcolor");
    f.override("bgColor", bg);
    f.set("hasBackground", true);
    // A thin line on all sides, used when `border` gives nothing. A string border takes its width
    // from `border_width` instead, and other borders give a width per side.
    double top = 0.5, right = 0.5, bottom = 0.5, left = 0.5;
    std::optional<QColor> borderColor;
    const Value& border = p.raw("border");
    if (border.isString()) {
        const double width = p.number("border_width", 1);
        borderColor = p.color("border_color", Qt::black);
        switch (p.enumeration("border", FormFieldInputBorder::Outline)) {
            case FormFieldInputBorder::Outline: top = right = bottom = left = width; break;
            case FormFieldInputBorder::Underline:
                top = right = left = 0;
                bottom = width;
                break;
            case FormFieldInputBorder::None: top = right = bottom = left = 0; break;
        }
        // An underline has square corners; the radius block below skips this case so that the 0
        // stays.
        if (p.enumeration("border", FormFieldInputBorder::Outline) == FormFieldInputBorder::Underline)
            f.set("radius", 0.0);
    } else if (auto b = getBorder(control(), &theme())) {
        auto side = [](const std::optional<BorderSide>& s) { return s && s->visible() ? s->width : 0.0; };
        top = side(b->top), right = side(b->right), bottom = side(b->bottom), left = side(b->left);
        // The frame takes one colour, so the last visible side in the order top, right, bottom,
        // left decides: a red top and a blue left side give blue.
        for (const auto& s : {b->top, b->right, b->bottom, b->left})
            if (s && s->visible()) borderColor = s->color;
    }
    f.set("borderTop", top);
    f.set("borderRight", right);
    f.set("borderBottom", bottom);
    f.set("borderLeft", left);
    f.override("borderColor", borderColor);
    if (!(border.isString() &&
          p.enumeration("border", FormFieldInputBorder::Outline) == FormFieldInputBorder::Underline)) {
        if (auto r = p.borderRadius("border_radius"))
            f.set("radius", r->topLeft);
        else
            f.set("radius", 5.0);
    }
    f.set("padding", p.insets("padding", QMarginsF(7, 7, 7, 7)).left());

    QString placeholder = p.qtext("placeholder_text");
    // This frame is given no label of its own, so a text `label` fills in for a missing
    // placeholder.
    if (placeholder.isEmpty() && p.raw("label").isString()) placeholder = p.qtext("label");
    f.set("placeholderText", placeholder);
    std::optional<TextStyle> placeholderStyle = p.textStyle("placeholder_style");
    if (!placeholderStyle) placeholderStyle = p.textStyle("label_style");
    if (placeholderStyle) {
        f.override(
            "placeholderFont",
            std::optional<QFont>(placeholderStyle->applyTo(themeObject()->property("bodyLarge").value<QFont>())));
        f.override("placeholderColor", placeholderStyle->color);
    } else {
        // Passed empty rather than skipped, so that a style from an earlier apply does not linger.
        f.override("placeholderFont", std::optional<QVariant>());
        f.override("placeholderColor", std::optional<QVariant>());
    }

    // The reveal button takes the suffix's place: while it is available, suffixShown is false
    // whatever the visibility mode.
    const bool reveal = p.flag("password") && p.flag("can_reveal_password");
    f.set("revealGlyph", reveal ? QString(QChar(revealed_ ? 0xF662 : 0xF424)) : QString());
    const bool prefixShown = shown(visibilityMode(p, "prefix_visibility_mode", OverlayVisibilityMode::Always), hasText);
    const bool suffixShown =
        !reveal && shown(visibilityMode(p, "suffix_visibility_mode", OverlayVisibilityMode::Always), hasText);
    f.set("prefixShown", prefixShown);
    f.set("suffixShown", suffixShown);
    f.set("clearShown",
          shown(visibilityMode(p, "clear_button_visibility_mode", OverlayVisibilityMode::Never), hasText));
    f.set("prefixText", p.raw("prefix").isString() ? p.qtext("prefix") : QString());
    f.set("suffixText", p.raw("suffix").isString() ? p.qtext("suffix") : QString());
    // Builds a child control into the slot found by object name. When the key no longer holds a
    // control, the old child is cleared but the ChildWidgets object is kept for reuse.
    auto place = [&](std::unique_ptr<ChildWidgets>& widgets, const char* key, const char* slotName) {
        if (!p.raw(key).isControl()) {
            if (widgets) widgets->clear();
            return;
        }
        auto* slot = f.item()->findChild<QQuickItem*>(QString::fromLatin1(slotName));
        if (!slot) return;
        if (!widgets) widgets = std::make_unique<ChildWidgets>(host());
        widgets->buildWidget(control(), key, slot);
    };
    place(cupertinoPrefix_, "prefix", "prefixSlot");
    place(cupertinoSuffix_, "suffix", "suffixSlot");
    // The placeholder and the overlays depend on whether there is text, so each edit has to
    // refresh this frame.
    liveFrame_ = true;
}

void TextFieldBase::syncValue(const Props& p) {
    const QString value = p.qtext("value");
    // value_ also follows the user's edits, so text just typed does not come back as a change and
    // move the caret. valueTaken_ makes the first run count even if the value is empty.
    if (!valueTaken_ || value != value_) {
        value_ = value;
        valueTaken_ = true;
        field_->setText(value);
        lastSelection_ = field_->value();
    }
    const Value& selection = p.raw("selection");
    // Done after the value, because the offsets are clamped to the text now in the editor: with
    // "abc" an offset of 10 becomes 3 and -1 becomes 0.
    if (selection.isMap()) {
        const Map& m = *selection.asMap();
        const int size = int(field_->text().size());
        const int base = std::clamp<int>(int(parseInt(m.get("base_offset"), 0)), 0, size);
        const int extent = std::clamp<int>(int(parseInt(m.get("extent_offset"), 0)), 0, size);
        const EditValue current = field_->value();
        if (current.base != base || current.extent != extent) {
            field_->setSelection(base, extent);
            lastSelection_ = field_->value();
        }
    }
}

// A token asks for its action once: "1" acts when first seen, a repeated "1" does nothing, and "2"
// acts again.
void TextFieldBase::syncFocusTokens(const Props& p) {
    if (auto token = p.optionalText("focus"); token && token != lastFocusToken_) {
        lastFocusToken_ = token;
        requestFocus();
    }
    if (auto token = p.optionalText("blur"); token && token != lastBlurToken_) {
        lastBlurToken_ = token;
        if (editor_) editor_->setFocus(false);
    }
}

void TextFieldBase::onEdited(const QString& text) {
    // Set before the commit, so that an apply caused by it finds the value unchanged and leaves
    // the caret alone.
    value_ = text;
    const Value v(text.toStdString());
    commit("value", v, "change", v);
    if (builtCupertino_.value_or(false) || liveFrame_) {
        try {
            applyFrame(props());
        } catch (const std::exception&) {
            // The last build checked these values; a failure now leaves the frame as it was.
        }
    } else {
        decoration_.setEmpty(text.isEmpty());
    }
}

// Drops reports that repeat the known offsets. These are remembered even when
// `on_selection_change` is off, so turning it on later does not report an old selection.
void TextFieldBase::onSelection(const EditValue& v) {
    if (lastSelection_ && lastSelection_->base == v.base && lastSelection_->extent == v.extent) return;
    lastSelection_ = v;
    if (v.base < 0 || v.extent < 0 || !control().getBool("on_selection_change")) return;
    // The text is cut between the smaller and the larger offset: in "hello", base 5 and extent 2
    // give start 2, end 5 and "llo".
    const int start = std::min(v.base, v.extent), end = std::max(v.base, v.extent);
    const Value selection = selectionValue(v);
    commit("selection", selection, "selection_change",
           map({{"selected_text", v.text.mid(start, end - start).toStdString()}, {"selection", selection}}));
}

void TextFieldBase::onFocusChanged(bool focused) {
    // field_ is empty while a rebuild deletes the old editor; that loss of focus must not reach
    // the frame being replaced.
    if (!field_) return;
    focused_ = focused;
    if (focused && control().getBool("on_tap_outside"))
        tapOutside_->watch(box_);
    else
        tapOutside_->stop();
    try {
        const Props p = props();
        applyFrame(p);
        applyFocusedLook(p);
    } catch (const std::exception&) {
        // As in onEdited.
    }
}

void TextFieldBase::toggleReveal() {
    // Only flips the flag; the scheduled update turns it into the echo mode and the matching icon.
    revealed_ = !revealed_;
    host().scheduleUpdate();
}

// The menu is made on first use and belongs to the current editor, so a rebuild drops it. Returns
// null while there is no editor.
QObject* TextFieldBase::showContextMenu(QPointF pos) {
    if (!field_ || !editor_) return nullptr;
    if (!menu_) {
        menu_.create(context().engine(), QStringLiteral("TextContextMenu"), themeObject(), editor_);
        menu_.on<>("cutChosen", [this] {
            if (field_) field_->cut();
        });
        menu_.on<>("copyChosen", [this] {
            if (field_) field_->copy();
        });
        menu_.on<>("pasteChosen", [this] {
            if (field_) field_->paste();
        });
        menu_.on<>("selectAllChosen", [this] {
            if (field_) field_->selectAll();
        });
    }
    // Refreshed at every opening, since the selection, clipboard and enabled state may have
    // changed. Paste needs an enabled field that is not read-only; copy and select all ask for
    // neither here.
    menu_.setTheme(themeObject());
    menu_.set("canCut", field_->canCut() && enabled());
    menu_.set("canCopy", field_->canCopy());
    menu_.set("canPaste", field_->canPaste() && enabled() && !control().getBool("read_only"));
    menu_.set("canSelectAll", !field_->text().isEmpty());
    menu_.set("x", pos.x());
    menu_.set("y", pos.y());
    QMetaObject::invokeMethod(menu_.object(), "open");
    return menu_.object();
}

}  // namespace korvel
