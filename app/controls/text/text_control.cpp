#include "controls/text/text_control.h"

#include <QEvent>
#include <QQuickItem>

#include "controls/text/text_style.h"
#include "rendering/control_widget.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"
#include "rendering/text_item.h"
#include "values/color.h"
#include "values/numbers.h"
#include "values/parse_support.h"

namespace korvel {

namespace {

// The ambient text look below a page without a theme: body medium, on-surface color.
const QColor kDefaultTextColor(0x1D, 0x1B, 0x20);

QString rgba(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

QString spanCss(const LabelStyle& s) {
    QString css;
    if (s.size) css += QStringLiteral("font-size:%1px;").arg(*s.size);
    if (s.weight) css += QStringLiteral("font-weight:%1;").arg(*s.weight);
    if (s.italic) css += *s.italic ? QStringLiteral("font-style:italic;") : QStringLiteral("font-style:normal;");
    if (s.family) css += QStringLiteral("font-family:'%1';").arg(*s.family);
    if (s.color) css += QStringLiteral("color:%1;").arg(rgba(*s.color));
    if (s.bgcolor) css += QStringLiteral("background-color:%1;").arg(rgba(*s.bgcolor));
    QStringList deco;
    if (s.underline.value_or(false)) deco << QStringLiteral("underline");
    if (s.lineThrough.value_or(false)) deco << QStringLiteral("line-through");
    if (s.overline.value_or(false)) deco << QStringLiteral("overline");
    if (!deco.isEmpty()) css += QStringLiteral("text-decoration:%1;").arg(deco.join(' '));
    return css;
}

QString escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped().replace('\n', QStringLiteral("<br/>"));
}

// One span and its children as HTML. Spans with a click handler or a url become links "span:<id>".
void appendSpan(QString& html, const Control& span) {
    const LabelStyle style = parseLabelStyle(span.property("style"));
    const QString css = spanCss(style);
    const bool link = span.getBool("on_click") || span.has("url");
    if (link)
        html += QStringLiteral("<a href=\"span:%1\" style=\"text-decoration:none;color:inherit\">").arg(span.id());
    html += css.isEmpty() ? QStringLiteral("<span>") : QStringLiteral("<span style=\"%1\">").arg(css);
    html += escaped(span.getString("text"));
    for (const ControlPtr& child : span.children("spans")) appendSpan(html, *child);
    html += QStringLiteral("</span>");
    if (link) html += QStringLiteral("</a>");
}

}  // namespace

TextControl::TextControl(ControlWidget& host) : ControlRenderer(host) {}

TextControl::~TextControl() = default;

void TextControl::registerRenderer() { KorvelCoreExtension::registerRenderer<TextControl>("TextControl"); }

void TextControl::update() {
    const Control& c = control();
    const bool selectable = c.getBool("selectable");
    if (!item_ || item_->selectable() != selectable) {
        item_ = new TextItem(context().engine(), selectable);
        setRoot(item_);
        lastSelStart_ = lastSelEnd_ = -1;
        connectView();
    }

    // Style: theme style merged with "style", then the control's own keys on top.
    LabelStyle style;
    const auto themeStyle = c.has("theme_style") ? themeTextStyle(c.getString("theme_style")) : std::nullopt;
    const bool hasStyle = c.property("style").isMap();
    if (themeStyle) style = *themeStyle;
    if (hasStyle) style = style.mergedWith(parseLabelStyle(c.property("style")));
    LabelStyle own;
    own.size = parseDouble(c.property("size"));
    own.weight = parseFontWeight(c.property("weight"));
    if (c.has("italic")) own.italic = c.getBool("italic");
    if (c.has("font_family")) own.family = QString::fromStdString(c.getString("font_family"));
    own.color = parseColor(c.property("color"));
    own.bgcolor = parseColor(c.property("bgcolor"));
    style = style.mergedWith(own);

    QFont base(QStringLiteral("Roboto"));
    base.setPixelSize(14);
    const QFont font = style.font(base);
    item_->setFont(font);
    item_->setColor(style.color.value_or(kDefaultTextColor));

    // Overflow, wrapping, lines and alignment.
    const std::string overflow = toLowerAscii(c.getString("overflow"));
    const bool noWrap = c.getBool("no_wrap");
    item_->setWrap(!noWrap);
    item_->setMaxLines(int(parseInt(c.property("max_lines"), std::int64_t(0))));
    item_->setElide(overflow == "ellipsis");
    if (item_->view()) item_->view()->setClip(overflow == "clip" || overflow == "fade");
    const std::string align = toLowerAscii(c.getString("text_align", "start"));
    const bool rtl = host().isRightToLeft();
    Qt::Alignment a = rtl ? Qt::AlignRight : Qt::AlignLeft;
    if (align == "left")
        a = Qt::AlignLeft;
    else if (align == "right")
        a = Qt::AlignRight;
    else if (align == "center")
        a = Qt::AlignHCenter;
    else if (align == "justify")
        a = Qt::AlignJustify;
    else if (align == "end")
        a = rtl ? Qt::AlignLeft : Qt::AlignRight;
    item_->setHorizontalAlignment(a);
    // A justified or centred label takes the width it is given, like a paragraph.
    item_->setFillWidth(a != Qt::AlignLeft && !noWrap);

    // Content: plain text, or rich text when there are spans or a background color.
    const std::vector<ControlPtr> spans = c.children("spans");
    const std::string value = c.getString("value");
    if (spans.empty() && !style.bgcolor) {
        item_->setText(QString::fromStdString(value));
    } else {
        LabelStyle rootCss;
        rootCss.bgcolor = style.bgcolor;
        QString html = QStringLiteral("<span style=\"%1\">").arg(spanCss(rootCss)) + escaped(value);
        for (const ControlPtr& span : spans) appendSpan(html, *span);
        html += QStringLiteral("</span>");
        item_->setText(html, true);
    }
    if (QQuickItem* view = item_->view()) {
        if (c.has("semantics_label"))
            view->setProperty("Accessible.name", QString::fromStdString(c.getString("semantics_label")));
        if (selectable) {
            view->setProperty("cursorVisible", c.getBool("show_selection_cursor"));
            view->setProperty("selectByMouse", c.getBool("enable_interactive_selection", true));
            if (auto color = parseColor(c.property("selection_cursor_color")))
                view->setProperty("selectionColor", *color);
        }
    }
}

void TextControl::connectView() {
    QQuickItem* view = item_ ? item_->view() : nullptr;
    if (!view) return;
    connect(view, SIGNAL(linkActivated(QString)), this, SLOT(onLinkActivated(QString)));
    if (item_->selectable()) {
        connect(view, SIGNAL(selectionStartChanged()), this, SLOT(onSelectionChanged()));
        connect(view, SIGNAL(selectionEndChanged()), this, SLOT(onSelectionChanged()));
        view->installEventFilter(this);
    }
}

bool TextControl::eventFilter(QObject* watched, QEvent* event) {
    if (item_ && watched == item_->view() && event->type() == QEvent::MouseButtonPress) control().triggerEvent("tap");
    return false;
}

void TextControl::onLinkActivated(const QString& link) {
    if (!link.startsWith(QStringLiteral("span:"))) return;
    bool ok = false;
    const std::int64_t id = link.mid(5).toLongLong(&ok);
    if (!ok) return;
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
    if (start == lastSelStart_ && end == lastSelEnd_) return;
    lastSelStart_ = start;
    lastSelEnd_ = end;
    control().triggerEvent("selection_change", map({{"selected_text", control().getString("value")},
                                                    {"cause", "unknown"},
                                                    {"selection", map({{"base_offset", start},
                                                                       {"extent_offset", end},
                                                                       {"affinity", "downstream"},
                                                                       {"directional", false}})}}));
}

}  // namespace korvel
