// Hosts a field's view in the box layout. A field that is given no width (no `width`, no `expand`) is
// exactly `fixedWidth` wide (300 for text fields) within the constraints; otherwise it takes the width it
// is offered. Its height is the view's implicit height, or the height offered when it fills its parent.
#pragma once

#include <QPointer>
#include <optional>

#include "rendering/layout/layout_item.h"

namespace korvel {

class FieldBox : public LayoutItem {
    Q_OBJECT
public:
    explicit FieldBox(QQuickItem* parent = nullptr);

    QQuickItem* item() const { return item_; }
    // Takes the item as a visual child; relayouts whenever its implicit size changes.
    void setItem(QQuickItem* item);
    // None: take the offered width (the view's implicit width when unbounded).
    void setFixedWidth(std::optional<double> width);
    void setFillHeight(bool fill);

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    QPointer<QQuickItem> item_;
    std::optional<double> fixedWidth_;
    bool fillHeight_ = false;
};

}  // namespace korvel
