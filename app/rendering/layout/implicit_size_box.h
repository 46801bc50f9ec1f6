// Hosts an item that knows its own size (a QML view) in the box layout. The item is measured through
// its implicit size: its width is set to the implicit width kept within the constraints, then its
// implicit height (which may depend on that width, as with wrapping text) gives the height.
#pragma once

#include <QPointer>

#include "rendering/layout/layout_item.h"

namespace korvel {

class ImplicitSizeBox : public LayoutItem {
    Q_OBJECT
public:
    explicit ImplicitSizeBox(QQuickItem* parent = nullptr);

    QQuickItem* item() const { return item_; }
    // Takes the item as a visual child; relayouts whenever its implicit size changes. An owner that sets
    // every property of the item itself passes watchImplicitSize false and calls markNeedsLayout() after
    // its changes instead (a connection to a QML item costs about half a kilobyte; a page has thousands).
    void setItem(QQuickItem* item, bool watchImplicitSize = true);
    // Fill the width offered instead of taking the implicit width (when the width is bounded).
    void setFillWidth(bool fill);

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    QPointer<QQuickItem> item_;
    bool fillWidth_ = false;
};

}  // namespace korvel
