/*
 * Joins a text editor, a suggestion index and a popup list into one field. `apply` builds the
 * parts once and then copies changed properties in; typing goes through `onEdited`, which commits
 * the value and rebuilds the options, and both Enter and a click end in `choose`. `options_` holds
 * indexes into the index's suggestions, and `highlighted_` is a row of `options_`, so the two are
 * reset together. `chosen_` keeps the list closed after a choice or Escape until the next edit.
 */
#include "controls/autocomplete/auto_complete_control.h"

#include <QKeyEvent>
#include <QQuickItem>

#include "controls/autocomplete/autofill_group_control.h"
#include "controls/input/field_box.h"
#include "controls/input/field_editor.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"

namespace korvel {

AutoCompleteControl::AutoCompleteControl(ControlWidget& host) : ValueControl(host) {}

AutoCompleteControl::~AutoCompleteControl() {
    // A focused editor reports losing focus while it is deleted: nothing may reach this renderer then.
    if (QQuickItem* editor = editorView_.item())
        QObject::disconnect(editor, &QQuickItem::activeFocusChanged, nullptr, nullptr);
    // The field editor was built on the view's item, so it goes before the view.
    field_.reset();
    editorView_.reset();
}

void AutoCompleteControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<AutoCompleteControl>("AutoCompleteControl");
}

void AutoCompleteControl::apply() {
    const Props p = props();
    // Built on the first update only; later updates reuse the items, which keeps focus and the
    // signal connections.
    if (!box_) {
        box_ = new FieldBox();
        setRoot(box_);
        decoration_.create(host(), box_);
        box_->setItem(decoration_.item());
        editorView_.create(context().engine(), QStringLiteral("FieldInput"), themeObject(), decoration_.item());
        decoration_.setContent(editorView_.item());
        // Reached by Tab and Shift+Tab like any text field.
        editorView_.item()->setActiveFocusOnTab(true);
        FieldEditor::Callbacks callbacks;
        callbacks.edited = [this](const QString& text) { onEdited(text); };
        callbacks.key = [this](QKeyEvent* e) { return onKey(e); };
        field_ = std::make_unique<FieldEditor>(editorView_.item(), false, std::move(callbacks));
        editorView_.on<>("accepted", [this] {
            if (!options_.empty()) choose(highlighted_);
        });
        QObject::connect(editorView_.item(), &QQuickItem::activeFocusChanged, editorView_.item(), [this](bool focused) {
            decoration_.setFocused(focused);
            showList(focused);
        });
        trackFocus(editorView_.item());
        list_.create(context().engine(), QStringLiteral("SuggestionList"), themeObject(), box_);
        list_.on<int>("chosen", [this](int row) { choose(row); });
    }
    // A plain field: the default decoration, whatever decoration keys the control has.
    InputDecoration plain;
    plain.border = FormFieldInputBorder::Underline;
    decoration_.update(plain, host(), box_);
    decoration_.setEnabled(enabled());
    editorView_.setTheme(themeObject());
    editorView_.item()->setProperty("enabled", enabled());
    list_.setTheme(themeObject());
    list_.set("maxHeight", p.number("suggestions_max_height", 200));
    box_->setFixedWidth(std::nullopt);

    const Value& suggestions = p.raw("suggestions");
    bool optionsStale = false;
    // Compared as the raw value, so an update that leaves the suggestions alone does not parse and
    // lower-case them all again.
    if (suggestions != suggestionsValue_) {
        suggestionsValue_ = suggestions;
        index_.setSuggestions(parseSuggestions(suggestions));
        optionsStale = true;
    }
    const QString value = p.qtext("value");
    // `onEdited` stores typed text in `value_`, so the same value coming back does not rewrite the
    // field. `valueTaken_` lets the first update through even when the value is empty and equals
    // the initial `value_`.
    if (!valueTaken_ || value != value_) {
        value_ = value;
        valueTaken_ = true;
        field_->setText(value);
        decoration_.setEmpty(value.isEmpty());
        optionsStale = true;
    }
    if (optionsStale) refreshOptions();
}

// Editing reopens a list hidden by a choice or Escape. The value is committed only when it differs
// from the last one known, but the options are rebuilt either way.
void AutoCompleteControl::onEdited(const QString& text) {
    decoration_.setEmpty(text.isEmpty());
    chosen_ = false;
    if (text != value_) {
        value_ = text;
        const Value v(text.toStdString());
        commit("value", v, "change", v);
    }
    refreshOptions();
}

// Matches against the field's current text and moves the highlight back to the first row, since an
// old row number could lie outside the new options.
void AutoCompleteControl::refreshOptions() {
    options_ = index_.options(field_->text());
    highlighted_ = 0;
    QStringList shown;
    shown.reserve(qsizetype(options_.size()));
    for (int i : options_) shown.append(index_.suggestions()[std::size_t(i)].value);
    list_.set("options", shown);
    list_.set("highlighted", 0);
    showList(editorView_.item()->hasActiveFocus());
}

void AutoCompleteControl::showList(bool show) {
    QObject* list = list_.object();
    if (!list) return;
    if (show && !options_.empty() && !chosen_) {
        // Placed on each opening, right under the box at its present size, which may have changed
        // since the last time.
        list->setProperty("y", box_->height());
        list->setProperty("width", box_->width());
        QMetaObject::invokeMethod(list, "open");
    } else {
        QMetaObject::invokeMethod(list, "close");
    }
}

// Keys are taken only while there are options and the list is not dismissed; otherwise false is
// returned and the key is not used here.
bool AutoCompleteControl::onKey(QKeyEvent* e) {
    if (options_.empty() || chosen_) return false;
    const int count = int(options_.size());
    switch (e->key()) {
        case Qt::Key_Down: highlighted_ = (highlighted_ + 1) % count; break;
        // Adding `count` keeps the remainder from going negative: with 3 options, Up from row 0
        // gives (0 + 2) % 3 = 2, and Down from row 2 gives 0.
        case Qt::Key_Up: highlighted_ = (highlighted_ + count - 1) % count; break;
        case Qt::Key_Escape:
            // Nothing was chosen, but the flag keeps the list closed when focus returns, until the
            // text is edited.
            chosen_ = true;
            showList(false);
            return true;
        default: return false;
    }
    list_.set("highlighted", highlighted_);
    return true;
}

void AutoCompleteControl::choose(int option) {
    if (option < 0 || option >= int(options_.size())) return;
    // Copied before the field changes: `onEdited` below rebuilds `options_`, after which `option`
    // may name another row.
    const AutoCompleteSuggestion chosen = index_.suggestions()[std::size_t(options_[std::size_t(option)])];
    chosen_ = true;
    showList(false);
    if (field_->text() != chosen.value) {
        field_->setText(chosen.value);
        onEdited(chosen.value);
        // `onEdited` has cleared the flag and may have opened the list for the new text, so both
        // are set back.
        chosen_ = true;
        showList(false);
    }
    // The index sent is the place in the control's own suggestion list, not the row in the
    // filtered options.
    const int position = index_.positionOf(chosen);
    Map selected;
    selected.set("_selected_index", position);
    control().updateProperties(selected, true, false);
    control().triggerEvent("select", map({{"index", position}, {"selection", chosen.toMap()}}));
}

void registerAutoCompleteControls() {
    AutoCompleteControl::registerRenderer();
    AutofillGroupControl::registerRenderer();
}

}  // namespace korvel
