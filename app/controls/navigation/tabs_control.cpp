/*
 * Keeps one selected index in step between the control's "selected_index" property and a
 * TabController that the widgets inside share. Data goes in through update(), which resets or
 * animates the controller, and through the "move_to" method. It comes back through the
 * controller's settled signal, where onSettled() writes the property and raises "change".
 * lastSettled_ holds the index last agreed on; it filters out repeated reports and lets update()
 * tell a newly chosen index from a stale one.
 */
#include "controls/navigation/tabs_control.h"

#include "controls/navigation/destination_support.h"
#include "protocol/korvel_error.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/layout/implicit_size_box.h"
#include "rendering/layout/padded_box.h"
#include "rendering/render_context.h"
#include "values/animation.h"
#include "values/getters.h"
#include "values/numbers.h"

namespace korvel {

namespace {

// The cast cuts toward zero, so a duration under one millisecond becomes 0, not the default.
int durationMs(std::optional<Micros> d, int def) {
    if (!d) return def;
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(*d).count());
}

QEasingCurve easeCurve() { return curveByName("ease").value_or(QEasingCurve(QEasingCurve::InOutQuad)); }

}  // namespace

TabsControl::TabsControl(ControlWidget& host) : ControlRenderer(host), content_(std::make_unique<ChildWidgets>(host)) {
    // The connection has no receiver object that would end it, so the destructor has to cut it
    // before the captured this goes away.
    QObject::connect(&controller_, &TabController::settled, [this](int index) { onSettled(index); });
    handleMethods(
        [this](const std::string& name, const Value& args, MethodReply reply) { onMethod(name, args, reply); });
}

TabsControl::~TabsControl() {
    // Members are destroyed in reverse order, which would take controller_ away before content_.
    // Releasing the content by hand keeps the controller alive for the widgets that use it, and
    // the disconnect keeps their removal from reaching onSettled().
    controller_.disconnect();
    content_.reset();
}

void TabsControl::registerRenderer() { KorvelCoreExtension::registerRenderer<TabsControl>("TabsControl"); }

TabsControl* TabsControl::enclosing(const ControlWidget& widget) {
    // The walk starts at the parent, so a tab set does not find itself, and in nested sets the
    // innermost one wins.
    for (ControlWidget* w = widget.logicalParent(); w; w = w->logicalParent())
        if (auto* tabs = dynamic_cast<TabsControl*>(w->renderer())) return tabs;
    return nullptr;
}

int TabsControl::clampedIndex(int length) const {
    // With 5 tabs, -2 becomes 3, -9 becomes -4 and is then raised to 0, and 7 is lowered to 4.
    // Without tabs the result is 0.
    std::int64_t i = parseInt(control().property("selected_index"), std::int64_t(0));
    if (i < 0) i += length;
    return length > 0 ? int(std::clamp<std::int64_t>(i, 0, length - 1)) : 0;
}

void TabsControl::update() {
    const Control& c = control();
    if (!box_) {
        box_ = new PaddedBox();
        setRoot(box_);
    }
    controller_.setDuration(durationMs(getDuration(c, "animation_duration"), 100));
    // The bounds turn a negative length into 0 and make the value fit an int.
    const int length = int(std::clamp<std::int64_t>(parseInt(c.property("length"), std::int64_t(0)), 0, 1 << 20));
    const int index = clampedIndex(length);
    if (!started_) {
        started_ = true;
        controller_.reset(length, index);
        lastSettled_ = controller_.index();
    } else if (length == controller_.length()) {
        // An update that repeats the index the controller already has starts no new move.
        if (controller_.index() != index) controller_.animateTo(index);
    } else {
        // A new number of tabs: the Python side's index when it chose one with this update, else the one
        // shown, kept in the new range; then reported.
        const bool chosen = parseInt(c.property("selected_index"), std::int64_t(0)) != lastSettled_;
        // The raw property is compared, so -1 counts as chosen. Going from 5 tabs to 3 with both
        // the property and lastSettled_ at 4 passes on the controller's own index; a property of 1
        // is used instead.
        controller_.reset(length, chosen ? index : controller_.index());
        lastSettled_ = controller_.index();
        control().updateProperties(Map{{"selected_index", Value(std::int64_t(lastSettled_))}}, true, false);
    }

    ControlWidget* content = content_->buildWidget(c, "content", box_);
    // The child list is set before the check below throws, so missing content leaves an empty box
    // and not the previous child.
    box_->setLayoutChildren(content ? std::vector<LayoutItem*>{content} : std::vector<LayoutItem*>{});
    if (!content) throw KorvelError("Tabs.content must be provided and visible");
}

void TabsControl::onSettled(int index) {
    if (index == lastSettled_) return;
    // Stored before the property and the event go out, so a second report of the same index
    // meanwhile stops at the check above.
    lastSettled_ = index;
    control().updateProperties(Map{{"selected_index", Value(std::int64_t(index))}}, true, false);
    control().triggerEvent("change", Value(std::int64_t(index)));
}

void TabsControl::onMethod(const std::string& name, const Value& args, MethodReply reply) {
    if (name != "move_to") {
        reply.reject("Unknown Tabs method: " + name);
        return;
    }
    const auto index = parseInt(args["index"]);
    if (!index) {
        reply.reject("move_to: index is required");
        return;
    }
    int i = int(*index);
    // Counts from the end as "selected_index" does: with 3 tabs, -1 becomes 2.
    if (i < 0) i += controller_.length();
    const QEasingCurve curve = parseCurve(args["curve"], easeCurve()).value_or(easeCurve());
    controller_.animateTo(i, durationMs(parseDuration(args["duration"]), 100), curve);
    // The caller gets its answer once the move has been requested; the "change" event follows
    // separately through onSettled().
    reply.resolve(Value());
}

TabControl::TabControl(ControlWidget& host) : ControlRenderer(host) {}

void TabControl::registerRenderer() { KorvelCoreExtension::registerRenderer<TabControl>("TabControl"); }

void TabControl::update() {
    if (!view_) {
        auto* box = new ImplicitSizeBox();
        setRoot(box);
        view_.create(context().engine(), QStringLiteral("TabButton"), themeObject(), box);
        box->setItem(view_.item());
    }
    view_.setTheme(themeObject());
    const Control& c = control();
    const auto glyph = iconGlyph(c.property("icon"), context());
    view_.set("glyph", glyph ? glyph->text : QString());
    if (glyph) view_.set("glyphFamily", glyph->family);
    // A label that is not a string gives an empty text.
    view_.set("text", QString::fromStdString(c.property("label").isString() ? c.getString("label") : std::string()));
    view_.set("enabled", !c.disabled());
}

}  // namespace korvel
