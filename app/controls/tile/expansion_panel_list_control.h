// "ExpansionPanelList": a column of panels ("ExpansionPanel" child controls, read by the list), each a
// header with an expand button over its content. The panels' `expanded` properties are the state: a tap
// on the button (or on the whole header with `can_tap_header`) writes the panel's new `expanded` with
// notification, reports it, and the list sends "change" with the panel's index. A disabled list does not
// toggle. A panel without header or content shows a placeholder tile ("Header Placeholder",
// "Body Placeholder").
#pragma once

#include <memory>
#include <vector>

#include "rendering/kit/style_view.h"
#include "rendering/kit/value_control.h"

namespace korvel {

class FlexBox;

class ExpansionPanelListControl : public ValueControl {
public:
    explicit ExpansionPanelListControl(ControlWidget& host);
    ~ExpansionPanelListControl() override;
    static void registerRenderer();

    struct Panel;
    const std::vector<std::unique_ptr<Panel>>& panels() const { return panels_; }
    // The expand button of the panel at index (for tests).
    QQuickItem* expandButton(std::size_t index) const;

protected:
    void apply() override;

private:
    void toggle(std::size_t index);
    void unsubscribe();

    FlexBox* column_ = nullptr;
    std::vector<std::unique_ptr<Panel>> panels_;
    std::vector<std::pair<std::weak_ptr<Control>, ListenerId>> subscriptions_;
};

}  // namespace korvel
