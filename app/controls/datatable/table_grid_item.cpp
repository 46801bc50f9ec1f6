/*
 * Stores lists of filled rectangles and line strokes and, when Qt asks for a repaint, matches the
 * scene-graph children to them by position, fills first so that strokes are drawn on top.
 */
#include "controls/datatable/table_grid_item.h"

#include <QSGNode>

#include "controls/layout/line_nodes.h"

namespace korvel {

// Qt calls updatePaintNode() only for items with this flag.
TableGridItem::TableGridItem(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

void TableGridItem::setFills(std::vector<Fill> fills) {
    fills_ = std::move(fills);
    update();
}

void TableGridItem::setStrokes(std::vector<Stroke> strokes) {
    strokes_ = std::move(strokes);
    update();
}

QSGNode* TableGridItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    // One child node per fill, then one per stroke; nodes are reused in place and extra ones dropped.
    QSGNode* root = old ? old : new QSGNode();
    std::vector<QSGNode*> existing;
    for (QSGNode* n = root->firstChild(); n; n = n->nextSibling()) existing.push_back(n);
    std::size_t i = 0;
    // Puts a node into slot i. The helper may return the old node or a new one; a new one takes
    // the old position and the old node is deleted. Skipped fills and strokes use no slot.
    const auto place = [&](QSGNode* made) {
        if (i < existing.size()) {
            if (made != existing[i]) {
                root->insertChildNodeAfter(made, existing[i]);
                root->removeChildNode(existing[i]);
                delete existing[i];
                existing[i] = made;
            }
        } else {
            root->appendChildNode(made);
        }
        ++i;
    };
    for (const Fill& f : fills_) {
        if (!f.color.isValid() || f.color.alpha() == 0 || f.rect.isEmpty()) continue;
        place(filledRectNode(i < existing.size() ? existing[i] : nullptr, f.rect, f.radius, f.color));
    }
    for (const Stroke& s : strokes_) {
        if (s.lines.empty() || s.width <= 0 || s.color.alpha() == 0) continue;
        place(strokeNode(i < existing.size() ? existing[i] : nullptr, s.lines, s.width, s.color));
    }
    // Removes leftovers from the end: with 5 old nodes and 3 placed, 4 and 3 go.
    for (std::size_t k = existing.size(); k-- > i;) {
        root->removeChildNode(existing[k]);
        delete existing[k];
    }
    return root;
}

}  // namespace korvel
