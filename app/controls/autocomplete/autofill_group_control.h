// The "AutofillGroup" control: groups the fields of its `content` so that a platform autofill service can
// fill them together. The desktop has no such service: the group shows its content and keeps
// `dispose_action` ("commit" or "cancel") for platforms that have one. Without visible content it shows
// the error box.
#pragma once

#include <memory>

#include "rendering/control_renderer.h"

namespace korvel {

class ChildWidgets;
class ContentFrame;

class AutofillGroupControl : public ControlRenderer {
public:
    explicit AutofillGroupControl(ControlWidget& host);
    ~AutofillGroupControl() override;
    static void registerRenderer();

    Wrappers wrappers() const override { return Wrappers::None; }
    void update() override;

    // What the group does with the entered values when it goes away.
    enum class DisposeAction { Commit, Cancel };
    DisposeAction disposeAction() const { return disposeAction_; }

private:
    ContentFrame* frame_ = nullptr;
    std::unique_ptr<ChildWidgets> content_;
    DisposeAction disposeAction_ = DisposeAction::Commit;
};

}  // namespace korvel
