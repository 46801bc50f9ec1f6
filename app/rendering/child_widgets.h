// Keeps the ControlWidgets of one child property of a renderer in step with the property: a widget
// stays with its control from build to build (so its state survives), new controls get new widgets and
// widgets of controls that left are deleted. Widgets are made below `visualParent` with the owner as
// their logical parent (theme, disabled and the session are found through it, wherever Qt puts them).
#pragma once

#include <string>
#include <vector>

#include "session/control.h"

class QQuickItem;

namespace korvel {

class ControlWidget;

class ChildWidgets {
public:
    // notifyParent: a change of a child control also updates the owner.
    explicit ChildWidgets(ControlWidget& owner, bool notifyParent = false);
    ~ChildWidgets();
    ChildWidgets(const ChildWidgets&) = delete;
    ChildWidgets& operator=(const ChildWidgets&) = delete;

    // The widgets for these controls, in their order.
    const std::vector<ControlWidget*>& sync(const std::vector<ControlPtr>& controls, QQuickItem* visualParent);
    // buildWidgets: one widget per visible child control of a list property.
    const std::vector<ControlWidget*>& buildWidgets(const Control& parent, std::string_view property,
                                                    QQuickItem* visualParent);
    // buildWidget: the widget of the visible child control of a property, or null.
    ControlWidget* buildWidget(const Control& parent, std::string_view property, QQuickItem* visualParent);

    const std::vector<ControlWidget*>& widgets() const { return widgets_; }
    void clear();

private:
    struct Entry;
    void unsubscribe();
    ControlWidget& owner_;
    bool notifyParent_;
    std::vector<ControlWidget*> widgets_;
    std::vector<std::pair<std::weak_ptr<Control>, ListenerId>> subscriptions_;
};

}  // namespace korvel
