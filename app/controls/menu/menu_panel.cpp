#include "controls/menu/menu_panel.h"

#include <QKeyEvent>
#include <algorithm>

#include "controls/button/button_view.h"
#include "rendering/control_widget.h"

namespace korvel {

namespace {

constexpr double kMenuMinWidth = 112;
constexpr double kMenuMaxWidth = 280;
const QMarginsF kVerticalPadding(0, 8, 0, 8);

}  // namespace

MenuPanel::MenuPanel(Qt::Orientation orientation, QQmlEngine* engine, ThemeObject* theme, QQuickItem* parent)
    : LayoutItem(parent), orientation_(orientation) {
    surface_.create(engine, QStringLiteral("MenuSurface"), theme, this);
    surface_.item()->setZ(-1);
    setLook({}, false);
}

MenuPanel::~MenuPanel() = default;

void MenuPanel::setLook(const ResolvedButtonStyle& look, bool clip) {
    surface_.override("containerColor", look.bgcolor);
    surface_.override("shadowColor", look.shadowColor);
    surface_.override("elevation", look.elevation);
    std::optional<BorderSide> side = look.side;
    if (!side && look.shape && look.shape->side) side = look.shape->side;
    surface_.override(
        "outlineColor",
        side ? std::optional<QColor>(side->visible() ? side->color : QColor(Qt::transparent)) : std::nullopt);
    surface_.override("outlineWidth", side ? std::optional<double>(side->visible() ? side->width : 0.0) : std::nullopt);
    surface_.override("cornerRadius",
                      look.shape ? std::optional<double>(buttonCornerRadius(*look.shape)) : std::nullopt);
    const bool vertical = orientation_ == Qt::Vertical;
    padding_ = look.padding.value_or(vertical ? kVerticalPadding : QMarginsF());
    std::optional<QSizeF> minimum = look.minimumSize, maximum = look.maximumSize;
    if (look.fixedSize) minimum = maximum = look.fixedSize;
    minWidth_ = minimum && minimum->width() >= 0 ? minimum->width() : (vertical ? kMenuMinWidth : 0);
    minHeight_ = minimum && minimum->height() >= 0 ? minimum->height() : 0;
    maxWidth_ = maximum && maximum->width() >= 0 ? maximum->width() : (vertical ? kMenuMaxWidth : kUnbounded);
    maxHeight_ = maximum && maximum->height() >= 0 ? maximum->height() : kUnbounded;
    setClip(clip);
    markNeedsLayout();
}

QSizeF MenuPanel::performLayout(const LayoutConstraints& c) {
    const double padW = padding_.left() + padding_.right(), padH = padding_.top() + padding_.bottom();
    const double minW = std::clamp(minWidth_, c.minWidth, std::max(c.minWidth, c.maxWidth));
    const double maxW = std::max(minW, std::min(maxWidth_, c.maxWidth));
    const double minH = std::clamp(minHeight_, c.minHeight, std::max(c.minHeight, c.maxHeight));
    const double maxH = std::max(minH, std::min(maxHeight_, c.maxHeight));
    const auto& rows = layoutChildren();
    if (orientation_ == Qt::Vertical) {
        const double innerMax = std::max(0.0, maxW - padW);
        double widest = 0;
        for (LayoutItem* row : rows) widest = std::max(widest, row->layout({0, innerMax, 0, kUnbounded}).width());
        const double width = std::clamp(widest + padW, minW, maxW);
        double y = padding_.top();
        for (LayoutItem* row : rows) {
            const QSizeF s = row->layout(LayoutConstraints::tightFor(std::max(0.0, width - padW), -1));
            row->setPosition({padding_.left(), y});
            y += s.height();
        }
        return {width, std::clamp(y + padding_.bottom(), minH, maxH)};
    }
    const double innerMaxH = std::max(0.0, maxH - padH);
    double highest = 0;
    for (LayoutItem* row : rows) highest = std::max(highest, row->layout({0, kUnbounded, 0, innerMaxH}).height());
    const double height = std::clamp(highest + padH, minH, maxH);
    double x = padding_.left();
    for (LayoutItem* row : rows) {
        const double h = std::max(0.0, height - padH);
        const QSizeF s = row->layout({0, kUnbounded, h, h});
        row->setPosition({x, padding_.top()});
        x += s.width();
    }
    return {std::clamp(x + padding_.right(), minW, maxW), height};
}

void MenuPanel::updateWidgets() {
    std::vector<QQuickItem*> stack{this};
    while (!stack.empty()) {
        QQuickItem* item = stack.back();
        stack.pop_back();
        if (auto* w = qobject_cast<ControlWidget*>(item)) w->scheduleUpdate();
        for (QQuickItem* c : item->childItems()) stack.push_back(c);
    }
}

void MenuPanel::didLayout(QSizeF size) {
    if (QQuickItem* s = surface_.item()) s->setSize(size);
}

void MenuPanel::keyPressEvent(QKeyEvent* event) {
    if (onKey && onKey(event))
        event->accept();
    else
        event->ignore();
}

}  // namespace korvel
