#include "controls/toggle/switch_face.h"

#include "rendering/kit/rounded_box_node.h"

namespace korvel {

namespace {

// Switch.qml's measures: padding 4 around the 52 x 32 track, spacing 12 before an (empty) label.
constexpr double kPadding = 4, kTrackWidth = 52, kTrackHeight = 32, kSpacing = 12;

}  // namespace

SwitchFace::SwitchFace(QQuickItem* parent) : WakeArea(parent) {
    setFlag(ItemHasContents, true);
    setImplicitSize(kTrackWidth + kSpacing + 2 * kPadding, kTrackHeight + 2 * kPadding);
}

void SwitchFace::setLook(const Look& look) {
    if (look == look_) return;
    look_ = look;
    update();
}

void SwitchFace::geometryChange(const QRectF& n, const QRectF& o) {
    WakeArea::geometryChange(n, o);
    update();
}

QSGNode* SwitchFace::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    RoundedBoxes boxes;
    if (!awake()) {
        // The track centred in the padded area, the thumb's centre 16 dp from its start (off) or end (on).
        const QRectF track(kPadding + (width() - 2 * kPadding - kTrackWidth) / 2,
                           kPadding + (height() - 2 * kPadding - kTrackHeight) / 2, kTrackWidth, kTrackHeight);
        boxes.add(track, kTrackHeight / 2, look_.track, look_.outlineWidth, look_.outline);
        const double size = look_.checked ? 24 : 16;
        const QPointF centre(track.left() + (look_.checked ? 36 : 16), track.center().y());
        boxes.add(QRectF(centre.x() - size / 2, centre.y() - size / 2, size, size), size / 2, look_.thumb);
    }
    return boxes.node(old);
}

}  // namespace korvel
