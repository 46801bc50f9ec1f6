#include "controls/button/delegating_control.h"

#include "rendering/control_widget.h"
#include "rendering/render_context.h"

namespace korvel {

namespace {

// Lays its one child out with its own constraints and takes the child's size.
class PassThroughBox : public LayoutItem {
public:
    using LayoutItem::LayoutItem;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override {
        if (layoutChildren().empty()) return c.smallest();
        LayoutItem* child = layoutChildren().front();
        const QSizeF s = child->layout(c);
        child->setPosition({0, 0});
        return s;
    }
};

}  // namespace

DelegatingControl::DelegatingControl(ControlWidget& host) : ControlRenderer(host) {
    ControlWidget* widget = &host;
    platformWatch_ = QObject::connect(&host.context(), &RenderContext::platformChanged, widget,
                                      [widget] { widget->scheduleUpdate(); });
}

DelegatingControl::~DelegatingControl() {
    QObject::disconnect(platformWatch_);
    delegate_.reset();
}

void DelegatingControl::updateDelegate(int choice, const std::function<std::unique_ptr<ControlRenderer>()>& make) {
    if (!root()) setRoot(new PassThroughBox());
    if (!delegate_ || choice != choice_) {
        // The old renderer goes first: it releases the control's method handler, which the new one takes.
        delegate_.reset();
        delegate_ = make();
        choice_ = choice;
    }
    delegate_->update();
    LayoutItem* inner = delegate_->root();
    if (root()->layoutChildren().size() != 1 || root()->layoutChildren().front() != inner)
        root()->setLayoutChildren(inner ? std::vector<LayoutItem*>{inner} : std::vector<LayoutItem*>{});
}

}  // namespace korvel
