/*
 * Turns Qt pointer events into plain samples and samples into the keyed maps that gesture events
 * carry. An event passes through sampleOf once, with positions the caller has already mapped; the
 * payload functions then work on the sample alone and need no Qt event. They keep no state, so
 * deltas, velocities and origins come in from the caller. The short keys are the contract with the
 * receiver of the events, so renaming one changes the message.
 */
#include "controls/gesture/gesture_payloads.h"

#include <QPointerEvent>
#include <QPointingDevice>

namespace korvel {

PointerDeviceKind deviceKind(const QPointingDevice* device) {
    // A null device is a normal input here: sampleOf passes the event's device on without checking
    // it.
    if (!device) return PointerDeviceKind::Unknown;
    switch (device->type()) {
        case QInputDevice::DeviceType::Mouse: return PointerDeviceKind::Mouse;
        case QInputDevice::DeviceType::TouchScreen: return PointerDeviceKind::Touch;
        case QInputDevice::DeviceType::TouchPad: return PointerDeviceKind::Trackpad;
        // These three tools are told apart only by the end in use: the eraser end gives
        // InvertedStylus, anything else Stylus.
        case QInputDevice::DeviceType::Stylus:
        case QInputDevice::DeviceType::Airbrush:
        case QInputDevice::DeviceType::Puck:
            return device->pointerType() == QPointingDevice::PointerType::Eraser ? PointerDeviceKind::InvertedStylus
                                                                                  : PointerDeviceKind::Stylus;
        default: return PointerDeviceKind::Unknown;
    }
}

std::string_view deviceKindName(PointerDeviceKind kind) { return nameOf(EnumTraits<PointerDeviceKind>::names, kind); }

PointerSample sampleOf(const QPointerEvent& event, QPointF local, QPointF global) {
    PointerSample s;
    s.local = local;
    s.global = global;
    s.kind = deviceKind(event.pointingDevice());
    s.timestampMs = std::int64_t(event.timestamp());
    s.deviceId = event.pointingDevice() ? std::int64_t(event.pointingDevice()->uniqueId().numericId()) : 0;
    // Qt reports -1 for a device without a numeric id. It becomes 0, the value also used when
    // there is no device.
    if (s.deviceId < 0) s.deviceId = 0;
    // Only single-point events have buttons. A touch event fails the cast and keeps NoButton and
    // an empty button set.
    if (const auto* m = dynamic_cast<const QSinglePointEvent*>(&event)) {
        s.button = m->button();
        s.buttons = m->buttons();
    }
    // front() on an empty list is undefined, so an event without points keeps zero pressure,
    // ellipse and rotation.
    if (event.pointCount() > 0) {
        const QEventPoint& p = event.points().front();
        s.pressure = p.pressure();
        s.ellipse = p.ellipseDiameters();
        s.rotation = p.rotation();
    }
    return s;
}

namespace payload {

Value point(QPointF p) { return map({{"x", p.x()}, {"y", p.y()}}); }
Value noPoint() { return map({{"x", Value()}, {"y", Value()}}); }
// The duration is built from milliseconds times 1000, so 1500 ms is stored as 1500000.
Value timestamp(std::int64_t ms) { return Value(Duration{ms * 1000}); }

Value tapDown(const PointerSample& s) { return map({{"k", deviceKindName(s.kind)}, {"l", point(s.local)}, {"g", point(s.global)}}); }
// Same shape as tapDown, so a key changed there changes here too; only the sample differs.
Value tapUp(const PointerSample& s) { return tapDown(s); }
Value longPressDown(const PointerSample& s) {
    return map({{"l", point(s.local)}, {"g", point(s.global)}, {"k", deviceKindName(s.kind)}});
}
Value position(const PointerSample& s) { return map({{"l", point(s.local)}, {"g", point(s.global)}}); }
Value longPressMove(const PointerSample& s, QPointF originLocal, QPointF originGlobal) {
    // Offsets are totals since the press, not steps since the last event: pressed at (10, 10) and
    // now at (13, 6) gives (3, -4).
    return map({{"l", point(s.local)},
                {"g", point(s.global)},
                {"ofo", point(s.global - originGlobal)},
                {"lofo", point(s.local - originLocal)}});
}
Value longPressEnd(const PointerSample& s, QPointF velocity) {
    return map({{"l", point(s.local)}, {"g", point(s.global)}, {"v", point(velocity)}});
}
Value dragStart(const PointerSample& s) {
    return map({{"k", deviceKindName(s.kind)}, {"l", point(s.local)}, {"g", point(s.global)}, {"ts", timestamp(s.timestampMs)}});
}
Value dragUpdate(const PointerSample& s, QPointF localDelta, QPointF globalDelta, std::optional<double> primaryDelta) {
    // A drag without a main axis still sends "pd", with an empty value, so the set of keys stays
    // the same. dragEnd treats "pv" likewise.
    return map({{"l", point(s.local)},
                {"g", point(s.global)},
                {"ld", point(localDelta)},
                {"gd", point(globalDelta)},
                {"pd", primaryDelta ? Value(*primaryDelta) : Value()},
                {"ts", timestamp(s.timestampMs)}});
}
Value dragEnd(const PointerSample& s, QPointF velocity, std::optional<double> primaryVelocity) {
    return map({{"l", point(s.local)},
                {"g", point(s.global)},
                {"v", point(velocity)},
                {"pv", primaryVelocity ? Value(*primaryVelocity) : Value()}});
}
Value scaleStart(QPointF globalFocal, QPointF localFocal, int pointers, std::int64_t ts) {
    return map({{"gfp", point(globalFocal)}, {"lfp", point(localFocal)}, {"pc", pointers}, {"ts", timestamp(ts)}});
}
Value scaleUpdate(QPointF globalFocal, QPointF focalDelta, QPointF localFocal, int pointers, double hScale,
                  double vScale, double scale, double rotation, std::int64_t ts) {
    return map({{"gfp", point(globalFocal)},
                {"fpd", point(focalDelta)},
                {"lfp", point(localFocal)},
                {"pc", pointers},
                {"hs", hScale},
                {"vs", vScale},
                {"s", scale},
                {"rot", rotation},
                {"ts", timestamp(ts)}});
}
Value scaleEnd(int pointers, QPointF velocity) { return map({{"pc", pointers}, {"v", point(velocity)}}); }

Value pointer(const PointerSample& s, std::optional<QPointF> localDelta) {
    // Contact diameters become radii, the larger one first whichever way the contact lies: 8 by 12
    // gives 6 and 4.
    const double major = std::max(s.ellipse.width(), s.ellipse.height()) / 2;
    const double minor = std::min(s.ellipse.width(), s.ellipse.height()) / 2;
    // The literal numbers are fixed and do not come from the sample. Rotation is turned from
    // degrees into radians, so 90 becomes about 1.571.
    return map({{"k", deviceKindName(s.kind)},
                {"l", point(s.local)},
                {"g", point(s.global)},
                {"ts", timestamp(s.timestampMs)},
                {"dev", s.deviceId},
                {"ps", s.pressure},
                {"pMin", 0.0},
                {"pMax", 1.0},
                {"dist", 0.0},
                {"distMax", 0.0},
                {"size", 0.0},
                {"rMj", major},
                {"rMn", minor},
                {"rMin", 0.0},
                {"rMax", 0.0},
                {"or", s.rotation * 3.14159265358979323846 / 180},
                {"tilt", 0.0},
                {"ld", localDelta ? point(*localDelta) : noPoint()}});
}

Value scroll(const PointerSample& s, QPointF scrollDelta) {
    return map({{"l", point(s.local)}, {"g", point(s.global)}, {"sd", point(scrollDelta)}});
}

}  // namespace payload

}  // namespace korvel
