// The resting look of a material switch without a label or thumb icon, drawn in C++ until the switch is
// first hovered, pressed or focused; then the switch's style view (Switch.qml) is made and takes over (see
// WakeArea). It has the view's implicit size (72 x 40) and places the 52 x 32 track and the thumb (16 dp
// off, 24 dp on) exactly as the view does for the size the layout gives it.
#pragma once

#include <QColor>

#include "rendering/kit/wake_area.h"

namespace korvel {

class SwitchFace : public WakeArea {
    Q_OBJECT
public:
    explicit SwitchFace(QQuickItem* parent = nullptr);

    struct Look {
        bool checked = false;
        QColor track, thumb, outline;
        double outlineWidth = 0;
        bool operator==(const Look&) const = default;
    };
    void setLook(const Look& look);
    const Look& look() const { return look_; }

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    Look look_;
};

}  // namespace korvel
