#include "rendering/text_item.h"

#include "rendering/qml_views.h"

namespace korvel {

TextItem::TextItem(QQmlEngine* engine, bool selectable, QQuickItem* parent)
    : ImplicitSizeBox(parent), selectable_(selectable) {
    setItem(QmlViews::createCore(engine, selectable ? QStringLiteral("SelectableLabel") : QStringLiteral("TextLabel"),
                                 this));
}

void TextItem::setText(const QString& text, bool rich) {
    if (!item()) return;
    // Text.PlainText = 0, RichText = 2 (TextEdit uses the same numbers).
    item()->setProperty("textFormat", rich ? 2 : 0);
    item()->setProperty("text", text);
}

void TextItem::setFont(const QFont& font) {
    if (item()) item()->setProperty("font", font);
}

void TextItem::setColor(const QColor& color) {
    if (item()) item()->setProperty("color", color);
}

void TextItem::setHorizontalAlignment(Qt::Alignment a) {
    if (item()) item()->setProperty("horizontalAlignment", int(a));
}

void TextItem::setWrap(bool wrap) {
    // Text.NoWrap = 0, Text.Wrap = 4.
    if (item()) item()->setProperty("wrapMode", wrap ? 4 : 0);
}

void TextItem::setMaxLines(int lines) {
    if (!item() || selectable_) return;
    item()->setProperty("maximumLineCount", lines > 0 ? lines : 2147483647);
}

void TextItem::setElide(bool elide) {
    // Text.ElideNone = 3, Text.ElideRight = 1.
    if (item() && !selectable_) item()->setProperty("elide", elide ? 1 : 3);
}

}  // namespace korvel
