// Base of the checkbox, radio and switch renderers: a ValueControl with one style view of the toggle in
// a ScaledViewBox (so `width` and `height` scale the whole toggle with its label), the labelled form
// (text label, side, style, the whole row clickable with the click cursor, the disabled color), autofocus,
// and the clicks of the nearest enclosing list tile (`ListTileClicks`), which act exactly like a click on
// the toggle. The material or iOS-style look is chosen per control: always iOS-style for the Cupertino
// names, and for the adaptive ones when `adaptive` is set and the page platform is iOS or macOS.
#pragma once

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "controls/tile/list_tile_clicks.h"
#include "rendering/kit/scaled_view_box.h"
#include "rendering/kit/style_view.h"
#include "rendering/kit/value_control.h"

namespace korvel {

enum class ToggleLook { Material, Cupertino, Adaptive };

class ChildWidgets;
class ToggleRow;
class WakeArea;

class ToggleControl : public ValueControl {
public:
    ToggleControl(ControlWidget& host, ToggleLook look);
    ~ToggleControl() override;
    // The toggle's style view (made now when a stand-in holds its place).
    QQuickItem* view() const;
    bool hasView() const { return bool(view_); }

protected:
    // Whether this control shows the iOS-style look now.
    bool cupertino() const;
    // Makes the view of that style component (again when the name changed) and keeps it on the theme.
    // Gives true when the view was made now (with `initial` properties set before it completes, so that
    // they do not animate). A stand-in is dropped.
    bool ensureView(const QString& component, const QVariantMap& initial = {});
    // Whether a stand-in may show the toggle instead of its view: no view made yet, and no stand-in woken.
    bool standInAllowed() const { return !view_ && !woken_; }
    // Shows `area` (a WakeArea drawing the resting look) in place of the view; waking it (first hover,
    // press or Tab focus) runs the update again, which then makes the view.
    void useStandIn(WakeArea* area);
    // The next update makes the view in place of the stand-in.
    void leaveStandIn() { woken_ = true; }
    // The label (a text drawn by the view, or a control beside it), its side, style and color;
    // `fillWidth`: the labelled row takes the whole width; `spacing`: the gap before a label control.
    void applyLabel(const char* styleKey, bool fillWidth, double spacing = 8);
    // Focus on first show, list tile clicks, enabled state and cursor: the end of every apply().
    void finishApply();
    // A click on the toggle, its label or its list tile (only while enabled).
    virtual void userToggle() = 0;
    // The view's signal of a user's change, and what it does: by default a click that changes nothing in
    // the view itself (the renderer decides the next state).
    virtual const char* viewSignal() const { return "clicked"; }
    virtual void viewChanged() { userToggle(); }

    StyleView view_;
    ScaledViewBox* box_ = nullptr;

private:
    void ensureRow();

    ToggleRow* row_ = nullptr;
    QPointer<WakeArea> standIn_;
    bool woken_ = false;
    std::unique_ptr<ChildWidgets> labelWidget_;
    ToggleLook look_;
    ListTileClicks tileClicks_;
    bool autofocusDone_ = false;
};

}  // namespace korvel
