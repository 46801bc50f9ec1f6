// A scrolling viewport over one child. The child gets an unbounded main axis; the viewport takes the
// space it is given (or the child's size where that is smaller) and clips. The offset is item state:
// it survives updates of the child.
#pragma once

#include "rendering/layout/flex_box.h"

namespace korvel {

class ScrollBox : public LayoutItem {
    Q_OBJECT
public:
    explicit ScrollBox(Axis axis, QQuickItem* parent = nullptr);

    Axis axis() const { return axis_; }
    void setAxis(Axis a);
    // Whether the user may scroll (wheel, drag); the offset can still be set from code.
    void setInteractive(bool interactive);
    double offset() const { return offset_; }
    double maxOffset() const { return maxOffset_; }
    void setOffset(double offset);

signals:
    void offsetChanged(double offset);
    void extentChanged();

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void placeChild();
    Axis axis_;
    bool interactive_ = true;
    double offset_ = 0;
    double maxOffset_ = 0;
};

}  // namespace korvel
