// The ink of a clickable surface: a hover highlight and a splash that grows from the press point and
// fades after the release, both clipped to the surface's outline. Painted only while something shows
// or changes.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QVariantAnimation>

#include "values/material_defaults.h"

namespace korvel {

class InkLayer : public QQuickPaintedItem {
    Q_OBJECT
public:
    static constexpr int kGrowMs = material::kRippleGrowMs;
    static constexpr int kFadeMs = material::kRippleFadeMs;

    explicit InkLayer(QQuickItem* parent = nullptr);

    void setColors(QColor splash, QColor hover);
    // The outline the ink is clipped to, in item coordinates (empty: the item's rectangle).
    void setOutline(const QPainterPath& path);

    void press(QPointF pos);
    void release();
    void cancel() { release(); }
    void setHovered(bool hovered);

    bool splashVisible() const { return splashOpacity_ > 0; }
    void paint(QPainter* painter) override;

private:
    QColor splash_, hover_;
    QPainterPath outline_;
    QPointF center_;
    double radius_ = 0, splashOpacity_ = 0;
    bool pressed_ = false, hovered_ = false;
    QVariantAnimation grow_, fade_;
};

}  // namespace korvel
