// The painted parts of a data table in one scene-graph item: the table background, the heading and row
// backgrounds, and the lines (row dividers, inner lines, outer border), as flat rectangles and strokes.
// Nothing here is a texture, so the item may be as tall as the table is.
#pragma once

#include <QColor>
#include <QLineF>
#include <QQuickItem>
#include <QRectF>
#include <vector>

#include "values/border.h"

namespace korvel {

class TableGridItem : public QQuickItem {
    Q_OBJECT
public:
    explicit TableGridItem(QQuickItem* parent = nullptr);

    struct Fill {
        QRectF rect;
        QColor color;
        BorderRadius radius;
    };
    struct Stroke {
        std::vector<QLineF> lines;
        double width = 1;
        QColor color;
    };
    void setFills(std::vector<Fill> fills);
    void setStrokes(std::vector<Stroke> strokes);

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    std::vector<Fill> fills_;
    std::vector<Stroke> strokes_;
};

}  // namespace korvel
