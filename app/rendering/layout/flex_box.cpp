#include "rendering/layout/flex_box.h"

namespace korvel {

FlexBox::FlexBox(Axis axis, QQuickItem* parent) : LayoutItem(parent), axis_(axis) {}

void FlexBox::setAxis(Axis a) {
    if (a != axis_) axis_ = a, markNeedsLayout();
}
void FlexBox::setMainAxisAlignment(MainAxisAlignment a) {
    if (a != main_) main_ = a, markNeedsLayout();
}
void FlexBox::setCrossAxisAlignment(CrossAxisAlignment a) {
    if (a != cross_) cross_ = a, markNeedsLayout();
}
void FlexBox::setMainAxisMax(bool max) {
    if (max != mainMax_) mainMax_ = max, markNeedsLayout();
}
void FlexBox::setSpacing(double s) {
    if (s != spacing_) spacing_ = s, markNeedsLayout();
}
void FlexBox::setRightToLeft(bool rtl) {
    if (rtl != rtl_) rtl_ = rtl, markNeedsLayout();
}

QSizeF FlexBox::performLayout(const LayoutConstraints& c) {
    const bool horizontal = axis_ == Axis::Horizontal;
    const double maxMain = horizontal ? c.maxWidth : c.maxHeight;
    const double maxCross = horizontal ? c.maxHeight : c.maxWidth;
    const bool mainBounded = maxMain < kUnbounded;
    const auto& kids = layoutChildren();
    const std::size_t n = kids.size();

    auto childConstraints = [&](double minMain, double maxMainChild) {
        const bool stretch = cross_ == CrossAxisAlignment::Stretch && maxCross < kUnbounded;
        const double minCross = stretch ? maxCross : 0;
        return horizontal ? LayoutConstraints{minMain, maxMainChild, minCross, maxCross}
                          : LayoutConstraints{minCross, maxCross, minMain, maxMainChild};
    };
    auto mainOf = [&](QSizeF s) { return horizontal ? s.width() : s.height(); };
    auto crossOf = [&](QSizeF s) { return horizontal ? s.height() : s.width(); };

    // Natural-size children first. In an unbounded main axis flexible children take their natural size.
    double allocated = 0, crossSize = 0;
    int totalFlex = 0;
    for (LayoutItem* k : kids) {
        if (k->flex() > 0 && mainBounded) {
            totalFlex += k->flex();
            continue;
        }
        const QSizeF s = k->layout(childConstraints(0, kUnbounded));
        allocated += mainOf(s);
        crossSize = std::max(crossSize, crossOf(s));
    }
    const double gaps = n > 1 ? spacing_ * double(n - 1) : 0;
    if (totalFlex > 0) {
        const double free = std::max(0.0, maxMain - allocated - gaps);
        const double perFlex = free / totalFlex;
        for (LayoutItem* k : kids) {
            if (k->flex() <= 0) continue;
            const double share = perFlex * k->flex();
            const QSizeF s = k->layout(childConstraints(k->flexFit() == FlexFit::Tight ? share : 0, share));
            allocated += mainOf(s);
            crossSize = std::max(crossSize, crossOf(s));
        }
    }

    const double contentMain = allocated + gaps;
    const double minMain = horizontal ? c.minWidth : c.minHeight;
    double mainSize = (mainMax_ && mainBounded) ? maxMain : std::max(minMain, contentMain);
    if (mainBounded) mainSize = std::min(mainSize, maxMain);
    if (cross_ == CrossAxisAlignment::Stretch && maxCross < kUnbounded) crossSize = maxCross;
    const QSizeF own = c.constrain(horizontal ? QSizeF(mainSize, crossSize) : QSizeF(crossSize, mainSize));
    mainSize = mainOf(own);
    crossSize = crossOf(own);

    // Placement along the main axis.
    const double remaining = std::max(0.0, mainSize - contentMain);
    double lead = 0, between = spacing_;
    switch (main_) {
        case MainAxisAlignment::Start: break;
        case MainAxisAlignment::End: lead = remaining; break;
        case MainAxisAlignment::Center: lead = remaining / 2; break;
        case MainAxisAlignment::SpaceBetween: between += n > 1 ? remaining / double(n - 1) : 0; break;
        case MainAxisAlignment::SpaceAround:
            between += n ? remaining / double(n) : 0;
            lead = n ? remaining / double(n) / 2 : 0;
            break;
        case MainAxisAlignment::SpaceEvenly:
            between += remaining / double(n + 1);
            lead = remaining / double(n + 1);
            break;
    }
    const bool flip = horizontal && rtl_;
    double pos = lead;
    for (LayoutItem* k : kids) {
        const QSizeF s = k->size();
        double crossPos = 0;
        switch (cross_) {
            case CrossAxisAlignment::End: crossPos = crossSize - crossOf(s); break;
            case CrossAxisAlignment::Center: crossPos = (crossSize - crossOf(s)) / 2; break;
            default: break;
        }
        const double mainPos = flip ? mainSize - pos - mainOf(s) : pos;
        k->setPosition(horizontal ? QPointF(mainPos, crossPos) : QPointF(crossPos, mainPos));
        pos += mainOf(s) + between;
    }
    return own;
}

}  // namespace korvel
