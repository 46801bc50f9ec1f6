/*
 * Shows the `content` child in a frame and keeps the parsed dispose action for callers to read;
 * the frame is made on the first update and reused afterwards.
 */
#include "controls/autocomplete/autofill_group_control.h"

#include "controls/container/container_box.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"

namespace korvel {

AutofillGroupControl::AutofillGroupControl(ControlWidget& host) : ControlRenderer(host) {}

AutofillGroupControl::~AutofillGroupControl() = default;

void AutofillGroupControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<AutofillGroupControl>("AutofillGroupControl");
}

void AutofillGroupControl::update() {
    const Props p = props();
    // "Cancel" in any letter case selects Cancel; a missing or unknown text falls back to Commit.
    disposeAction_ = QString::fromStdString(p.text("dispose_action", "commit"))
                                 .compare(QLatin1String("cancel"), Qt::CaseInsensitive) == 0
                         ? DisposeAction::Cancel
                         : DisposeAction::Commit;
    if (!frame_) {
        frame_ = new ContentFrame();
        setRoot(frame_);
        content_ = std::make_unique<ChildWidgets>(host());
    }
    ControlWidget* content = content_->buildWidget(control(), "content", frame_);
    // Checked on each update, so content that disappears later raises the error too.
    if (!content) throw KorvelError("AutofillGroup control has no content.");
    frame_->setLayoutChildren({content});
}

}  // namespace korvel
