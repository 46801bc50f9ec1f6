// Follows the interaction of a button view (a QtQuick.Templates AbstractButton: the style library's
// buttons, icon buttons, menu items, tiles...) and turns it into what the control needs:
//
//   ButtonInteraction interaction;
//   interaction.attach(view.item());
//   interaction.onClick = [this] { ... };           // a press released inside, or Enter/Space while focused
//   interaction.onLongPress = [this] { ... };       // held 500 ms; the release after it is no click
//   interaction.onHover = [this](bool in) { ... };
//   interaction.onFocus = [this](bool focused) { ... };
//   interaction.onStatesChanged = [this] { apply(style.resolve(interaction.states())); };
//
// The timings are the system's, set here rather than taken from Qt (which activates buttons on Space
// only and waits 800 ms for press-and-hold): Enter and Space activate, a long press is 500 ms.
// states() feeds the state-map resolver (ButtonStyle::resolve): hovered, focused, pressed, disabled and,
// for a checkable view, selected.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <functional>
#include <optional>

#include "values/mouse_cursor.h"
#include "values/widget_state.h"

namespace korvel {

class ButtonInteraction : public QObject {
    Q_OBJECT
public:
    static constexpr int kLongPressMs = 500;

    ButtonInteraction();
    ~ButtonInteraction() override;

    // Follows this view (again after the view is remade); null detaches.
    void attach(QQuickItem* view);
    QQuickItem* view() const { return view_; }

    // The view's interaction state now.
    WidgetStates states() const;
    // The pointer cursor over the view (none: the pointing hand while enabled). "basic" is the arrow.
    void setCursor(std::optional<MouseCursor> cursor);
    // Whether long presses are reported (otherwise a long hold still clicks on release).
    void setLongPressEnabled(bool enabled) { longPressEnabled_ = enabled; }

    std::function<void()> onClick;
    std::function<void()> onLongPress;
    std::function<void(bool)> onHover;
    std::function<void(bool)> onFocus;
    std::function<void()> onStatesChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void viewClicked();
    void viewPressedChanged();
    void viewHoveredChanged();
    void viewFocusChanged();
    void viewStateChanged();

private:
    void follow(const char* property, const char* slot);
    void longPressTimeout();
    void updateCursor();

    QPointer<QQuickItem> view_;
    QTimer longPress_;
    bool longPressEnabled_ = false;
    bool longPressFired_ = false;
    bool hovered_ = false;
    bool focused_ = false;
    std::optional<MouseCursor> cursor_;
};

}  // namespace korvel
