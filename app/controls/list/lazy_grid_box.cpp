/*
 * Works out one cell size for the whole grid and builds the rows that touch the window, or all of
 * them when asked. setCells() and setSpacing() replace unusable values before storing them, so the
 * divisions in layoutItems() have positive divisors. That method derives the columns, then the
 * cell, then the distance from row to row, which gives each row's place without measuring items.
 */
#include "controls/list/lazy_grid_box.h"

#include <cmath>

#include "rendering/control_widget.h"

namespace korvel {

namespace {
double finiteOr(double v, double def) { return std::isfinite(v) ? v : def; }
}  // namespace

LazyGridBox::LazyGridBox(ControlWidget& owner, QQuickItem* parent) : LazyBox(owner, parent) {}

void LazyGridBox::setCells(int runsCount, std::optional<double> maxExtent, double aspectRatio) {
    runsCount = std::max(1, runsCount);
    if (maxExtent && !(std::isfinite(*maxExtent) && *maxExtent > 0)) maxExtent.reset();
    // NaN never equals itself, so storing it would ask for a new layout on every call.
    aspectRatio = finiteOr(aspectRatio, 1);
    if (aspectRatio <= 0) aspectRatio = 1;
    if (runsCount == runsCount_ && maxExtent == maxExtent_ && aspectRatio == aspectRatio_) return;
    runsCount_ = runsCount;
    maxExtent_ = maxExtent;
    aspectRatio_ = aspectRatio;
    markNeedsLayout();
}

void LazyGridBox::setSpacing(double mainSpacing, double crossSpacing) {
    mainSpacing = std::max(0.0, finiteOr(mainSpacing, 0));
    crossSpacing = std::max(0.0, finiteOr(crossSpacing, 0));
    if (mainSpacing == mainSpacing_ && crossSpacing == crossSpacing_) return;
    mainSpacing_ = mainSpacing;
    crossSpacing_ = crossSpacing;
    markNeedsLayout();
}

double LazyGridBox::layoutItems(const Window& window, double cross) {
    const std::size_t n = items_.size();
    // Across an unbounded axis the cells take the maximum extent (or a default size).
    const double room = cross < kUnbounded ? cross : (maxExtent_ ? *maxExtent_ : 100.0) * runsCount_;
    int columns = runsCount_;
    // A room of 500 with a maximum of 150 and a spacing of 10 gives 500 / 160, rounded up to 4
    // columns, and cells of (500 - 30) / 4 = 117.5.
    if (maxExtent_) columns = std::max(1, int(std::ceil(room / (*maxExtent_ + crossSpacing_))));
    columns_ = columns;
    const double cellCross = std::max(0.0, (room - crossSpacing_ * (columns - 1)) / columns);
    const double cellMain = cellCross / aspectRatio_;
    cell_ = vertical() ? QSizeF(cellCross, cellMain) : QSizeF(cellMain, cellCross);
    const std::size_t rows = (n + std::size_t(columns) - 1) / std::size_t(columns);
    const double pad = mainStartPadding();
    const double stride = cellMain + mainSpacing_;

    std::size_t fromRow = 0, toRow = rows;
    if (!window.all && stride > 0) {
        // With a stride of 110 and no padding, a window from 300 to 900 gives rows 2 to 8; toRow
        // is one past the last. Clamping comes before the cast, as a negative start does not fit
        // an unsigned type.
        fromRow = std::size_t(std::clamp(std::floor((window.start - pad) / stride), 0.0, double(rows)));
        toRow = std::size_t(std::clamp(std::ceil((window.end - pad) / stride), double(fromRow), double(rows)));
    }
    const LayoutConstraints c = LayoutConstraints::tight(cell_);
    for (std::size_t row = fromRow; row < toRow; ++row) {
        for (std::size_t col = 0; col < std::size_t(columns); ++col) {
            const std::size_t i = row * std::size_t(columns) + col;
            if (i >= n) break;
            ControlWidget* w = take(i);
            // The cell stays empty; positions come from the index, so the others do not move up.
            if (!w) continue;
            w->layout(c);
            place(w, pad + double(row) * stride, crossStartPadding() + double(col) * (cellCross + crossSpacing_));
        }
    }
    // rows is unsigned, so rows - 1 below would wrap around for an empty grid.
    if (rows == 0) return pad + mainEndPadding();
    return pad + double(rows) * cellMain + double(rows - 1) * mainSpacing_ + mainEndPadding();
}

}  // namespace korvel
