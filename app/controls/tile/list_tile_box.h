// The layout of a list tile: an optional leading item, the title with the subtitle under it, and an
// optional trailing item, inside the content padding, over a background item that fills the tile (its
// surface, ink and pointer target).
//
// The leading area is at least `minLeadingWidth` wide and followed by the horizontal gap; the text takes
// the rest of the width up to the trailing item (also after a gap). The tile is at least as high as the
// kind of tile asks for — 56 with one line, 72 with two, 88 three-line (48, 64 and 76 when dense) — or
// `minHeight`, and always fits its text with `minVerticalPadding` above and below. Leading and trailing
// sit in the middle, or at the top of a three-line tile, as the title alignment says.
#pragma once

#include <QMarginsF>
#include <QPointer>
#include <optional>

#include "rendering/layout/layout_item.h"
#include "values/enums.h"

namespace korvel {

class ListTileBox : public LayoutItem {
    Q_OBJECT
public:
    explicit ListTileBox(QQuickItem* parent = nullptr);

    struct Metrics {
        QMarginsF padding{16, 0, 24, 0};
        double horizontalSpacing = 16;
        double minLeadingWidth = 24;
        double minVerticalPadding = 8;
        std::optional<double> minHeight;
        bool dense = false;
        bool threeLine = false;
        // The material heights per kind of tile (one, two or three lines); otherwise only minHeight.
        bool kindHeights = true;
        ListTileTitleAlignment titleAlignment = ListTileTitleAlignment::ThreeLine;
        bool operator==(const Metrics&) const = default;
    };
    void setMetrics(const Metrics& m);
    // Any of them may be null. `info` (the iOS-style tile's additional information) sits just before the
    // trailing item.
    void setParts(LayoutItem* leading, LayoutItem* title, LayoutItem* subtitle, LayoutItem* trailing,
                  LayoutItem* info = nullptr);
    // Filled to the tile's size, behind the parts.
    void setBackground(QQuickItem* background);

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    Metrics m_;
    LayoutItem* leading_ = nullptr;
    LayoutItem* title_ = nullptr;
    LayoutItem* subtitle_ = nullptr;
    LayoutItem* trailing_ = nullptr;
    LayoutItem* info_ = nullptr;
    QPointer<QQuickItem> background_;
};

}  // namespace korvel
