// The "AutoComplete" control: a plain material text field with a list of matching suggestions under it
// while it has focus. Typing sends `value` and "change" (the update first); choosing a suggestion (click,
// or Enter for the highlighted one, the first unless the arrow keys moved it) puts its value into the
// field, then writes and reports `_selected_index` and sends "select" with the index and the suggestion.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "controls/autocomplete/suggestions.h"
#include "controls/input/input_decoration.h"
#include "rendering/kit/style_view.h"
#include "rendering/kit/value_control.h"

class QKeyEvent;

namespace korvel {

class FieldBox;
class FieldEditor;

class AutoCompleteControl : public ValueControl {
public:
    explicit AutoCompleteControl(ControlWidget& host);
    ~AutoCompleteControl() override;
    static void registerRenderer();

    // For tests and benchmarks.
    QQuickItem* editorItem() const { return editorView_.item(); }
    QObject* suggestionList() const { return list_.object(); }
    // The options shown now (indexes into the parsed suggestions).
    const std::vector<int>& options() const { return options_; }

protected:
    void apply() override;

private:
    void onEdited(const QString& text);
    bool onKey(QKeyEvent* event);
    void refreshOptions();
    void showList(bool show);
    void choose(int option);

    FieldBox* box_ = nullptr;
    InputDecorationView decoration_;
    StyleView editorView_;
    std::unique_ptr<FieldEditor> field_;
    StyleView list_;
    SuggestionIndex index_;
    Value suggestionsValue_;
    std::vector<int> options_;
    int highlighted_ = 0;
    QString value_;
    bool valueTaken_ = false;
    // Hidden after a choice until the text changes again.
    bool chosen_ = false;
};

// Registers "AutoComplete" and "AutofillGroup" (one line in control_renderers.cpp).
void registerAutoCompleteControls();

}  // namespace korvel
