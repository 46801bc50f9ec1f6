#include "rendering/page_control.h"

#include <QQuickWindow>

#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/stack_box.h"
#include "values/color.h"

namespace korvel {

PageControl::PageControl(ControlWidget& host) : ControlRenderer(host), views_(std::make_unique<ChildWidgets>(host)) {}

PageControl::~PageControl() = default;

void PageControl::registerRenderer() { KorvelCoreExtension::registerRenderer<PageControl>("PageControl"); }

void PageControl::update() {
    const Control& c = control();
    if (!stack_) {
        stack_ = new StackBox();
        stack_->setExpand(true);
        stack_->setClip(true);
        setRoot(stack_);
    }
    const auto& views = views_->buildWidgets(c, "views", stack_);
    for (std::size_t i = 0; i < views.size(); ++i) views[i]->setVisible(i + 1 == views.size());
    stack_->setLayoutChildren({views.begin(), views.end()});

    if (QQuickWindow* window = host().window()) {
        if (auto title = c.getOptionalString("title")) window->setTitle(QString::fromStdString(*title));
        if (auto color = parseColor(c.property("bgcolor"))) window->setColor(*color);
    }
}

}  // namespace korvel
