// A label in the box layout: a QML Text (or, selectable, a read-only TextEdit) measured against the
// width it is given. Properties go straight to the QML item; nothing is bound in QML.
#pragma once

#include <QColor>
#include <QFont>

#include "rendering/layout/implicit_size_box.h"

class QQmlEngine;

namespace korvel {

class TextItem : public ImplicitSizeBox {
    Q_OBJECT
public:
    TextItem(QQmlEngine* engine, bool selectable, QQuickItem* parent = nullptr);

    bool selectable() const { return selectable_; }
    QQuickItem* view() const { return item(); }

    void setText(const QString& text, bool rich = false);
    void setFont(const QFont& font);
    void setColor(const QColor& color);
    // Qt::AlignLeft, AlignRight, AlignHCenter or AlignJustify.
    void setHorizontalAlignment(Qt::Alignment a);
    void setWrap(bool wrap);
    // 0: unlimited.
    void setMaxLines(int lines);
    // "clip", "fade", "ellipsis", "visible".
    void setElide(bool elide);

private:
    bool selectable_;
};

}  // namespace korvel
