/*
 * Turns span controls into a tree of TextSpan values, with parseTextSpans and parseInlineSpan
 * calling each other for nested spans. Each visible span is first hooked to its parent for change
 * notifications, then its properties are copied, and last its callbacks are built. Callbacks exist
 * only when handlers are given and the control is enabled.
 */
#include "text_span.h"

#include "numbers.h"
#include "parent_notify.h"
#include "session/control.h"

namespace korvel {

std::vector<TextSpan> parseTextSpans(const std::vector<ControlPtr>& controls, const ColorRoleSource* theme,
                                     const SpanHandlers* handlers) {
    std::vector<TextSpan> out;
    out.reserve(controls.size());
    for (const ControlPtr& c : controls)
        if (auto span = parseInlineSpan(c, theme, handlers)) out.push_back(std::move(*span));
    return out;
}

std::optional<TextSpan> parseInlineSpan(const ControlPtr& control, const ColorRoleSource* theme,
                                        const SpanHandlers* handlers) {
    if (!control || !control->visible()) return std::nullopt;
    notifyParentOnChange(control);
    TextSpan s;
    s.control = control;
    // Nil is tested first so that a missing text stays an empty string instead of the text form of
    // nil.
    if (const Value& t = control->property("text"); !t.isNil()) s.text = QString::fromStdString(t.toString());
    s.style = parseTextStyle(control->property("style"), theme);
    s.spellOut = parseBool(control->property("spell_out"), false);
    if (const Value& l = control->property("semantics_label"); !l.isNil())
        s.semanticsLabel = QString::fromStdString(l.toString());
    s.children = parseTextSpans(control->children("spans"), theme, handlers);
    s.url = control->property("url");

    const bool onClick = parseBool(control->property("on_click"), false);
    const bool onEnter = parseBool(control->property("on_enter"), false);
    const bool onExit = parseBool(control->property("on_exit"), false);
    const bool live = handlers && !control->disabled();
    // A link alone makes the span tappable, even without an on_click subscription.
    const bool tappable = live && (!s.url.isNil() || onClick);
    if (tappable) {
        s.mouseCursor = MouseCursor::Click;
        // The callback holds the control weakly, so it does not keep it alive; a tap after the
        // control is gone does nothing.
        std::weak_ptr<Control> weak = control;
        // The handlers are copied because the callback may run after the object behind the pointer
        // has gone.
        const SpanHandlers h = *handlers;
        Value url = s.url;
        s.onTap = [weak, h, url, onClick] {
            auto c = weak.lock();
            if (!c) return;
            if (!url.isNil() && h.openLink) h.openLink(url);
            if (onClick && h.onEvent) h.onEvent(c, "click", Value());
        };
    }
    // Builds the enter and exit callbacks, or an empty function when nothing should be sent. The
    // returned lambda keeps name as a bare pointer, so callers must pass text that outlives it, as
    // the string literals below do.
    auto eventHandler = [&](bool subscribed, const char* name) -> std::function<void()> {
        if (!live || !subscribed || !handlers->onEvent) return {};
        std::weak_ptr<Control> weak = control;
        auto send = handlers->onEvent;
        return [weak, send, name] {
            if (auto c = weak.lock()) send(c, name, Value());
        };
    };
    s.onEnter = eventHandler(onEnter, "enter");
    s.onExit = eventHandler(onExit, "exit");
    return s;
}

}  // namespace korvel
