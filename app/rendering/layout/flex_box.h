// A row or column of layout children: natural-size children first, then flexible children share the
// free space by their flex factors (tight: exactly their share, loose: at most their share).
#pragma once

#include "rendering/layout/layout_item.h"
#include "values/enums.h"

namespace korvel {

class FlexBox : public LayoutItem {
    Q_OBJECT
public:
    explicit FlexBox(Axis axis, QQuickItem* parent = nullptr);

    void setAxis(Axis a);
    void setMainAxisAlignment(MainAxisAlignment a);
    void setCrossAxisAlignment(CrossAxisAlignment a);
    // Take all the main-axis space offered (true) or only what the children need (false).
    void setMainAxisMax(bool max);
    void setSpacing(double spacing);
    // Right-to-left for a row: the start is on the right.
    void setRightToLeft(bool rtl);

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    Axis axis_;
    MainAxisAlignment main_ = MainAxisAlignment::Start;
    CrossAxisAlignment cross_ = CrossAxisAlignment::Start;
    bool mainMax_ = true;
    bool rtl_ = false;
    double spacing_ = 0;
};

}  // namespace korvel
