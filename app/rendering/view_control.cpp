#include "rendering/view_control.h"

#include <QSGSimpleRectNode>

#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/flex_box.h"
#include "rendering/layout/padded_box.h"
#include "rendering/layout/scroll_box.h"
#include "values/color.h"
#include "values/enums.h"
#include "values/geometry.h"

namespace korvel {

// The view's area: fills what the page gives it, paints the background and pads the column.
class ViewBody : public PaddedBox {
public:
    ViewBody() { setFlag(ItemHasContents, true); }
    void setColor(QColor c) {
        if (c == color_) return;
        color_ = c;
        update();
    }

protected:
    QSizeF performLayout(const LayoutConstraints& c) override {
        PaddedBox::performLayout(c);
        return c.biggest();
    }
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override {
        if (!color_.isValid() || color_.alpha() == 0) {
            delete old;
            return nullptr;
        }
        auto* node = static_cast<QSGSimpleRectNode*>(old);
        if (!node) node = new QSGSimpleRectNode();
        node->setRect(boundingRect());
        node->setColor(color_);
        return node;
    }
    void geometryChange(const QRectF& n, const QRectF& o) override {
        PaddedBox::geometryChange(n, o);
        update();
    }

private:
    QColor color_;
};

ViewControl::ViewControl(ControlWidget& host)
    : ControlRenderer(host), children_(std::make_unique<ChildWidgets>(host)) {}

ViewControl::~ViewControl() = default;

void ViewControl::registerRenderer() { KorvelCoreExtension::registerRenderer<ViewControl>("ViewControl"); }

void ViewControl::build(bool scroll) {
    children_->clear();
    body_ = new ViewBody();
    column_ = new FlexBox(Axis::Vertical);
    scroll_ = nullptr;
    if (scroll) {
        scroll_ = new ScrollBox(Axis::Vertical, body_);
        column_->setParentItem(scroll_);
        scroll_->setLayoutChildren({column_});
        body_->setLayoutChildren({scroll_});
    } else {
        column_->setParentItem(body_);
        body_->setLayoutChildren({column_});
    }
    setRoot(body_);
}

void ViewControl::update() {
    const Control& c = control();
    const Value& scrollMode = c.property("scroll");
    const bool scroll = !scrollMode.isNil() && !(scrollMode.isBool() && !scrollMode.asBool());
    if (!body_ || (scroll_ != nullptr) != scroll) build(scroll);

    body_->setPadding(parseEdgeInsets(c.property("padding"), QMarginsF(10, 10, 10, 10)).value());
    body_->setColor(parseColor(c.property("bgcolor")).value_or(QColor()));
    column_->setSpacing(c.getDouble("spacing", 10));
    column_->setMainAxisAlignment(
        parseEnum<MainAxisAlignment>(c.property("vertical_alignment"), MainAxisAlignment::Start));
    column_->setCrossAxisAlignment(
        parseEnum<CrossAxisAlignment>(c.property("horizontal_alignment"), CrossAxisAlignment::Start));
    // A scrolling column is as tall as its content; a fixed one takes the view's height so that the
    // vertical alignment has room to act.
    column_->setMainAxisMax(!scroll);

    const auto& widgets = children_->buildWidgets(c, "controls", column_);
    column_->setLayoutChildren({widgets.begin(), widgets.end()});
}

}  // namespace korvel
