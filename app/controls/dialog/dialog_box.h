// The surface of an alert dialog shown in an overlay route: icon, title, content and actions laid out
// in a column on the dialog surface of the style library, in the Material 3 form (left-aligned title,
// actions at the end of a row that become a column when they do not fit) or the iOS-style form
// (centred title and content, full-width actions split by hairlines, side by side when there are two).
// The dialog is as wide as its widest part (280 to 560 for material, 270 for iOS) and as tall as its
// parts, the content giving way when the area is too short.
#pragma once

#include <QMarginsF>
#include <vector>

#include "rendering/kit/style_view.h"
#include "rendering/layout/layout_item.h"
#include "values/enums.h"
#include "values/geometry.h"

namespace korvel {

class ColorRectItem;

class DialogBox : public LayoutItem {
    Q_OBJECT
public:
    enum class Form { Material, Cupertino };

    explicit DialogBox(Form form, QQuickItem* parent = nullptr);
    ~DialogBox() override;

    Form form() const { return form_; }
    // The surface view behind the parts (owned by the renderer, made with this box as its parent).
    void setSurface(QQuickItem* surface);
    // The parts; null leaves a part out. They are this box's layout children.
    void setParts(LayoutItem* icon, LayoutItem* title, LayoutItem* content, std::vector<LayoutItem*> actions);

    struct Paddings {
        QMarginsF icon, title, content, actions;
        double actionSpacing = 8;
        double overflowSpacing = 0;
        MainAxisAlignment actionsAlignment = MainAxisAlignment::End;
    };
    void setPaddings(const Paddings& p);
    void setDividerColor(const QColor& color);

    // Places the box in an area: inside the insets, at the alignment.
    void place(QSizeF area, const QMarginsF& insets, const Alignment& alignment);

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;
    void didLayout(QSizeF size) override;

private:
    double layoutMaterialActions(double width, double top);
    double layoutCupertinoActions(double width, double top);
    ColorRectItem* divider(std::size_t i);

    Form form_;
    QQuickItem* surface_ = nullptr;
    LayoutItem* icon_ = nullptr;
    LayoutItem* title_ = nullptr;
    LayoutItem* content_ = nullptr;
    std::vector<LayoutItem*> actions_;
    Paddings paddings_;
    QColor dividerColor_;
    std::vector<ColorRectItem*> dividers_;
};

// A rectangle of one color (hairlines, dim layers) without a QML item.
class ColorRectItem : public QQuickItem {
    Q_OBJECT
public:
    explicit ColorRectItem(QQuickItem* parent = nullptr);
    void setColor(const QColor& color);

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    QColor color_ = Qt::transparent;
};

}  // namespace korvel
