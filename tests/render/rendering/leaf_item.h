// A layout leaf of a fixed natural size that counts its layouts, for tests of the box layout.
#pragma once

#include "rendering/layout/layout_item.h"

namespace korvel::test {

class Leaf : public LayoutItem {
public:
    explicit Leaf(QSizeF natural, QQuickItem* parent = nullptr) : LayoutItem(parent), natural_(natural) {}
    void setNatural(QSizeF s) {
        natural_ = s;
        markNeedsLayout();
    }
    int layouts = 0;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override {
        ++layouts;
        return c.constrain(natural_);
    }

private:
    QSizeF natural_;
};

}  // namespace korvel::test
