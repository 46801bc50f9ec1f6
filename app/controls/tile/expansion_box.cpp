/*
 * Lays out a header above a body whose visible height follows factor_, from 0 (closed) to 1
 * (open). setExpanded starts the animation, each step stores the factor and asks for a new layout,
 * and performLayout scales the body's height and padding by it. collapsed is emitted once the box
 * has closed, with or without an animation.
 */
#include "controls/tile/expansion_box.h"

#include <QEasingCurve>

#include "rendering/layout/padded_box.h"

namespace korvel {

ExpansionBox::ExpansionBox(QQuickItem* parent) : LayoutItem(parent), frame_(new PaddedBox(this)) {
    // The body keeps its laid-out height (a layout item's size is its layout result); the box clips it while
    // it opens and closes.
    setClip(true);
    setLayoutChildren({frame_});
    animation_.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        factor_ = v.toDouble();
        markNeedsLayout();
    });
    // Stopping an animation midway does not emit finished, so a closing that is reversed sends no
    // collapsed.
    connect(&animation_, &QVariantAnimation::finished, this, [this] {
        if (!expanded_) emit collapsed();
    });
}

QQuickItem* ExpansionBox::bodyParent() const { return frame_; }

void ExpansionBox::setHeader(LayoutItem* header) {
    if (header == header_) return;
    header_ = header;
    setLayoutChildren(header_ ? std::vector<LayoutItem*>{frame_, header_} : std::vector<LayoutItem*>{frame_});
}

void ExpansionBox::setBody(LayoutItem* body) {
    if (body == body_) return;
    body_ = body;
    frame_->setLayoutChildren(body_ ? std::vector<LayoutItem*>{body_} : std::vector<LayoutItem*>{});
}

void ExpansionBox::setBodyPadding(const QMarginsF& padding) {
    if (padding != bodyPadding_) bodyPadding_ = padding, markNeedsLayout();
}

void ExpansionBox::setBackground(QQuickItem* background) {
    background_ = background;
    if (background) {
        background->setParentItem(this);
        background->setZ(-1);
    }
}

void ExpansionBox::setExpanded(bool expanded, int durationMs) {
    // Returns early only when the box already rests at the target.
    if (expanded == expanded_ && animation_.state() != QAbstractAnimation::Running && factor_ == (expanded ? 1 : 0))
        return;
    expanded_ = expanded;
    animation_.stop();
    const double target = expanded ? 1 : 0;
    if (durationMs <= 0) {
        factor_ = target;
        markNeedsLayout();
        if (!expanded) emit collapsed();
        return;
    }
    animation_.setDuration(durationMs);
    // Starts from the current factor, so reversing at 0.4 goes on from 0.4 without a jump.
    animation_.setStartValue(factor_);
    animation_.setEndValue(target);
    animation_.start();
}

QSizeF ExpansionBox::performLayout(const LayoutConstraints& c) {
    // A bounded width is also the minimum, so header and body fill it. The unbounded height lets
    // the body be measured in full.
    const LayoutConstraints loose{c.hasBoundedWidth() ? c.maxWidth : 0, c.maxWidth, 0, kUnbounded};
    const QSizeF header = header_ ? header_->layout(loose) : QSizeF();
    if (header_) header_->setPosition({0, 0});
    const QSizeF body = frame_->layout(loose);
    const double width = c.constrainWidth(std::max(header.width(), body.width()));
    // At factor 0.25, a body of 100 with padding 8 and 8 adds 25 + 4 to the header's height.
    const double pad = (bodyPadding_.top() + bodyPadding_.bottom()) * factor_;
    const double bodyHeight = body.height() * factor_;
    frame_->setPosition({0, header.height() + bodyPadding_.top() * factor_});
    frame_->setVisible(factor_ > 0);
    const QSizeF size = c.constrain({width, header.height() + bodyHeight + pad});
    if (background_) {
        background_->setPosition({0, 0});
        background_->setSize(size);
    }
    return size;
}

}  // namespace korvel
