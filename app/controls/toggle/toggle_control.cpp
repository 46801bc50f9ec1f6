#include "controls/toggle/toggle_control.h"

#include <QCursor>

#include "controls/toggle/toggle_row.h"
#include "rendering/child_widgets.h"
#include "rendering/control_widget.h"
#include "rendering/kit/wake_area.h"
#include "rendering/page_context.h"
#include "rendering/render_context.h"
#include "values/enums.h"
#include "values/mouse_cursor.h"
#include "values/text_style.h"
#include "values/theme_object.h"

namespace korvel {

ToggleControl::ToggleControl(ControlWidget& host, ToggleLook look)
    : ValueControl(host), labelWidget_(std::make_unique<ChildWidgets>(host)), look_(look) {}

ToggleControl::~ToggleControl() = default;

bool ToggleControl::cupertino() const {
    if (look_ != ToggleLook::Adaptive) return look_ == ToggleLook::Cupertino;
    const bool adaptive = control().adaptive().value_or(false);
    return pageDesignFor(normalizedPagePlatform(context().platform().toStdString()), adaptive) == PageDesign::Cupertino;
}

QQuickItem* ToggleControl::view() const {
    // Waking runs the update at once through onWake, so view_ already holds its item when the next
    // line reads it.
    if (standIn_) standIn_->wake();
    return view_.item();
}

void ToggleControl::ensureRow() {
    if (box_) return;
    row_ = new ToggleRow();
    setRoot(row_);
    box_ = new ScaledViewBox(row_);
    row_->setItems(box_, nullptr, false);
    row_->onClick = [this] {
        if (enabled()) userToggle();
    };
}

void ToggleControl::useStandIn(WakeArea* area) {
    ensureRow();
    if (area == standIn_) return;
    standIn_ = area;
    area->setParent(box_);
    box_->setItem(area);
    // woken_ must be set before the update runs: it makes standInAllowed() false, so that the
    // update makes the view. Flushing completes that update now, and the new item can be returned.
    area->onWake = [this]() -> QQuickItem* {
        woken_ = true;
        host().scheduleUpdate();
        host().flushUpdates();
        return view_.item();
    };
}

bool ToggleControl::ensureView(const QString& component, const QVariantMap& initial) {
    ensureRow();
    view_.setTheme(themeObject());
    // The same component name keeps the existing view and its state. A changed name, as when the
    // look turns iOS-style, goes on to create another and connect its signal anew.
    if (view_ && view_.name() == component) return false;
    view_.create(context().engine(), component, themeObject(), box_, initial);
    box_->setItem(view_.item());
    if (standIn_) {
        standIn_->retire();
        standIn_ = nullptr;
    }
    view_.on<>(viewSignal(), [this] {
        if (enabled()) viewChanged();
    });
    trackFocus(view_.item());
    return true;
}

void ToggleControl::applyLabel(const char* styleKey, bool fillWidth, double spacing) {
    const Props p = props();
    // A text label is drawn by the view; a control label stands beside it in the row.
    const QString label = p.raw("label").isControl() ? QString() : p.qtext("label");
    const bool labelFirst = p.enumeration("label_position", LabelPosition::Right) == LabelPosition::Left;
    view_.set("text", label);
    view_.set("labelFirst", labelFirst);
    ControlWidget* labelControl = labelWidget_->buildWidget(control(), "label", row_);
    row_->setItems(box_, labelControl, labelFirst);
    row_->setSpacing(spacing);
    // A control label fills through the row, a text label through the box. The text is empty when
    // the label is a control.
    row_->setFillWidth(fillWidth && labelControl);
    row_->setCursor(enabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    std::optional<QFont> font;
    std::optional<QColor> color;
    if (const std::optional<TextStyle> style = p.textStyle(styleKey)) {
        font = style->applyTo(themeObject()->bodyMedium());
        color = style->color;
    }
    view_.override("font", font);
    view_.override("labelColor", color);
    box_->setFillWidth(fillWidth && !label.isEmpty());
    box_->setScaleToFit(p.has("width") || p.has("height"));
}

void ToggleControl::finishApply() {
    const Props p = props();
    view_.set("enabled", enabled());
    QQuickItem* item = box_->item();
    if (const std::optional<MouseCursor> cursor = p.mouseCursor())
        item->setCursor(QCursor(Qt::CursorShape(qtCursorShape(*cursor))));
    else
        item->setCursor(enabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    tileClicks_.listen(host(), [this] {
        if (enabled()) userToggle();
    });
    // The flag is set on the first pass even without autofocus, so turning autofocus on later does
    // not take the focus.
    if (!autofocusDone_) {
        autofocusDone_ = true;
        if (p.flag("autofocus")) requestFocus();
    }
}

}  // namespace korvel
