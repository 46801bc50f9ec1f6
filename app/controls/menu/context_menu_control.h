// "ContextMenu": its `content` is an area that opens a pop-up menu at the pointer, one menu per mouse
// button: `primary_items`, `secondary_items` and `tertiary_items`, each opened as that button's trigger
// says ("down": a press of that mouse button; "longPress": a long press with that button, any pointer
// kind; "disabled": never). Defaults: the primary button is "disabled", the others "down". Method "open"
// shows the `items` menu at a given or derived position (the content's centre by default).
//
// Events (each with "b" the button name or none, "tr" its trigger or none, "ic" the number of that
// button's item controls, "g" the window position and "l" the position within the content): "select"
// with the chosen entry's "id" and its position "idx" among the item controls, after the entry's own
// "click"; "dismiss" when the menu closes without a choice, or at once with "ic" 0 when none of the item
// controls is an entry. A press that opens a menu while one of this control's menus is open closes that
// one first (it sends its "dismiss").
#pragma once

#include <QPointF>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "rendering/control_renderer.h"

namespace korvel {

class ChildWidgets;
class GestureRecognizer;
class PointerArea;
class PopupMenu;

class ContextMenuControl : public ControlRenderer {
public:
    explicit ContextMenuControl(ControlWidget& host);
    ~ContextMenuControl() override;
    void update() override;
    static void registerRenderer();

    PopupMenu* menu() const { return menu_.get(); }
    PointerArea* area() const { return area_; }

    // Opens the menu of a button ("primary"... or none for the method's `items`) at a point given both
    // within the content and in the window.
    void openMenu(std::optional<std::string> button, std::optional<std::string> trigger, QPointF local, QPointF global);
    // A press in the window while a menu is open; true when it opened a new menu.
    bool pressWhileOpen(QMouseEvent* event);

private:
    std::string triggerOf(const std::string& button) const;
    void gesture(const std::string& name, const Value& data);

    PointerArea* area_ = nullptr;
    std::unique_ptr<GestureRecognizer> recognizer_;
    std::unique_ptr<ChildWidgets> content_;
    std::unique_ptr<PopupMenu> menu_;
    std::unique_ptr<QObject> pressFilter_;
};

}  // namespace korvel
