/*
 * Turns presses and long presses on a content area into pop-up menus and reports how each menu
 * ended as a "select" or "dismiss" event. update() tells the recognizer which gestures to report,
 * gesture() checks a reported one against its button's trigger, and openMenu() reads that button's
 * items and shows them. While a menu is open, presses come through a window event filter to
 * pressWhileOpen() instead, which ends in the same openMenu().
 */
#include "controls/menu/context_menu_control.h"

#include <QMouseEvent>
#include <QQuickWindow>

#include "controls/gesture/gesture_payloads.h"
#include "controls/gesture/gesture_recognizer.h"
#include "controls/gesture/pointer_area.h"
#include "controls/menu/menu_panel.h"
#include "controls/menu/popup_menu.h"
#include "protocol/debug_print.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "values/geometry.h"

namespace korvel {

namespace {

struct Button {
    const char* name;
    const char* prefix;  // of the recognizer's event names
    Qt::MouseButton mouse;
};
// The primary prefix is empty, so its long press arrives as "long_press_start" and the secondary
// one as "secondary_long_press_start".
constexpr Button kButtons[] = {{"primary", "", Qt::LeftButton},
                               {"secondary", "secondary_", Qt::RightButton},
                               {"tertiary", "tertiary_", Qt::MiddleButton}};

// Nothing unless both coordinates are numbers, so an incomplete payload opens no menu rather than
// one at 0,0.
std::optional<QPointF> pointOf(const Value& v) {
    if (!v.isMap() || !v["x"].isNumber() || !v["y"].isNumber()) return std::nullopt;
    return QPointF(v["x"].toDouble(), v["y"].toDouble());
}

}  // namespace

// Sees the window's presses while a menu of the control is open (the menu's barrier takes them
// otherwise), so a press on the content opens the new menu in place of the old one.
class ContextMenuPressFilter : public QObject {
public:
    explicit ContextMenuPressFilter(ContextMenuControl& owner) : owner_(owner) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // False lets the event travel on to the window; true ends it here, so the barrier does not
        // see a press that has already opened a new menu.
        if (event->type() != QEvent::MouseButtonPress) return false;
        return owner_.pressWhileOpen(static_cast<QMouseEvent*>(event));
    }

private:
    ContextMenuControl& owner_;
};

ContextMenuControl::ContextMenuControl(ControlWidget& host)
    : ControlRenderer(host),
      content_(std::make_unique<ChildWidgets>(host)),
      menu_(std::make_unique<PopupMenu>(host)),
      pressFilter_(std::make_unique<ContextMenuPressFilter>(*this)) {
    handleMethods([this](const std::string& name, const Value& args, MethodReply reply) {
        if (name != "open") throw KorvelError("Unsupported method: " + name);
        // The area is null until the first update(), and the default position below needs its real
        // size.
        if (!area_ || !area_->window() || !area_->isVisible() || area_->width() <= 0 || area_->height() <= 0)
            throw KorvelError("ContextMenu render box is not ready to display a menu.");
        std::optional<QPointF> global = args.isMap() ? parseOffset(args["global_position"]) : std::nullopt;
        std::optional<QPointF> local = args.isMap() ? parseOffset(args["local_position"]) : std::nullopt;
        // From here at least one point is set, so the two conversions can dereference the other.
        // With no arguments a 200 by 100 area gives local (100, 50), and global is mapped from
        // that.
        if (!global && !local) local = QPointF(area_->width() / 2, area_->height() / 2);
        if (!global) global = area_->mapToScene(*local);
        if (!local) local = area_->mapFromScene(*global);
        openMenu(std::nullopt, std::nullopt, *local, *global);
        // Answers once the menu has been requested; the choice itself is reported later, by event.
        reply.resolve(Value());
    });
}

ContextMenuControl::~ContextMenuControl() {
    // Deleting the filter takes it off the window, so no press can reach this control while its
    // menu and content are being torn down.
    pressFilter_.reset();
    menu_.reset();
    content_.reset();
}

void ContextMenuControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer<ContextMenuControl>("ContextMenuControl");
}

// Matches without regard to case but returns the spelling sent as "tr": "LONGPRESS" becomes
// "longPress". A missing, non-string or unknown value falls back to the button's default.
std::string ContextMenuControl::triggerOf(const std::string& button) const {
    const std::string key = button + "_trigger";
    const Value& v = control().property(key);
    std::string name(v.isString() ? v.asString() : std::string_view());
    for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    if (name == "down") return "down";
    if (name == "longpress") return "longPress";
    if (name == "disabled") return "disabled";
    return button == "primary" ? "disabled" : "down";
}

void ContextMenuControl::update() {
    const Control& c = control();
    // Created once; later updates reuse the same area and recognizer and only reconfigure them.
    if (!area_) {
        area_ = new PointerArea();
        recognizer_ = std::make_unique<GestureRecognizer>(
            [this](const std::string& name, const Value& data) { gesture(name, data); });
        setRoot(area_);
    }
    // Built afresh each time, so a button that has become "disabled" drops out. With default
    // triggers it holds "secondary_tap_down" and "tertiary_tap_down".
    GestureRecognizer::Config config;
    for (const Button& b : kButtons) {
        const std::string trigger = triggerOf(b.name);
        if (trigger == "down") config.wanted.insert(std::string(b.prefix) + "tap_down");
        if (trigger == "longPress") config.wanted.insert(std::string(b.prefix) + "long_press_start");
    }
    recognizer_->setConfig(std::move(config));
    menu_->setTheme(themeObject());
    area_->setRecognizer(recognizer_.get());

    ControlWidget* child = content_->buildWidget(c, "content", area_);
    area_->setLayoutChildren(child ? std::vector<LayoutItem*>{child} : std::vector<LayoutItem*>{});
    if (!child) throw KorvelError("ContextMenu.content must be visible");
}

void ContextMenuControl::gesture(const std::string& name, const Value& data) {
    // Names are compared whole, so the empty primary prefix does not catch "secondary_tap_down".
    for (const Button& b : kButtons) {
        const std::string prefix = b.prefix;
        std::string trigger;
        if (name == prefix + "tap_down") {
            // "down" answers mouse buttons only.
            if (!data["k"].isString() || data["k"].asString() != "mouse") return;
            trigger = "down";
        } else if (name == prefix + "long_press_start") {
            trigger = "longPress";
        } else {
            continue;
        }
        // The trigger is read again here, so the property's present value decides, not the one at
        // the last update().
        if (triggerOf(b.name) != trigger) return;
        const auto local = pointOf(data["l"]), global = pointOf(data["g"]);
        if (local && global) openMenu(std::string(b.name), trigger, *local, *global);
        return;
    }
}

bool ContextMenuControl::pressWhileOpen(QMouseEvent* event) {
    if (!menu_->isOpen() || !area_ || !area_->isVisible()) return false;
    const QPointF scene = event->scenePosition();
    // Tested before the area because the panel can lie over the content; a press on it belongs to
    // the menu's entries.
    if (MenuPanel* panel = menu_->panel(); panel && panel->contains(panel->mapFromScene(scene))) return false;
    const QPointF local = area_->mapFromScene(scene);
    if (!area_->contains(local)) return false;
    if (deviceKind(event->pointingDevice()) != PointerDeviceKind::Mouse) return false;
    for (const Button& b : kButtons) {
        // A button with a long-press trigger opens nothing here, and its press goes on as usual.
        if (b.mouse != event->button() || triggerOf(b.name) != "down") continue;
        openMenu(std::string(b.name), std::string("down"), local, scene);
        return true;
    }
    return false;
}

void ContextMenuControl::openMenu(std::optional<std::string> button, std::optional<std::string> trigger, QPointF local,
                                  QPointF global) {
    // A menu of this control still open closes first (and sends its "dismiss").
    menu_->dismiss();
    const ControlPtr control = controlPtr();
    const std::vector<ControlPtr> items = control->children(button ? *button + "_items" : std::string("items"));
    // Captures by value because the menu's callback keeps a copy after this call has returned.
    auto makePayload = [button, trigger, global, local](std::optional<std::pair<std::int64_t, std::size_t>> chosen,
                                                        std::size_t count) {
        Map m;
        m.set(Value("b"), button ? Value(*button) : Value());
        m.set(Value("tr"), trigger ? Value(*trigger) : Value());
        if (chosen) {
            m.set(Value("id"), Value(chosen->first));
            m.set(Value("idx"), Value(chosen->second));
        }
        m.set(Value("ic"), Value(count));
        m.set(Value("g"), payload::point(global));
        m.set(Value("l"), payload::point(local));
        return Value(std::move(m));
    };
    std::vector<PopupMenuEntry> entries = buildPopupMenuEntries(items);
    // Items can exist without one being an entry; the count is still reported as 0 then.
    if (entries.empty()) {
        control->triggerEvent("dismiss", makePayload(std::nullopt, 0));
        return;
    }
    // A weak reference keeps an open menu from prolonging the control's life; once the control is
    // gone the callback sends nothing.
    std::weak_ptr<Control> weak = control;
    // Ids of all items, not just those that became entries, so "idx" can differ from the row
    // shown. With items 5 (not an entry) and 7, choosing the first row sends id 7, idx 1, ic 2.
    std::vector<std::int64_t> ids;
    for (const ControlPtr& item : items) ids.push_back(item->id());
    menu_->open(std::move(entries), global, {}, false,
                [weak, ids, makePayload](const std::optional<std::string>& value) {
                    const ControlPtr control = weak.lock();
                    if (!control) return;
                    if (value)
                        for (std::size_t i = 0; i < ids.size(); ++i)
                            if (std::to_string(ids[i]) == *value) {
                                control->triggerEvent("select", makePayload(std::pair(ids[i], i), ids.size()));
                                return;
                            }
                    // Also reached when the value matches none of the ids.
                    control->triggerEvent("dismiss", makePayload(std::nullopt, ids.size()));
                });
    if (QQuickWindow* w = area_ ? area_->window() : nullptr) {
        // Qt calls the filter installed last first, so each opening puts this one ahead again. It
        // stays installed after the menu closes, when pressWhileOpen() declines every press.
        w->removeEventFilter(pressFilter_.get());
        w->installEventFilter(pressFilter_.get());
    }
}

}  // namespace korvel
