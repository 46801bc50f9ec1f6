// The paint transforms of the common wrappers on one item, in wrapper order from the inside out:
// rotation, scale, offset, flip and a free matrix. Each is about its own origin in item coordinates.
#pragma once

#include <QMatrix4x4>
#include <QPointF>
#include <QQuickTransform>
#include <optional>

namespace korvel {

class LayerTransform : public QQuickTransform {
    Q_OBJECT
public:
    using QQuickTransform::QQuickTransform;

    struct State {
        double angle = 0;        // radians
        QPointF rotationOrigin;  // in item coordinates
        double scaleX = 1, scaleY = 1;
        QPointF scaleOrigin;
        QPointF translation;  // pixels
        bool flipX = false, flipY = false;
        QPointF flipOrigin;
        std::optional<QMatrix4x4> matrix;
        QPointF matrixOrigin;
        bool operator==(const State&) const = default;
        // Moves nothing, whatever its origins.
        bool identity() const {
            return angle == 0 && scaleX == 1 && scaleY == 1 && translation.isNull() && !flipX && !flipY && !matrix;
        }
    };

    const State& state() const { return state_; }
    void setState(const State& s);
    bool isIdentity() const;
    void applyTo(QMatrix4x4* matrix) const override;

private:
    State state_;
};

}  // namespace korvel
