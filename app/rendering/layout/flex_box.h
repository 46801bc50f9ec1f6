// A row or column of layout children: natural-size children first, then flexible children share the
// free space by their flex factors (tight: exactly their share, loose: at most their share).
//
// In wrap mode the children flow into runs along the main axis; a child that does not fit starts a new
// run, and runs are stacked along the cross axis with the run spacing between them. The main alignment
// then distributes the children of each run, the cross alignment (start, end, center) places them within
// their run, and the run alignment distributes the runs. Flex factors do not apply in wrap mode.
#pragma once

#include <optional>

#include "rendering/layout/layout_item.h"
#include "values/enums.h"

namespace korvel {

class FlexBox : public LayoutItem {
    Q_OBJECT
public:
    explicit FlexBox(Axis axis, QQuickItem* parent = nullptr);

    Axis axis() const { return axis_; }
    void setAxis(Axis a);
    void setMainAxisAlignment(MainAxisAlignment a);
    void setCrossAxisAlignment(CrossAxisAlignment a);
    // Take all the main-axis space offered (true) or only what the children need (false).
    void setMainAxisMax(bool max);
    void setSpacing(double spacing);
    // Right-to-left: a row's start, and a column's cross start, is on the right.
    void setRightToLeft(bool rtl);
    bool isRightToLeft() const { return rtl_; }
    // Size the cross axis to the largest child (an intrinsic width for a column, height for a row).
    void setIntrinsicCross(bool intrinsic);

    void setWrap(bool wrap);
    bool wrap() const { return wrap_; }
    void setRunSpacing(double spacing);
    void setRunAlignment(MainAxisAlignment a);

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    // A main-axis extent that the child at index must take exactly, for the constraints of this box;
    // none leaves the child its natural (or flexible) size.
    virtual std::optional<double> fixedMainExtent(std::size_t, const LayoutConstraints&) const { return std::nullopt; }

private:
    QSizeF layoutFlex(const LayoutConstraints& c);
    // Lays out only the children that asked for it, when that cannot move the others or change this
    // box's size; false when a full pass is needed.
    bool relayoutDirtyChildren();
    QSizeF layoutWrap(const LayoutConstraints& c);

    Axis axis_;
    MainAxisAlignment main_ = MainAxisAlignment::Start;
    CrossAxisAlignment cross_ = CrossAxisAlignment::Start;
    MainAxisAlignment runAlignment_ = MainAxisAlignment::Start;
    bool mainMax_ = true;
    bool rtl_ = false;
    bool intrinsicCross_ = false;
    bool wrap_ = false;
    double spacing_ = 0;
    double runSpacing_ = 0;
    int lastTotalFlex_ = 0;
};

// Leading space and the space between items when `free` space is distributed among n items.
void distributeSpace(MainAxisAlignment a, double free, std::size_t n, double spacing, double& lead, double& between);

}  // namespace korvel
