// The labelled form of a toggle whose label is a control: the toggle's box and the label's widget in a
// row (the toggle first, or the label first), the row as wide as it may be when asked. A click anywhere on
// the row that the items in it do not take acts like a click on the toggle.
#pragma once

#include <functional>

#include "rendering/layout/layout_item.h"

namespace korvel {

class ToggleRow : public LayoutItem {
    Q_OBJECT
public:
    explicit ToggleRow(QQuickItem* parent = nullptr);

    // The toggle's box and the label (null: none); the label before the toggle when labelFirst.
    void setItems(LayoutItem* toggle, LayoutItem* label, bool labelFirst);
    void setSpacing(double spacing);
    void setFillWidth(bool fill);
    std::function<void()> onClick;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    LayoutItem* toggle_ = nullptr;
    LayoutItem* label_ = nullptr;
    bool labelFirst_ = false;
    bool fill_ = false;
    double spacing_ = 8;
};

}  // namespace korvel
