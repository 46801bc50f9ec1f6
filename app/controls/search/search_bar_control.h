// The "SearchBar" control: a Material 3 search bar that opens its search view when tapped (dropping down
// from the bar, or covering the window with `full_screen`). The view's header holds the same text; its
// body shows the visible `controls` stacked top to bottom at full width.
//
// One editor serves the bar and the view (it moves into the view's header while the view is open), so
// the caret and selection the user made stay where they are. A change of the text by the user is
// capitalised (searchBarCapitalize), written into `value`, reported, and sent as "change"; a selection
// change alone reports nothing. Enter sends "submit". Methods: "open_view", "close_view" with {"text"},
// "focus".
#pragma once

#include <QString>
#include <memory>

#include "controls/input/edit_gate.h"
#include "rendering/kit/style_view.h"
#include "rendering/kit/value_control.h"

namespace korvel {

class ChildWidgets;
class FieldBox;
class FieldEditor;
class StackedColumn;
class TapOutsideWatcher;

class SearchBarControl : public ValueControl {
public:
    explicit SearchBarControl(ControlWidget& host);
    ~SearchBarControl() override;
    static void registerRenderer();

    // For tests.
    QQuickItem* editorItem() const { return editorView_.item(); }
    QObject* searchView() const { return view_.object(); }
    bool viewOpen() const { return viewOpen_; }

protected:
    void apply() override;

private:
    void build();
    void applyBar(const Props& p);
    void applyView(const Props& p);
    void onEdited(const QString& text);
    void openView();
    void closeView();
    void placeView();

    FieldBox* box_ = nullptr;
    StyleView bar_;
    StyleView view_;
    StyleView editorView_;
    std::unique_ptr<FieldEditor> field_;
    std::unique_ptr<ChildWidgets> barLeading_, barTrailing_, viewLeading_, viewTrailing_, body_;
    StackedColumn* bodyColumn_ = nullptr;
    std::unique_ptr<TapOutsideWatcher> tapOutside_;
    TextCapitalization capitalization_ = TextCapitalization::None;
    bool viewOpen_ = false;
    bool autofocusDone_ = false;
    std::optional<std::string> lastFocusToken_, lastBlurToken_;
};

}  // namespace korvel
