// "ListTile" and "CupertinoListTile": a row of a list with leading, title, subtitle and trailing items
// (each a text, an icon or a control), over a surface whose ink shows on any background.
//
// A tap, when the tile has a tap handler (`on_click`, `toggle_inputs` or a `url`, and the tile is not
// disabled), in this order: fires the tile's click notifier when `toggle_inputs` is set (the checkboxes,
// radios and switches inside toggle themselves), opens `url`, and sends "click" when `on_click` is set.
// The material tile also sends "long_press" (when subscribed), "focus" and "blur".
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <memory>

#include "controls/tile/list_tile_clicks.h"
#include "controls/tile/tile_slot.h"
#include "rendering/control_renderer.h"
#include "rendering/kit/style_view.h"

namespace korvel {

class ListTileBox;
class WakeArea;

class ListTileControl : public ControlRenderer, public ListTileClickSource {
public:
    ListTileControl(ControlWidget& host, bool cupertino);
    ~ListTileControl() override;
    static void registerRenderer();
    void update() override;
    ListTileClickNotifier* tileClicks() override { return &clicks_; }

    ListTileBox* box() const { return box_; }
    // The surface's style view (null until the tile is first hovered or pressed, see update()).
    QQuickItem* surface() const { return view_.item(); }

private:
    void makeSurface();
    void tap();
    void updateMaterial();
    void updateCupertino();

    bool cupertino_;
    ListTileBox* box_ = nullptr;
    StyleView view_;
    QPointer<WakeArea> standIn_;
    bool woken_ = false;
    TileSlot leading_, title_, subtitle_, trailing_, info_;
    ListTileClickNotifier clicks_;
    QMetaObject::Connection focus_;
    bool autofocusDone_ = false;
};

}  // namespace korvel
