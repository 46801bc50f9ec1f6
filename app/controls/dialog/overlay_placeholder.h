// What an overlay control (dialog, sheet, snack bar, picker) leaves in the page: an empty box of size
// zero. What it shows goes on an overlay route or the page's messenger.
#pragma once

#include "rendering/layout/layout_item.h"

namespace korvel {

class OverlayPlaceholder : public LayoutItem {
    Q_OBJECT
public:
    using LayoutItem::LayoutItem;

protected:
    QSizeF performLayout(const LayoutConstraints& c) override { return c.smallest(); }
};

}  // namespace korvel
