// A lazy grid: items in runs across the axis, every cell the same size. The number of cells across is
// fixed (runs count) or the most that a maximum cell extent allows; a cell's extent along the axis
// follows from its extent across and the aspect ratio. All positions are known, so only the rows in the
// window are built.
#pragma once

#include <optional>

#include "controls/list/lazy_box.h"

namespace korvel {

class LazyGridBox : public LazyBox {
    Q_OBJECT
public:
    explicit LazyGridBox(ControlWidget& owner, QQuickItem* parent = nullptr);

    // runsCount is used when maxExtent is none.
    void setCells(int runsCount, std::optional<double> maxExtent, double aspectRatio);
    // mainSpacing between rows along the axis, crossSpacing between cells of a row.
    void setSpacing(double mainSpacing, double crossSpacing);
    int columns() const { return columns_; }
    QSizeF cellSize() const { return cell_; }

protected:
    double layoutItems(const Window& window, double cross) override;

private:
    int runsCount_ = 1;
    std::optional<double> maxExtent_;
    double aspectRatio_ = 1;
    double mainSpacing_ = 10, crossSpacing_ = 10;
    int columns_ = 1;
    QSizeF cell_;
};

}  // namespace korvel
