/*
 * Each layout pass picks which child to show: the content, or an error box made on demand and
 * deleted once a pass no longer needs it. The setters store state and cause a new pass, so the
 * swap itself happens only in performLayout.
 */
#include "rendering/kit/bounded_axis_box.h"

#include "rendering/error_control.h"

namespace korvel {

BoundedAxisBox::BoundedAxisBox(QQmlEngine* engine, QQuickItem* parent) : LayoutItem(parent), engine_(engine) {}

ErrorControl* BoundedAxisBox::error() const { return error_; }

void BoundedAxisBox::setContent(LayoutItem* content) {
    if (content_ == content) return;
    content_ = content;
    if (content) content->setParentItem(this);
    setLayoutChildren(content ? std::vector<LayoutItem*>{content} : std::vector<LayoutItem*>{});
}

void BoundedAxisBox::setRequirement(Axis axis, const QString& message, const QString& details) {
    if (axis == axis_ && message == message_ && details == details_) return;
    axis_ = axis;
    message_ = message;
    details_ = details;
    if (error_) error_->setMessage(message_, details_);
    markNeedsLayout();
}

void BoundedAxisBox::setChecking(bool checking) {
    if (checking != checking_) checking_ = checking, markNeedsLayout();
}

QSizeF BoundedAxisBox::performLayout(const LayoutConstraints& c) {
    if (!content_) return c.smallest();
    const bool bounded = axis_ == Axis::Vertical ? c.hasBoundedHeight() : c.hasBoundedWidth();
    // With a vertical axis and an unbounded height the error shows; with checking off, the content
    // is laid out under the same unbounded constraints.
    if (checking_ && !bounded) {
        if (!error_) {
            error_ = new ErrorControl(engine_, this);
            error_->setMessage(message_, details_);
        }
        content_->setVisible(false);
        const QSizeF s = error_->layout(c.loosen());
        error_->setPosition({0, 0});
        return s;
    }
    if (error_) {
        delete error_;
        error_ = nullptr;
    }
    // Undoes the hiding of an earlier pass that showed the error.
    content_->setVisible(true);
    const QSizeF s = content_->layout(c);
    content_->setPosition({0, 0});
    return s;
}

}  // namespace korvel
