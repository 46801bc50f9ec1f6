/*
 * Wraps its content in a pointer area and reports the gestures the control has handlers for. Each
 * update() collects the wanted event names and settings into a fresh config, hands it to the
 * recognizer and connects that to the area. Recognized gestures come back through the recognizer's
 * callback and go out as control events under the names it passes. The area and the recognizer are
 * made at the first update and then reused.
 */
#include "controls/gesture/gesture_detector_control.h"

#include "controls/gesture/gesture_recognizer.h"
#include "controls/gesture/pointer_area.h"
#include "protocol/debug_print.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "values/mouse_cursor.h"
#include "values/numbers.h"
#include "values/parse_support.h"

namespace korvel {

namespace {

std::vector<std::string> makeEventNames() {
    std::vector<std::string> names = {"tap",
                                      "tap_down",
                                      "tap_up",
                                      "tap_cancel",
                                      "secondary_tap",
                                      "secondary_tap_down",
                                      "secondary_tap_up",
                                      "secondary_tap_cancel",
                                      "tertiary_tap_down",
                                      "tertiary_tap_up",
                                      "tertiary_tap_cancel",
                                      "double_tap",
                                      "double_tap_down",
                                      "double_tap_cancel"};
    // Prefixes and phases multiply out to 3 x 7 = 21 names, such as long_press_up and
    // secondary_long_press_up.
    for (const char* prefix : {"", "secondary_", "tertiary_"})
        for (const char* n : {"long_press_down", "long_press_cancel", "long_press", "long_press_start",
                              "long_press_move_update", "long_press_up", "long_press_end"})
            names.push_back(std::string(prefix) + n);
    for (const char* drag : {"horizontal_drag", "vertical_drag", "pan"})
        for (const char* phase : {"_down", "_start", "_update", "_end", "_cancel"})
            names.push_back(std::string(drag) + phase);
    for (const char* n : {"scale_start", "scale_update", "scale_end", "force_press_start", "force_press_peak",
                          "force_press_update", "force_press_end", "hover", "enter", "exit", "scroll",
                          "right_pan_start", "right_pan_update", "right_pan_end", "multi_tap", "multi_long_press"})
        names.push_back(n);
    return names;
}

}  // namespace

const std::vector<std::string>& GestureDetectorControl::eventNames() {
    // Built at the first call and shared by all detectors, so the returned reference stays valid
    // afterwards.
    static const std::vector<std::string> names = makeEventNames();
    return names;
}

GestureDetectorControl::GestureDetectorControl(ControlWidget& host)
    : ControlRenderer(host), content_(std::make_unique<ChildWidgets>(host)) {}

GestureDetectorControl::~GestureDetectorControl() {
    // The area was given a plain pointer to the recognizer, which is destroyed with this object,
    // so an area that is still there must let go of it.
    if (area_) area_->setRecognizer(nullptr);
}

void GestureDetectorControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<GestureDetectorControl>("GestureDetectorControl");
}

void GestureDetectorControl::update() {
    const Control& c = control();
    debugPrint([&] { return "GestureDetector build: " + std::to_string(c.id()); });
    if (!area_) {
        area_ = new PointerArea();
        // Held weakly, so an event that arrives after the control is gone is dropped and the
        // callback doesn't keep the control alive.
        std::weak_ptr<Control> weak = controlPtr();
        recognizer_ = std::make_unique<GestureRecognizer>([weak](const std::string& name, const Value& data) {
            if (auto control = weak.lock()) control->triggerEvent(name, data);
        });
        // The region and what lies behind it both get pointers; the detector wins the drags.
        area_->setTranslucent(true);
        setRoot(area_);
    }

    GestureRecognizer::Config config;
    // A name is wanted when its `on_` property is true, as on_pan_start is for pan_start. A new
    // event has to be added to eventNames() as well, or its handler is not noticed here.
    for (const std::string& name : eventNames())
        if (c.getBool("on_" + name)) config.wanted.insert(name);
    config.dragInterval = int(parseInt(c.property("drag_interval"), std::int64_t(0)));
    config.hoverInterval = int(parseInt(c.property("hover_interval"), std::int64_t(0)));
    config.multiTapTouches = int(parseInt(c.property("multi_tap_touches"), std::int64_t(0)));
    config.trackpadScrollCausesScale = c.getBool("trackpad_scroll_causes_scale");
    // Without a list, allowedDevices stays unset. An empty list, or one with no known kind, stores
    // an empty set instead; unknown entries are skipped.
    if (const Value& devices = c.property("allowed_devices"); devices.isList()) {
        std::set<PointerDeviceKind> allowed;
        for (const Value& d : *devices.asList())
            if (auto kind = parseEnum<PointerDeviceKind>(d)) allowed.insert(*kind);
        config.allowedDevices = std::move(allowed);
    }
    const auto cursor = parseMouseCursor(c.property("mouse_cursor"));

    ControlWidget* child = content_->buildWidget(c, "content", area_);
    // With no content the list is empty, which drops a child laid out by an earlier update.
    area_->setLayoutChildren(child ? std::vector<LayoutItem*>{child} : std::vector<LayoutItem*>{});

    // Worked out before the config is moved away on the next line. A cursor alone is enough for a
    // detector without handlers.
    const bool nothing = config.wanted.empty() && !cursor;
    recognizer_->setConfig(std::move(config));
    area_->setRecognizer(recognizer_.get());
    area_->setCursorShape(cursor ? std::optional<int>(qtCursorShape(*cursor)) : std::nullopt);
    // Thrown last, so the empty config has already replaced the previous one and events wanted
    // earlier are no longer asked for.
    if (nothing) throw KorvelError("GestureDetector should have at least one event handler defined");
}

}  // namespace korvel
