// A header over a body that opens and closes: the body is shown at a height factor from 0 (closed) to 1
// (open), clipped, and the factor animates between the two. Used by the expansion tile and the panels of
// the expansion panel list.
#pragma once

#include <QPointer>
#include <QString>
#include <QVariantAnimation>

#include "rendering/layout/layout_item.h"

namespace korvel {

// How long an expansion tile or panel takes to open or close, and its arrow: expand_more of the Material
// Icons font.
inline constexpr int kExpandMs = 200;
inline const QString kExpandGlyph = QString(QChar(0xE5CF));

class ExpansionBox : public LayoutItem {
    Q_OBJECT
public:
    explicit ExpansionBox(QQuickItem* parent = nullptr);

    void setHeader(LayoutItem* header);
    // The body (may be null); it is a visual child of a clipping frame of this box.
    void setBody(LayoutItem* body);
    QQuickItem* bodyParent() const;
    // Opens or closes, animated over `durationMs` (0: at once).
    void setExpanded(bool expanded, int durationMs);
    bool expanded() const { return expanded_; }
    double factor() const { return factor_; }
    // Gap above and below the body while open (panel lists space their open panels).
    void setBodyPadding(const QMarginsF& padding);
    // The header and the body's background (behind both), filled to the box.
    void setBackground(QQuickItem* background);

signals:
    // The closing animation ended (the body may be dropped now).
    void collapsed();

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    LayoutItem* header_ = nullptr;
    LayoutItem* body_ = nullptr;
    LayoutItem* frame_;
    QPointer<QQuickItem> background_;
    QVariantAnimation animation_;
    QMarginsF bodyPadding_;
    double factor_ = 0;
    bool expanded_ = false;
};

}  // namespace korvel
