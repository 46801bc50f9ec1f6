// Lays its children out top to bottom, each at the column's full width and its own height (the body of
// the search view). As a root it takes the width it is given and reports its height as implicit height.
#pragma once

#include "rendering/layout/layout_item.h"

namespace korvel {

class StackedColumn : public LayoutItem {
    Q_OBJECT
public:
    explicit StackedColumn(QQuickItem* parent = nullptr) : LayoutItem(parent) {}

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
};

}  // namespace korvel
