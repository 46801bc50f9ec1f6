/*
 * Measures and positions the parts of an alert dialog, and paints its hairlines as flat
 * rectangles. place() lays the box out in the area inside the insets; performLayout() settles the
 * width first, then stacks the parts, asking the actions for their height before the content
 * because the content gets the room they leave. The two action helpers place buttons relative to a
 * given top and return the height used, and performLayout() moves them down afterwards. The
 * dividers are a pool reused from one layout to the next.
 */
#include "controls/dialog/dialog_box.h"

#include <QSGSimpleRectNode>
#include <algorithm>

namespace korvel {

namespace {

constexpr double kMaterialMinWidth = 280;
constexpr double kMaterialMaxWidth = 560;
constexpr double kCupertinoWidth = 270;
constexpr double kCupertinoActionHeight = 44;

double horizontal(const QMarginsF& m) { return m.left() + m.right(); }
double vertical(const QMarginsF& m) { return m.top() + m.bottom(); }

}  // namespace

ColorRectItem::ColorRectItem(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

void ColorRectItem::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
}

QSGNode* ColorRectItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    // The cast holds because this function is where the item's node is made. An invisible or empty
    // rectangle deletes its node and returns null, so nothing stale stays in the scene graph.
    auto* node = static_cast<QSGSimpleRectNode*>(old);
    if (color_.alpha() == 0 || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) node = new QSGSimpleRectNode();
    node->setRect(boundingRect());
    node->setColor(color_);
    return node;
}

DialogBox::DialogBox(Form form, QQuickItem* parent) : LayoutItem(parent), form_(form) {
    // Presses on the dialog stay on the dialog (never reach the barrier below).
    setAcceptedMouseButtons(Qt::AllButtons);
}

DialogBox::~DialogBox() = default;

void DialogBox::setSurface(QQuickItem* surface) {
    surface_ = surface;
    // The negative z draws the surface behind the parts, which are its siblings in this box.
    if (surface_) surface_->setZ(-1);
    markNeedsLayout();
}

void DialogBox::setParts(LayoutItem* icon, LayoutItem* title, LayoutItem* content, std::vector<LayoutItem*> actions) {
    icon_ = icon;
    title_ = title;
    content_ = content;
    actions_ = std::move(actions);
    std::vector<LayoutItem*> all;
    for (LayoutItem* p : {icon, title, content})
        if (p) all.push_back(p);
    // Reads the member, since the `actions` parameter has been moved from by now.
    all.insert(all.end(), actions_.begin(), actions_.end());
    setLayoutChildren(std::move(all));
}

void DialogBox::setPaddings(const Paddings& p) {
    paddings_ = p;
    markNeedsLayout();
}

void DialogBox::setDividerColor(const QColor& color) {
    dividerColor_ = color;
    // Recolors the lines that exist; those made later take dividerColor_ in divider().
    for (ColorRectItem* d : dividers_) d->setColor(color);
}

// Returns line `i`, growing the pool as far as needed and showing the line again after
// performLayout() has hidden it. The z of 1 keeps a hairline above the buttons it touches.
ColorRectItem* DialogBox::divider(std::size_t i) {
    while (dividers_.size() <= i) {
        auto* d = new ColorRectItem(this);
        d->setColor(dividerColor_);
        d->setZ(1);
        dividers_.push_back(d);
    }
    dividers_[i]->setVisible(true);
    return dividers_[i];
}

QSizeF DialogBox::performLayout(const LayoutConstraints& c) {
    // All lines start hidden, so a layout that needs fewer than the last one leaves none behind.
    for (ColorRectItem* d : dividers_) d->setVisible(false);
    const bool cupertino = form_ == Form::Cupertino;
    const double maxWidth = cupertino ? std::min(kCupertinoWidth, c.maxWidth) : std::min(kMaterialMaxWidth, c.maxWidth);

    // Width: the widest part (material), at least the minimum; iOS alerts have one width.
    double width = cupertino ? maxWidth : std::min(kMaterialMinWidth, maxWidth);
    if (!cupertino) {
        struct Part {
            LayoutItem* item;
            QMarginsF padding;
        };
        // First pass, for the width alone: heights are unbounded and the parts are laid out again
        // below. With side paddings of 24, a content 300 wide asks for 348, which beats the 280
        // minimum.
        for (const Part& part :
             {Part{icon_, paddings_.icon}, Part{title_, paddings_.title}, Part{content_, paddings_.content}}) {
            if (!part.item) continue;
            const QSizeF s = part.item->layout(
                LayoutConstraints{0, std::max(0.0, maxWidth - horizontal(part.padding)), 0, kUnbounded});
            width = std::max(width, s.width() + horizontal(part.padding));
        }
        double actionsWidth = 0;
        for (LayoutItem* a : actions_) actionsWidth += a->layout(LayoutConstraints{}).width();
        if (!actions_.empty())
            actionsWidth += paddings_.actionSpacing * double(actions_.size() - 1) + horizontal(paddings_.actions);
        // Actions wider than the limit do not widen the dialog past it; layoutMaterialActions()
        // stacks them instead.
        width = std::min(maxWidth, std::max(width, actionsWidth));
    }

    // Heights, top to bottom; the content takes what is left when the area is short.
    auto layoutPart = [&](LayoutItem* item, const QMarginsF& padding, double top, double maxHeight, bool center) {
        // Second layout of a material part, now with the final width. In a dialog 348 wide with
        // side paddings of 24, `inner` is 300, so a title 200 wide starts at 24, or at 74 when
        // centred.
        const double inner = std::max(0.0, width - horizontal(padding));
        const QSizeF s = item->layout(LayoutConstraints{0, inner, 0, std::max(0.0, maxHeight)});
        const double x = center || cupertino ? padding.left() + (inner - s.width()) / 2 : padding.left();
        item->setPosition({x, top + padding.top()});
        return s.height() + vertical(padding);
    };
    double y = 0;
    if (icon_) y += layoutPart(icon_, paddings_.icon, y, kUnbounded, true);
    if (title_) y += layoutPart(title_, paddings_.title, y, kUnbounded, false);
    const double actionsTop = y;
    // Laid out with a top of 0 because the content's height is not known yet; the returned height
    // is needed to compute the content's room.
    const double actionsHeight = cupertino ? layoutCupertinoActions(width, 0) : layoutMaterialActions(width, 0);
    if (content_) {
        // With a height limit of 600, 80 used above, 68 for the actions and 40 of vertical
        // padding, the content may take 412. A negative result becomes 0 in layoutPart().
        const double room =
            c.hasBoundedHeight() ? c.maxHeight - y - actionsHeight - vertical(paddings_.content) : kUnbounded;
        y += layoutPart(content_, paddings_.content, y, room, false);
    }
    // Place the actions below the content now that its height is known.
    const double shift = y - actionsTop;
    // actionsTop + shift is the current y, the bottom of the content, so this has to run before
    // actionsHeight is added. The dividers move by the same amount to stay on their buttons'
    // edges.
    for (LayoutItem* a : actions_) a->setPosition(a->position() + QPointF(0, actionsTop + shift));
    for (ColorRectItem* d : dividers_)
        if (d->isVisible()) d->setY(d->y() + actionsTop + shift);
    y += actionsHeight;
    // With actions, this space of 20 is already part of the height from layoutCupertinoActions().
    if (cupertino && actions_.empty()) y += 20;
    return {width, y};
}

// Places the actions in one row if their natural widths and spacing fit, otherwise one per line.
// The returned height includes the vertical padding, or is 0 without actions, whose padding is
// then dropped too.
double DialogBox::layoutMaterialActions(double width, double top) {
    if (actions_.empty()) return 0;
    const QMarginsF& pad = paddings_.actions;
    const double inner = std::max(0.0, width - horizontal(pad));
    std::vector<QSizeF> sizes;
    double total = 0, height = 0;
    for (LayoutItem* a : actions_) {
        sizes.push_back(a->layout(LayoutConstraints{0, inner, 0, kUnbounded}));
        total += sizes.back().width();
        height = std::max(height, sizes.back().height());
    }
    total += paddings_.actionSpacing * double(actions_.size() - 1);
    if (total <= inner) {
        // One row, distributed by the actions alignment.
        const double free = inner - total;
        const double n = double(actions_.size());
        double x = pad.left(), gap = paddings_.actionSpacing;
        // The free width is shared on top of actionSpacing. With 60 free, three actions and a
        // spacing of 8, SpaceBetween gives gaps of 38; SpaceAround gives 28 and starts 10 in;
        // SpaceEvenly gives 23 and starts 15 in. A single action under SpaceBetween stays at the
        // start, the n > 1 test avoiding a division by zero.
        switch (paddings_.actionsAlignment) {
            case MainAxisAlignment::Start: break;
            case MainAxisAlignment::Center: x += free / 2; break;
            case MainAxisAlignment::SpaceBetween: gap += n > 1 ? free / (n - 1) : 0; break;
            case MainAxisAlignment::SpaceAround:
                gap += free / n;
                x += free / n / 2;
                break;
            case MainAxisAlignment::SpaceEvenly:
                gap += free / (n + 1);
                x += free / (n + 1);
                break;
            case MainAxisAlignment::End: x += free; break;
        }
        for (std::size_t i = 0; i < actions_.size(); ++i) {
            // Lower buttons are centred on the tallest one.
            actions_[i]->setPosition({x, top + pad.top() + (height - sizes[i].height()) / 2});
            x += sizes[i].width() + gap;
        }
        return height + vertical(pad);
    }
    // Too wide: one action per line, at the end.
    double y = top + pad.top();
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        actions_[i]->setPosition({pad.left() + inner - sizes[i].width(), y});
        // overflowSpacing goes between lines, not after the last.
        y += sizes[i].height() + (i + 1 < actions_.size() ? paddings_.overflowSpacing : 0);
    }
    return y - top + pad.bottom();
}

// Starts with a gap of 20 and a hairline, then gives each button a fixed height of 44. Two buttons
// side by side return 20 + 0.5 + 44 = 64.5; three stacked ones return 20 + 3 * 44.5 = 153.5.
double DialogBox::layoutCupertinoActions(double width, double top) {
    if (actions_.empty()) return 0;
    const double hairline = 0.5;
    std::size_t lines = 0;
    // Two actions that fit side by side share the row; otherwise they stack.
    bool sideBySide = actions_.size() == 2;
    // Natural widths decide: in a dialog 270 wide, one button wider than 135 is enough to stack
    // both. The tight layouts below replace this measurement.
    if (sideBySide)
        for (LayoutItem* a : actions_)
            if (a->layout(LayoutConstraints{}).width() > width / 2) sideBySide = false;
    double y = top + 20;
    divider(lines++)->setPosition({0, y});
    dividers_[lines - 1]->setSize({width, hairline});
    if (sideBySide) {
        // At 270 wide each half is 134.75, and the second button starts at 135.25, after the
        // vertical hairline.
        const double half = (width - hairline) / 2;
        for (std::size_t i = 0; i < 2; ++i) {
            actions_[i]->layout(LayoutConstraints::tight({half, kCupertinoActionHeight}));
            actions_[i]->setPosition({i == 0 ? 0 : half + hairline, y + hairline});
        }
        ColorRectItem* middle = divider(lines++);
        middle->setPosition({half, y + hairline});
        middle->setSize({hairline, kCupertinoActionHeight});
        return y + hairline + kCupertinoActionHeight - top;
    }
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // The first button's top line was drawn before the loop.
        if (i > 0) {
            ColorRectItem* d = divider(lines++);
            d->setPosition({0, y});
            d->setSize({width, hairline});
        }
        actions_[i]->layout(LayoutConstraints::tight({width, kCupertinoActionHeight}));
        actions_[i]->setPosition({0, y + hairline});
        y += hairline + kCupertinoActionHeight;
    }
    return y - top;
}

void DialogBox::didLayout(QSizeF size) {
    // The surface is not a layout child, so it is fitted to the box here after each layout.
    if (!surface_) return;
    surface_->setPosition({0, 0});
    surface_->setSize(size);
}

void DialogBox::place(QSizeF area, const QMarginsF& insets, const Alignment& alignment) {
    const QSizeF inner(std::max(0.0, area.width() - horizontal(insets)),
                       std::max(0.0, area.height() - vertical(insets)));
    const QSizeF s = layout(LayoutConstraints::loose(inner));
    // Alignment runs from -1 to 1 and is mapped to 0 to 1 of the spare room. With 200 to spare, -1
    // adds 0, 0 adds 100 and 1 adds 200 to the inset.
    setPosition({insets.left() + (inner.width() - s.width()) * (alignment.x + 1) / 2,
                 insets.top() + (inner.height() - s.height()) * (alignment.y + 1) / 2});
}

}  // namespace korvel
