// Rich-text spans: the "spans" of a text control, each a span control with "text", "style", "spell_out",
// "semantics_label", nested "spans", "url" and the "on_click", "on_enter", "on_exit" subscriptions.
//
// Span controls have no renderer: they are read through their parent, and a change of a span notifies the
// parent so the text rebuilds. Without handlers (text drawn on a canvas, say) spans are not interactive.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "protocol/value.h"
#include "values/mouse_cursor.h"
#include "values/text_style.h"

namespace korvel {

struct SpanHandlers {
    // Sends an event of a span control (the session applies the "on_<event>" rule).
    std::function<void(const ControlPtr& span, const std::string& event, const Value& data)> onEvent;
    // Opens a link value (a text or {"url", "target"}) in the web browser.
    std::function<void(const Value& link)> openLink;
};

struct TextSpan {
    ControlPtr control;
    QString text;
    std::optional<TextStyle> style;
    bool spellOut = false;
    std::optional<QString> semanticsLabel;
    std::vector<TextSpan> children;
    Value url;                               // the link value, nil when none
    std::optional<MouseCursor> mouseCursor;  // click when tappable, else left to the surroundings

    // Empty when the span does not react.
    std::function<void()> onTap;    // opens the link (if any), then sends "click" when on_click is true
    std::function<void()> onEnter;  // sends "enter"
    std::function<void()> onExit;   // sends "exit"
};

// One span per visible control (components unwrapped by the caller's children()); null entries dropped.
std::vector<TextSpan> parseTextSpans(const std::vector<ControlPtr>& controls, const ColorRoleSource* theme,
                                     const SpanHandlers* handlers);
std::optional<TextSpan> parseInlineSpan(const ControlPtr& control, const ColorRoleSource* theme,
                                        const SpanHandlers* handlers);

}  // namespace korvel
