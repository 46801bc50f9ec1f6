// The picker dialogs: "DatePicker", "DateRangePicker" (full screen) and "TimePicker", Material 3 dialogs on
// the page's overlay route stack (RouteOverlay), in the locale of `locale` (else the page's).
//
// Each opens when `open` is set and closes by the user's confirm or cancel, a tap outside (unless
// `modal`), Escape, or `open` set false by the Python side (a cancel). On close the picked value is
// written and reported with `open` false; a pick sends "change" (a date as the UTC instant of its local
// midnight, a time of day), and "dismiss" carries whether the dialog was cancelled. A cancelled picker
// keeps its previous value (the time picker too: a cancel never clears the user's time). Switching the
// entry mode writes `entry_mode` and sends "entry_mode_change".
//
// Bad input shows the error box when the picker opens: a first date after the last, an initial date
// outside the range, a range that ends before it starts, an unknown entry mode.
#pragma once

#include <QPointer>

#include "controls/dialog/route_overlay.h"
#include "rendering/control_renderer.h"
#include "rendering/kit/style_view.h"

namespace korvel {

class ImplicitSizeBox;

class PickerControl : public ControlRenderer {
public:
    PickerControl(ControlWidget& host, QString viewName);
    ~PickerControl() override;
    Wrappers wrappers() const override { return Wrappers::None; }
    void update() override;

    RouteOverlay& overlay() { return overlay_; }
    QQuickItem* view() const { return view_.item(); }

protected:
    // Checks the control (throws its error text) and writes it into the view.
    virtual void check() = 0;
    virtual void fillView(StyleView& view) = 0;
    // The completion for the view's result (nil: cancelled).
    virtual RouteOverlay::Completion complete(const Value& result) = 0;
    // Connects the view's accept signal to close(result).
    virtual void connectView(StyleView& view) = 0;
    void close(const Value& result) { overlay_.close(result); }
    void onEntryModeToggled(const QString& mode);

    RouteOverlay overlay_;

private:
    QQuickItem* makeBox();
    void place(QSizeF area);

    QString viewName_;
    QPointer<ImplicitSizeBox> box_;
    StyleView view_;
};

class DatePickerControl : public PickerControl {
public:
    explicit DatePickerControl(ControlWidget& host, bool range = false);
    static void registerRenderer();

protected:
    void check() override;
    void fillView(StyleView& view) override;
    RouteOverlay::Completion complete(const Value& result) override;
    void connectView(StyleView& view) override;

private:
    bool range_;
};

class DateRangePickerControl : public DatePickerControl {
public:
    explicit DateRangePickerControl(ControlWidget& host) : DatePickerControl(host, true) {}
    static void registerRenderer();
};

class TimePickerControl : public PickerControl {
public:
    explicit TimePickerControl(ControlWidget& host);
    static void registerRenderer();

protected:
    void check() override;
    void fillView(StyleView& view) override;
    RouteOverlay::Completion complete(const Value& result) override;
    void connectView(StyleView& view) override;
};

}  // namespace korvel
