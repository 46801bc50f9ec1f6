// "ExpansionTile": a list tile that opens to show its `controls` under it. `expanded` is two-way: a new
// value from the Python program is applied just after the frame; a tap on the tile (unless disabled)
// opens or closes it, writes `expanded` (without notification), reports it and sends "change" with the
// new state. Collapsed, the controls are destroyed, or — with `maintain_state` — kept, hidden and out of
// focus and hit testing.
#pragma once

#include <memory>

#include "controls/tile/tile_slot.h"
#include "rendering/kit/style_view.h"
#include "rendering/kit/value_control.h"

namespace korvel {

class ExpansionBox;
class FlexBox;
class ListTileBox;
class PaddedBox;
class TextItem;

class ExpansionTileControl : public ValueControl {
public:
    explicit ExpansionTileControl(ControlWidget& host);
    ~ExpansionTileControl() override;
    static void registerRenderer();

    ExpansionBox* box() const { return box_; }
    QQuickItem* header() const { return view_.item(); }
    bool expandedState() const { return expanded_; }

protected:
    void apply() override;

private:
    void toggle();
    // Opens or closes the box and builds, hides or drops the controls accordingly.
    void show(bool expanded, bool animate);
    void buildBody();
    void applyColors();

    ExpansionBox* box_ = nullptr;
    ListTileBox* tile_ = nullptr;
    PaddedBox* padding_ = nullptr;
    FlexBox* column_ = nullptr;
    StyleView view_;
    TileSlot leading_, title_, subtitle_, trailing_;
    TextItem* arrow_ = nullptr;
    std::unique_ptr<ChildWidgets> controls_;
    bool expanded_ = false;
    bool started_ = false;
};

}  // namespace korvel
