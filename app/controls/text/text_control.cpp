/*
 * Turns a text control's properties into a TextItem: a composed style, layout settings, and plain
 * text or generated HTML. update() sets everything on the item, calls commit(), and only then
 * works on the resulting view. Clicks on spans travel through the HTML: appendSpan writes the
 * span's id into a link, and onLinkActivated reads it back and looks the span up in the control
 * tree. Selection changes and presses are reported only for selectable text.
 */
#include "controls/text/text_control.h"

#include <QEvent>
#include <QObject>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <functional>

#include "rendering/control_widget.h"
#include "rendering/kit/view_signal.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"
#include "rendering/text_item.h"
#include "values/color.h"
#include "values/material_defaults.h"
#include "values/numbers.h"
#include "values/parse_support.h"
#include "values/text_style.h"
#include "values/theme.h"

namespace korvel {

namespace {

// The channels are written as 0 to 255 but alpha as a fraction: red 255 with alpha 128 becomes
// about rgba(255,0,0,0.502).
QString rgba(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

// An unset field writes nothing, so the value of the enclosing span carries through.
QString spanCss(const TextStyle& s) {
    QString css;
    if (s.size) css += QStringLiteral("font-size:%1px;").arg(*s.size);
    if (s.weight) css += QStringLiteral("font-weight:%1;").arg(*s.weight);
    // False is written out as "normal", because leaving it out would let an enclosing span's
    // italic through.
    if (s.italic) css += *s.italic ? QStringLiteral("font-style:italic;") : QStringLiteral("font-style:normal;");
    if (s.fontFamily) css += QStringLiteral("font-family:'%1';").arg(*s.fontFamily);
    if (s.color) css += QStringLiteral("color:%1;").arg(rgba(*s.color));
    if (s.bgcolor) css += QStringLiteral("background-color:%1;").arg(rgba(*s.bgcolor));
    if (s.letterSpacing) css += QStringLiteral("letter-spacing:%1px;").arg(*s.letterSpacing);
    // The names are gathered into one declaration, since a second text-decoration would replace
    // the first: underline and line-through give "text-decoration:underline line-through;".
    QStringList deco;
    const int bits = s.decoration.value_or(kDecorationNone);
    if (bits & kUnderline) deco << QStringLiteral("underline");
    if (bits & kLineThrough) deco << QStringLiteral("line-through");
    if (bits & kOverline) deco << QStringLiteral("overline");
    if (!deco.isEmpty()) css += QStringLiteral("text-decoration:%1;").arg(deco.join(' '));
    return css;
}

QString escaped(const std::string& text) {
    // Escaping has to come first, or the inserted line breaks would be escaped too. "a<b", a
    // newline and "c" become "a&lt;b<br/>c".
    return QString::fromStdString(text).toHtmlEscaped().replace('\n', QStringLiteral("<br/>"));
}

// One span and its children as HTML. Spans with a click handler or a url become links "span:<id>".
void appendSpan(QString& html, const Control& span, const Theme& theme) {
    const TextStyle style = parseTextStyle(span.property("style"), &theme).value_or(TextStyle());
    const QString css = spanCss(style);
    const bool link = span.getBool("on_click") || span.has("url");
    // The id in the link is what onLinkActivated parses. The inline style keeps the span from
    // taking on the usual link color and underline.
    if (link)
        html += QStringLiteral("<a href=\"span:%1\" style=\"text-decoration:none;color:inherit\">").arg(span.id());
    html += css.isEmpty() ? QStringLiteral("<span>") : QStringLiteral("<span style=\"%1\">").arg(css);
    // The span's own text precedes its children, which are nested inside the same element and so
    // inherit its CSS.
    html += escaped(span.getString("text"));
    for (const ControlPtr& child : span.children("spans")) appendSpan(html, *child, theme);
    html += QStringLiteral("</span>");
    if (link) html += QStringLiteral("</a>");
}

// Calls `onPress` for every mouse press on the object it filters.
class PressFilter : public QObject {
public:
    explicit PressFilter(std::function<void()> onPress) : onPress_(std::move(onPress)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) onPress_();
        // The press is only observed: returning false lets it go on to the view, which still needs
        // it to place the cursor and select.
        return false;
    }

private:
    std::function<void()> onPress_;
};

}  // namespace

TextControl::TextControl(ControlWidget& host) : ControlRenderer(host) {}

TextControl::~TextControl() = default;

void TextControl::registerRenderer() { KorvelCoreExtension::registerRenderer<TextControl>("TextControl"); }

void TextControl::update() {
    const Props p = props();
    const bool selectable = p.flag("selectable");
    // Selectability is fixed when a TextItem is constructed, so a change of the flag needs a new
    // item.
    if (!item_ || item_->selectable() != selectable) {
        item_ = new TextItem(context().engine(), selectable);
        setRoot(item_);
        // Real positions start at 0, so -1 matches no selection and the first one of the new item
        // is reported.
        lastSelStart_ = lastSelEnd_ = -1;
    }

    // Style: the ambient body style of the theme, then the named theme style, then "style", then the
    // control's own keys; each fills only what the one over it leaves unset.
    const Theme& theme = p.theme();
    TextStyle style = theme.textStyle(TextThemeStyle::BodyMedium);
    // The color is filled in before the layers are stacked, so onSurface is the last resort
    // beneath them all.
    if (!style.color) style.color = theme.colorScheme.onSurface;
    // The receiver of inheritFrom wins and the argument fills its gaps. With size 18 in "style"
    // and 24 in "size" the result is 24; without "size" it is 18.
    if (auto named = parseTextThemeStyle(p.raw("theme_style"))) style = theme.textStyle(*named).inheritFrom(style);
    if (auto own = p.textStyle("style")) style = own->inheritFrom(style);
    TextStyle own;
    own.size = p.number("size");
    if (p.raw("weight").isString()) own.weight = parseFontWeight(p.text("weight"));
    // Set only when true, so a missing or false key leaves an italic from "style" in force.
    if (p.flag("italic")) own.italic = true;
    if (p.has("font_family")) own.fontFamily = p.qtext("font_family");
    own.color = p.color("color");
    own.bgcolor = p.color("bgcolor");
    style = own.inheritFrom(style);

    QFont base(theme.fontFamily.value_or(QString::fromLatin1(material::kDefaultFontFamily)));
    // The starting size on which applyTo() builds the style's font.
    base.setPixelSize(14);
    item_->setFont(style.applyTo(base));
    item_->setColor(style.color.value_or(theme.colorScheme.onSurface));

    // Overflow, wrapping, lines and alignment.
    const std::optional<TextOverflow> overflow = p.enumeration<TextOverflow>("overflow");
    const bool noWrap = p.flag("no_wrap");
    item_->setWrap(!noWrap);
    item_->setMaxLines(int(p.integer("max_lines", 0)));
    item_->setElide(overflow == TextOverflow::Ellipsis);
    // Fade is handled like Clip: the text is cut at the edge.
    item_->setClipText(overflow == TextOverflow::Clip || overflow == TextOverflow::Fade);
    const bool rtl = host().isRightToLeft();
    // This is already the answer for Start, whose case therefore changes nothing. End is its
    // mirror, so in a right-to-left host Start is right and End is left, while Left and Right stay
    // fixed.
    Qt::Alignment a = rtl ? Qt::AlignRight : Qt::AlignLeft;
    switch (p.enumeration("text_align", TextAlign::Start)) {
        case TextAlign::Left: a = Qt::AlignLeft; break;
        case TextAlign::Right: a = Qt::AlignRight; break;
        case TextAlign::Center: a = Qt::AlignHCenter; break;
        case TextAlign::Justify: a = Qt::AlignJustify; break;
        case TextAlign::End: a = rtl ? Qt::AlignLeft : Qt::AlignRight; break;
        case TextAlign::Start: break;
    }
    item_->setHorizontalAlignment(a);
    // A justified or centred label takes the width it is given, like a paragraph.
    item_->setFillWidth(a != Qt::AlignLeft && !noWrap);

    // Content: plain text, or rich text when there are spans or a background color.
    const std::vector<ControlPtr> spans = control().children("spans");
    const std::string value = p.text("value");
    const bool rich = !spans.empty() || style.bgcolor;
    if (!rich) {
        item_->setText(QString::fromStdString(value));
    } else {
        // Only the background goes into the root CSS. Font and color were set on the item above,
        // and spans override them with their own CSS.
        TextStyle rootCss;
        rootCss.bgcolor = style.bgcolor;
        QString html = QStringLiteral("<span style=\"%1\">").arg(spanCss(rootCss)) + escaped(value);
        for (const ControlPtr& span : spans) appendSpan(html, *span, theme);
        html += QStringLiteral("</span>");
        item_->setText(html, true);
    }
    // Commit follows all the setters. When it returns true the view's handlers are attached again,
    // and the link handler is marked as missing so that the next step connects it.
    if (item_->commit()) {
        linkConnected_ = false;
        connectView();
    }
    // The flag keeps later updates from adding a second handler, which would send each click
    // twice.
    if (QQuickItem* view = item_->view(); view && rich && !linkConnected_) {
        onViewSignal<QString>(view, "linkActivated", [this](const QString& link) { onLinkActivated(link); });
        linkConnected_ = true;
    }
    if (QQuickItem* view = item_->view()) {
        // The accessible name is an attached property of the view: written through the view's QML
        // context, it reaches the accessibility tree (a plain dynamic property would not).
        const std::optional<std::string> label = p.optionalText("semantics_label");
        // Also entered once after a label is removed: the name then goes back to the view's text
        // and the flag drops, so later updates without a label leave the name alone.
        if (label || accessibleNameSet_) {
            QQmlProperty::write(view, QStringLiteral("Accessible.name"),
                                label ? QString::fromStdString(*label) : view->property("text").toString(),
                                qmlContext(view));
            accessibleNameSet_ = label.has_value();
        }
        if (selectable) {
            view->setProperty("cursorVisible", p.flag("show_selection_cursor"));
            view->setProperty("selectByMouse", p.flag("enable_interactive_selection", true));
            if (auto color = p.color("selection_cursor_color")) view->setProperty("selectionColor", *color);
        }
    }
}

// Attaches the handlers for selectable text to the current view; other text needs none here.
void TextControl::connectView() {
    QQuickItem* view = item_ ? item_->view() : nullptr;
    if (!view) return;
    if (item_->selectable()) {
        connectViewNotify(view, "selectionStart", [this] { onSelectionChanged(); });
        connectViewNotify(view, "selectionEnd", [this] { onSelectionChanged(); });
        // The filter does not depend on a view, so one instance is kept and installed on whichever
        // view is current.
        if (!tapFilter_) tapFilter_ = std::make_unique<PressFilter>([this] { control().triggerEvent("tap"); });
        view->installEventFilter(tapFilter_.get());
    }
}

void TextControl::onLinkActivated(const QString& link) {
    // Other links are ignored. For "span:42" the part after the five-character prefix is "42",
    // giving id 42; a remainder that is not a number is dropped as well.
    if (!link.startsWith(QStringLiteral("span:"))) return;
    bool ok = false;
    const std::int64_t id = link.mid(5).toLongLong(&ok);
    if (!ok) return;
    // A depth-first search through nested spans, held in a std::function so that it can call
    // itself. It walks the present tree, so a span removed in the meantime is not found and no
    // click is sent.
    std::function<ControlPtr(const std::vector<ControlPtr>&)> find = [&](const std::vector<ControlPtr>& spans) {
        for (const ControlPtr& s : spans) {
            if (s->id() == id) return s;
            if (ControlPtr inner = find(s->children("spans"))) return inner;
        }
        return ControlPtr();
    };
    if (ControlPtr span = find(control().children("spans"))) span->triggerEvent("click");
}

void TextControl::onSelectionChanged() {
    QQuickItem* view = item_ ? item_->view() : nullptr;
    if (!view) return;
    const int start = view->property("selectionStart").toInt();
    const int end = view->property("selectionEnd").toInt();
    // Both ends notify through this handler, so one change can call it twice. If the first call
    // already sees 2 and 5, the second finds the same pair and sends nothing.
    if (start == lastSelStart_ && end == lastSelEnd_) return;
    lastSelStart_ = start;
    lastSelEnd_ = end;
    // Read only after the pair is known to have changed, which spares copying the text on repeated
    // notifications.
    const std::string selected = view->property("selectedText").toString().toStdString();
    control().triggerEvent("selection_change", map({{"selected_text", selected},
                                                    {"cause", "unknown"},
                                                    {"selection", map({{"base_offset", start},
                                                                       {"extent_offset", end},
                                                                       {"affinity", "downstream"},
                                                                       {"directional", false}})}}));
}

}  // namespace korvel
