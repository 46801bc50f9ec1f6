/*
 * Sizes and places children in a single line or in wrapped runs. performLayout first tries to lay
 * out just the dirty children again, and otherwise runs a full pass through layoutFlex or
 * layoutWrap. Both passes measure the children, settle the box's own size within the constraints,
 * and only then position the children, with distributeSpace turning leftover space into offsets.
 * layoutFlex leaves its flex total in lastTotalFlex_, which decides whether the next pass may take
 * the short way. The setters request a layout only when the value changes.
 */
#include "rendering/layout/flex_box.h"

#include <cmath>

namespace korvel {

namespace {
// Tolerance for deciding whether a child still fits in a run.
constexpr double kPrecision = 1e-10;
}  // namespace

// The caller passes free space with the spacing already taken off, so the shares are added on top
// of it. With 60 free, 3 items and spacing 10, SpaceBetween gives lead 0 and between 40,
// SpaceAround 10 and 30, SpaceEvenly 15 and 25.
void distributeSpace(MainAxisAlignment a, double free, std::size_t n, double spacing, double& lead, double& between) {
    lead = 0;
    between = spacing;
    switch (a) {
        case MainAxisAlignment::Start: break;
        case MainAxisAlignment::End: lead = free; break;
        case MainAxisAlignment::Center: lead = free / 2; break;
        // A single item has no gap to widen, so it stays at the start; the test also avoids
        // dividing by zero.
        case MainAxisAlignment::SpaceBetween: between += n > 1 ? free / double(n - 1) : 0; break;
        case MainAxisAlignment::SpaceAround:
            // n is 0 for a box without children, hence the guard here; SpaceEvenly divides by n +
            // 1 and needs none.
            between += n ? free / double(n) : 0;
            lead = n ? free / double(n) / 2 : 0;
            break;
        case MainAxisAlignment::SpaceEvenly:
            between += free / double(n + 1);
            lead = free / double(n + 1);
            break;
    }
}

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
void FlexBox::setIntrinsicCross(bool intrinsic) {
    if (intrinsic != intrinsicCross_) intrinsicCross_ = intrinsic, markNeedsLayout();
}
void FlexBox::setWrap(bool wrap) {
    if (wrap != wrap_) wrap_ = wrap, markNeedsLayout();
}
void FlexBox::setRunSpacing(double s) {
    if (s != runSpacing_) runSpacing_ = s, markNeedsLayout();
}
void FlexBox::setRunAlignment(MainAxisAlignment a) {
    if (a != runAlignment_) runAlignment_ = a, markNeedsLayout();
}

// Works by proving that neither the box's size nor a sibling's place can change. It may return
// false after some children were laid out again; that does no harm, because the full pass that
// follows measures and places every child.
bool FlexBox::relayoutDirtyChildren() {
    // In these modes one child's size can affect the others: it can shift a run break, change the
    // shared cross extent or alter the space left for flexible children.
    if (wrap_ || intrinsicCross_ || lastTotalFlex_ != 0) return false;
    const bool horizontal = axis_ == Axis::Horizontal;
    auto mainOf = [&](QSizeF s) { return horizontal ? s.width() : s.height(); };
    auto crossOf = [&](QSizeF s) { return horizontal ? s.height() : s.width(); };
    const LayoutConstraints& c = constraints();
    const double crossSize = crossOf(size());
    // A cross size fixed by the constraints cannot change; a shrink-wrapped one stays while no child
    // that was at the largest cross extent shrinks and none grows past it.
    const bool crossFixed = horizontal ? c.hasTightHeight() : c.hasTightWidth();
    // Checked for all dirty children before any of them is laid out, since the next loop reuses
    // the constraints each child already holds.
    for (LayoutItem* k : dirtyChildren())
        if (k->parentLayoutItem() != this || k->flex() > 0 || k->constraints().minWidth < 0) return false;
    for (LayoutItem* k : dirtyChildren()) {
        const QSizeF before = k->size();
        const QSizeF after = k->layout(k->constraints());
        // A different main extent would shift the children after it and change the free space, so
        // it needs the full pass.
        if (mainOf(after) != mainOf(before)) return false;
        // With a cross size of 40, a child going from 30 to 20 passes. One going from 40 to 35
        // fails, as the box might shrink, and one reaching 45 fails because the box must grow.
        if (!crossFixed && (crossOf(after) > crossSize || (crossOf(before) >= crossSize && crossOf(after) < crossSize)))
            return false;
    }
    // Main positions are kept because no main extent changed; only the cross offset depends on the
    // new size. The offsets must match those of layoutFlex.
    for (LayoutItem* k : dirtyChildren()) {
        const QSizeF s = k->size();
        double crossPos = 0;
        if (cross_ == CrossAxisAlignment::End)
            crossPos = crossSize - crossOf(s);
        else if (cross_ == CrossAxisAlignment::Center)
            crossPos = (crossSize - crossOf(s)) / 2;
        if (!horizontal && rtl_) crossPos = crossSize - crossPos - crossOf(s);
        const QPointF p = k->position();
        k->setPosition(horizontal ? QPointF(p.x(), crossPos) : QPointF(crossPos, p.y()));
    }
    return true;
}

QSizeF FlexBox::performLayout(const LayoutConstraints& outer) {
    // Children whose size changed only across the main axis (or not at all) leave the others in place.
    if (onlyChildrenDirty() && relayoutDirtyChildren()) return size();
    LayoutConstraints c = outer;
    if (intrinsicCross_ && !layoutChildren().empty()) {
        // The largest cross extent any child takes when free, then a tight cross axis of that extent.
        const bool horizontal = axis_ == Axis::Horizontal;
        // Minimums are zero so that a child reports its own extent instead of one forced on it.
        // The main axis is unbounded, while the outer cross limit still holds.
        const LayoutConstraints probe = horizontal ? LayoutConstraints{0, kUnbounded, 0, outer.maxHeight}
                                                   : LayoutConstraints{0, outer.maxWidth, 0, kUnbounded};
        double widest = 0;
        for (LayoutItem* k : layoutChildren()) {
            const QSizeF s = k->layout(probe);
            widest = std::max(widest, horizontal ? s.height() : s.width());
        }
        // The tight cross axis also gives Stretch a finite extent when the outer one is unbounded:
        // row children 20 and 35 high are both stretched to 35, if the outer limits allow it.
        // Every child is laid out a second time under these constraints.
        if (horizontal)
            c.minHeight = c.maxHeight = outer.constrainHeight(widest);
        else
            c.minWidth = c.maxWidth = outer.constrainWidth(widest);
    }
    return wrap_ ? layoutWrap(c) : layoutFlex(c);
}

QSizeF FlexBox::layoutFlex(const LayoutConstraints& c) {
    const bool horizontal = axis_ == Axis::Horizontal;
    const double maxMain = horizontal ? c.maxWidth : c.maxHeight;
    const double maxCross = horizontal ? c.maxHeight : c.maxWidth;
    const bool mainBounded = maxMain < kUnbounded;
    const auto& kids = layoutChildren();
    const std::size_t n = kids.size();

    auto childConstraints = [&](double minMain, double maxMainChild) {
        // Stretching to an unbounded cross axis would force an infinite minimum on the child, so
        // it then keeps its natural cross size.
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
    for (std::size_t i = 0; i < n; ++i) {
        LayoutItem* k = kids[i];
        // A fixed extent takes precedence over a flex factor, so such a child is measured here and
        // adds nothing to the flex total.
        const auto fixed = fixedMainExtent(i, c);
        if (!fixed && k->flex() > 0 && mainBounded) {
            totalFlex += k->flex();
            continue;
        }
        // The main axis is left unbounded even when the box is bounded, so natural-size children
        // can together exceed it.
        const QSizeF s = k->layout(fixed ? childConstraints(*fixed, *fixed) : childConstraints(0, kUnbounded));
        allocated += mainOf(s);
        crossSize = std::max(crossSize, crossOf(s));
    }
    const double gaps = n > 1 ? spacing_ * double(n - 1) : 0;
    if (totalFlex > 0) {
        // With 300 offered, 100 allocated and gaps of 20, 180 is free; factors 1 and 2 then get 60
        // and 120. When the content already overflows, the shares are zero, not negative.
        const double free = std::max(0.0, maxMain - allocated - gaps);
        const double perFlex = free / totalFlex;
        for (std::size_t i = 0; i < n; ++i) {
            LayoutItem* k = kids[i];
            // Skips exactly the children measured in the first loop. The flex total is above zero
            // only for a bounded main axis, so that condition need not be repeated.
            if (k->flex() <= 0 || fixedMainExtent(i, c)) continue;
            const double share = perFlex * k->flex();
            const QSizeF s = k->layout(childConstraints(k->flexFit() == FlexFit::Tight ? share : 0, share));
            // Adds the size actually taken, not the share. What a loose child leaves unused
            // becomes free space for the main alignment.
            allocated += mainOf(s);
            crossSize = std::max(crossSize, crossOf(s));
        }
    }

    // Read by relayoutDirtyChildren. It is zero in an unbounded main axis even if children have
    // flex factors, which is why that method also checks each child's factor.
    lastTotalFlex_ = totalFlex;
    const double contentMain = allocated + gaps;
    const double minMain = horizontal ? c.minWidth : c.minHeight;
    // An unbounded axis has no maximum to fill, so the box then wraps its content even when asked
    // to take all the space.
    double mainSize = (mainMax_ && mainBounded) ? maxMain : std::max(minMain, contentMain);
    if (mainBounded) mainSize = std::min(mainSize, maxMain);
    if (cross_ == CrossAxisAlignment::Stretch && maxCross < kUnbounded) crossSize = maxCross;
    const QSizeF own = c.constrain(horizontal ? QSizeF(mainSize, crossSize) : QSizeF(crossSize, mainSize));
    // Placement must use the constrained size, since end alignment and mirroring measure from the
    // far edge.
    mainSize = mainOf(own);
    crossSize = crossOf(own);

    // Placement along the main axis.
    double lead = 0, between = spacing_;
    // Clamped at zero, so overflowing content begins at the start edge under every alignment and
    // runs out past the end.
    distributeSpace(main_, std::max(0.0, mainSize - contentMain), n, spacing_, lead, between);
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
        // Right-to-left puts a column's cross start on the right.
        if (!horizontal && rtl_) crossPos = crossSize - crossPos - crossOf(s);
        // pos counts from the logical start in both directions and is mirrored only here: in a row
        // 200 wide, a first child of 50 lands at 150.
        const double mainPos = flip ? mainSize - pos - mainOf(s) : pos;
        k->setPosition(horizontal ? QPointF(mainPos, crossPos) : QPointF(crossPos, mainPos));
        pos += mainOf(s) + between;
    }
    return own;
}

QSizeF FlexBox::layoutWrap(const LayoutConstraints& c) {
    const bool horizontal = axis_ == Axis::Horizontal;
    const double mainLimit = horizontal ? c.maxWidth : c.maxHeight;
    const auto& kids = layoutChildren();
    auto mainOf = [&](QSizeF s) { return horizontal ? s.width() : s.height(); };
    auto crossOf = [&](QSizeF s) { return horizontal ? s.height() : s.width(); };

    struct Run {
        std::size_t first = 0, count = 0;
        double main = 0, cross = 0;
    };
    std::vector<Run> runs;
    Run run;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        // The cross axis is unbounded because a run takes the height or width of its largest
        // child; the box's own limit is applied to the total afterwards.
        LayoutConstraints cc = horizontal ? LayoutConstraints{0, mainLimit, 0, kUnbounded}
                                          : LayoutConstraints{0, kUnbounded, 0, mainLimit};
        if (const auto fixed = fixedMainExtent(i, c)) {
            if (horizontal)
                cc.minWidth = cc.maxWidth = *fixed;
            else
                cc.minHeight = cc.maxHeight = *fixed;
        }
        const QSizeF s = kids[i]->layout(cc);
        const double m = mainOf(s);
        // With a limit of 100 and spacing 10, children of 40, 40 and 30 give 90 after two, and the
        // third would make 130, so it starts a new run. An empty run accepts a child of any size,
        // so no empty run is stored. An unbounded limit never breaks.
        if (run.count > 0 && run.main + spacing_ + m - mainLimit > kPrecision) {
            runs.push_back(run);
            run = Run{i, 0, 0, 0};
        }
        run.main += (run.count > 0 ? spacing_ : 0) + m;
        run.cross = std::max(run.cross, crossOf(s));
        ++run.count;
    }
    // The loop stores a run only when the next one starts, so the last is added here. Without
    // children there are no runs and both extents stay zero.
    if (run.count > 0) runs.push_back(run);

    double mainExtent = 0, crossExtent = 0;
    for (const Run& r : runs) {
        mainExtent = std::max(mainExtent, r.main);
        crossExtent += r.cross;
    }
    if (runs.size() > 1) crossExtent += runSpacing_ * double(runs.size() - 1);
    const QSizeF own = c.constrain(horizontal ? QSizeF(mainExtent, crossExtent) : QSizeF(crossExtent, mainExtent));
    const double containerMain = mainOf(own), containerCross = crossOf(own);

    double runLead = 0, runBetween = runSpacing_;
    distributeSpace(runAlignment_, std::max(0.0, containerCross - crossExtent), runs.size(), runSpacing_, runLead,
                    runBetween);
    // Right-to-left mirrors a horizontal run's main axis and a vertical wrap's runs.
    const bool flipMain = horizontal && rtl_;
    const bool flipCross = !horizontal && rtl_;
    double crossPos = runLead;
    for (const Run& r : runs) {
        double lead = 0, between = spacing_;
        // Each run shares out its own leftover, measured against the box and not the longest run.
        distributeSpace(main_, std::max(0.0, containerMain - r.main), r.count, spacing_, lead, between);
        double pos = lead;
        for (std::size_t i = r.first; i < r.first + r.count; ++i) {
            LayoutItem* k = kids[i];
            const QSizeF s = k->size();
            // Stretch is handled like Start here, as children were measured without a cross
            // minimum.
            double inRun = 0;
            if (cross_ == CrossAxisAlignment::End)
                inRun = r.cross - crossOf(s);
            else if (cross_ == CrossAxisAlignment::Center)
                inRun = (r.cross - crossOf(s)) / 2;
            const double mainPos = flipMain ? containerMain - pos - mainOf(s) : pos;
            // Mirrors the run offset and the offset inside the run together, so the start of a run
            // is also its right side.
            const double cPos = flipCross ? containerCross - crossPos - inRun - crossOf(s) : crossPos + inRun;
            k->setPosition(horizontal ? QPointF(mainPos, cPos) : QPointF(cPos, mainPos));
            pos += mainOf(s) + between;
        }
        crossPos += r.cross + runBetween;
    }
    return own;
}

}  // namespace korvel
