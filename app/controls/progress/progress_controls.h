// "ProgressBar" and "ProgressRing": the linear and circular material progress indicators. With a "value"
// (0 to 1) they show that fraction and stand still; without one they animate without end. Two looks: the
// current material one (rounded ends, a gap between the progress and the track, a stop dot at the end of
// the linear track) and the 2023 one (a plain track under the progress), chosen by "year_2023" (the bar)
// or "year2023" (the ring) over the progress indicator theme; the 2023 look is the default. Colors, sizes,
// stroke cap and padding not given follow the progress indicator theme, then the color scheme.
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <optional>

#include "rendering/control_renderer.h"
#include "values/border.h"
#include "values/enums.h"
#include "values/geometry.h"

class QVariantAnimation;

namespace korvel {

struct ProgressLook {
    std::optional<double> value;  // none: endless
    QColor color, trackColor, stopColor;
    double thickness = 4;  // bar height or ring stroke width
    double trackGap = 0;
    double stopRadius = 0;  // 0: no stop dot
    BorderRadius radius;    // bar ends
    Qt::PenCapStyle cap = Qt::FlatCap;
    double strokeAlign = 0;  // ring: -1 inside the edge, 0 centred, 1 outside
    bool operator==(const ProgressLook&) const = default;
};

// Paints one indicator; the endless animation runs while the item is visible and has no value.
class ProgressItem : public QQuickPaintedItem {
    Q_OBJECT
public:
    ProgressItem(bool circular, QQuickItem* parent = nullptr);
    void setLook(const ProgressLook& look);
    const ProgressLook& look() const { return look_; }
    // How far a ring's stroke reaches past the square it is drawn on (centred or outside the edge, and
    // the antialiased fringe); the item is that much larger on every side. 0 for a bar.
    double overhang() const;
    // The animation's phase, 0 to 1 (tests read it to see the indicator move).
    double phase() const { return phase_; }
    void paint(QPainter* painter) override;

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void paintLinear(QPainter& p);
    void paintCircular(QPainter& p);
    void updateAnimation();

    bool circular_;
    ProgressLook look_;
    QVariantAnimation* animation_;
    double phase_ = 0;
};

// The indicator's box: a fixed height across the width offered (bar), or a square within size limits and
// padding (ring).
class ProgressBox : public LayoutItem {
    Q_OBJECT
public:
    ProgressBox(bool circular, QQuickItem* parent = nullptr);
    ProgressItem* indicator() const { return item_; }
    void setLook(const ProgressLook& look);
    void setMetrics(double height, const BoxConstraints& sizeLimits, const QMarginsF& padding);

protected:
    QSizeF performLayout(const LayoutConstraints& c) override;

private:
    bool circular_;
    ProgressItem* item_;
    double height_ = 4;
    BoxConstraints limits_;
    QMarginsF padding_;
};

class ProgressBarControl : public ControlRenderer {
public:
    explicit ProgressBarControl(ControlWidget& host);
    void update() override;
    static void registerRenderer();

private:
    ProgressBox* box_ = nullptr;
};

class ProgressRingControl : public ControlRenderer {
public:
    explicit ProgressRingControl(ControlWidget& host);
    void update() override;
    static void registerRenderer();

private:
    ProgressBox* box_ = nullptr;
};

// Registers ProgressBar and ProgressRing.
void registerProgressControls();

// The text assistive technologies announce for a semantics value: the shortest decimal form with at
// least one digit after the point (1 gives "1.0", 0.5 gives "0.5").
QString semanticsValueText(double value);

}  // namespace korvel
