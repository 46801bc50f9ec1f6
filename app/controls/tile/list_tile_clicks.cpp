/*
 * Connects a toggle to the nearest list tile above it by walking up the logical parents until a
 * renderer offers click notifications.
 */
#include "controls/tile/list_tile_clicks.h"

#include "rendering/control_renderer.h"
#include "rendering/control_widget.h"

namespace korvel {

ListTileClickNotifier* ListTileClicks::nearest(const ControlWidget& widget) {
    for (ControlWidget* w = widget.logicalParent(); w; w = w->logicalParent())
        if (auto* source = dynamic_cast<ListTileClickSource*>(w->renderer())) return source->tileClicks();
    return nullptr;
}

void ListTileClicks::listen(const ControlWidget& widget, std::function<void()> onClick) {
    ListTileClickNotifier* notifier = nearest(widget);
    // When the tile is unchanged, the earlier callback stays connected and the new one is ignored.
    if (notifier == notifier_ && connection_) return;
    QObject::disconnect(connection_);
    notifier_ = notifier;
    if (notifier)
        connection_ = QObject::connect(notifier, &ListTileClickNotifier::clicked, notifier, std::move(onClick));
}

}  // namespace korvel
