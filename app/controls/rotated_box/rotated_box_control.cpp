/*
 * Shows content turned in quarter turns and gives it layout space to match. The control builds its
 * child inside an inner item, the turner, which RotatedBox lays out, rotates and then shifts back
 * into its own bounds. Turner itself knows nothing of the rotation; it passes constraints and size
 * straight through.
 */
#include "controls/rotated_box/rotated_box_control.h"

#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"

namespace korvel {

namespace {

// Lays its children out with its own constraints and takes the size of the first (or the smallest).
class Turner : public LayoutItem {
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

LayoutConstraints flipped(const LayoutConstraints& c) { return {c.minHeight, c.maxHeight, c.minWidth, c.maxWidth}; }

}  // namespace

RotatedBox::RotatedBox(QQuickItem* parent) : LayoutItem(parent), turner_(new Turner()) {
    // The offsets in performLayout() are worked out for a rotation about this corner.
    turner_->setTransformOrigin(QQuickItem::TopLeft);
    setLayoutChildren({turner_});
}

void RotatedBox::setContent(LayoutItem* content) {
    turner_->setLayoutChildren(content ? std::vector<LayoutItem*>{content} : std::vector<LayoutItem*>{});
}

void RotatedBox::setQuarterTurns(int turns) {
    // The remainder keeps its sign in C++, so -1 has to go through -1 + 4 to become 3. The result,
    // 0 to 3, also serves as an index into the offsets table.
    turns = ((turns % 4) + 4) % 4;
    if (turns != turns_) turns_ = turns, markNeedsLayout();
}

QSizeF RotatedBox::performLayout(const LayoutConstraints& c) {
    const bool odd = turns_ % 2 == 1;
    const QSizeF s = turner_->layout(odd ? flipped(c) : c);
    const double w = s.width(), h = s.height();
    // Rotating about the top left corner moves the content out of the box; move it back in.
    static constexpr double offsets[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Content of 100 by 40 turned once covers x from -40 to 0, so it moves right by its height,
    // 40, and the box is 40 by 100. Two turns move it by (100, 40); three turns move it down by
    // its width, 100.
    const double ox = turns_ == 1 ? h : offsets[turns_][0] * w;
    const double oy = turns_ == 3 ? w : offsets[turns_][1] * h;
    turner_->setRotation(90.0 * turns_);
    turner_->setPosition({ox, oy});
    return odd ? QSizeF(h, w) : s;
}

RotatedBoxControl::RotatedBoxControl(ControlWidget& host)
    : ControlRenderer(host), content_(std::make_unique<ChildWidgets>(host)) {}

RotatedBoxControl::~RotatedBoxControl() = default;

void RotatedBoxControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<RotatedBoxControl>("RotatedBoxControl");
}

void RotatedBoxControl::update() {
    const Props p = props();
    if (!box_) {
        box_ = new RotatedBox();
        setRoot(box_);
    }
    // Built with the turner as its parent, so the child turns along with it.
    box_->setContent(content_->buildWidget(control(), "content", box_->turner()));
    box_->setQuarterTurns(int(p.integer("quarter_turns", 0)));
}

}  // namespace korvel
