// The payload maps of pointer gestures, shared by every control that reports them: points {"x", "y"},
// device kind names and the tap, drag, long-press, scale, pointer and scroll maps.
#pragma once

#include <QPointF>
#include <QSizeF>
#include <optional>
#include <string>

#include "protocol/value.h"
#include "values/enums.h"

class QInputDevice;
class QPointingDevice;
class QPointerEvent;

namespace korvel {

// One pointer observation, in the region's local and the window's (global) coordinates.
struct PointerSample {
    QPointF local, global;
    PointerDeviceKind kind = PointerDeviceKind::Mouse;
    std::int64_t timestampMs = 0;
    std::int64_t deviceId = 0;
    Qt::MouseButton button = Qt::NoButton;  // the button that changed (press, release)
    Qt::MouseButtons buttons;               // the buttons held after the event
    double pressure = 0;
    QSizeF ellipse;  // contact diameters
    double rotation = 0;
};

// "touch", "mouse", "stylus", "invertedStylus", "trackpad" or "unknown".
PointerDeviceKind deviceKind(const QPointingDevice* device);
// The payload name of a kind ("mouse", "invertedStylus").
std::string_view deviceKindName(PointerDeviceKind kind);
// A sample of the first point of a pointer event, positions mapped by the caller.
PointerSample sampleOf(const QPointerEvent& event, QPointF local, QPointF global);

namespace payload {

Value point(QPointF p);
// {"x": none, "y": none}: no previous point in the stream.
Value noPoint();
Value timestamp(std::int64_t ms);

Value tapDown(const PointerSample& s);
Value tapUp(const PointerSample& s);
Value longPressDown(const PointerSample& s);
Value position(const PointerSample& s);
Value longPressMove(const PointerSample& s, QPointF originLocal, QPointF originGlobal);
Value longPressEnd(const PointerSample& s, QPointF velocity);
Value dragStart(const PointerSample& s);
Value dragUpdate(const PointerSample& s, QPointF localDelta, QPointF globalDelta, std::optional<double> primaryDelta);
Value dragEnd(const PointerSample& s, QPointF velocity, std::optional<double> primaryVelocity);
Value scaleStart(QPointF globalFocal, QPointF localFocal, int pointers, std::int64_t ts);
Value scaleUpdate(QPointF globalFocal, QPointF focalDelta, QPointF localFocal, int pointers, double hScale,
                  double vScale, double scale, double rotation, std::int64_t ts);
Value scaleEnd(int pointers, QPointF velocity);
// The pointer map; localDelta none gives {"x": none, "y": none}.
Value pointer(const PointerSample& s, std::optional<QPointF> localDelta);
Value scroll(const PointerSample& s, QPointF scrollDelta);

}  // namespace payload

}  // namespace korvel
