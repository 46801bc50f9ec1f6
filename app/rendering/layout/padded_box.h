// One child inside, in this order from the outside: a size (width/height where set, kept within the
// extra min/max limits), padding, and an alignment (the child is laid out loosely and placed).
#pragma once

#include <optional>

#include "rendering/layout/layout_item.h"
#include "values/geometry.h"

namespace korvel {

class PaddedBox : public LayoutItem {
    Q_OBJECT
public:
    explicit PaddedBox(QQuickItem* parent = nullptr);

    void setPadding(const QMarginsF& p);
    void setAlignment(std::optional<Alignment> a);
    // Negative: not set.
    void setFixedSize(double width, double height);
    void setLimits(const LayoutConstraints& limits);

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    QMarginsF padding_;
    std::optional<Alignment> alignment_;
    double width_ = -1, height_ = -1;
    LayoutConstraints limits_;
};

}  // namespace korvel
