// The page's message area (its messenger): one snack bar at the bottom of the page and one banner at the
// top, above the views and below the overlay routes. Like the route stack it lives in the page's
// navigator and is found through the control tree.
//
// Entries stand for one control each (a weak reference) and show an item owned by that control's
// renderer. Showing an entry removes the current entry of its kind at once; hide() removes an entry by
// identity (with its closing animation, or at once), and a snack bar with a duration hides itself when
// the duration ends. onClosed runs once when the entry goes, whatever the reason.
//
//   PageMessenger* messenger = PageMessenger::of(host());
//   PageMessenger::Entry* e = messenger->show(PageMessenger::Kind::SnackBar, controlPtr(), item, 4000);
//   e->onLayout = [item](QSizeF area) { ... };   // place the item in the page's area
//   e->onClosed = [...] { ... write `_dismissed`, `open` false, send "dismiss" ... };
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace korvel {

class Control;
class ControlWidget;

class PageMessenger : public QQuickItem {
    Q_OBJECT
public:
    enum class Kind { SnackBar, Banner };

    class Entry : public QObject {
    public:
        Kind kind() const { return kind_; }
        const std::weak_ptr<Control>& control() const { return control_; }
        QQuickItem* content() const { return content_; }
        bool closing() const { return closing_; }
        // Places the content in the page's area (called on resize and when asked).
        std::function<void(QSizeF area)> onLayout;
        std::function<void()> onClosed;
        // Shown fraction: 0 off screen, 1 in place (the content slides by it).
        double progress() const { return progress_; }

    private:
        friend class PageMessenger;
        Kind kind_ = Kind::SnackBar;
        std::weak_ptr<Control> control_;
        QPointer<QQuickItem> content_;
        QTimer timer_;
        double progress_ = 0;
        bool closing_ = false;
    };

    static constexpr int kEnterMs = 250;
    static constexpr int kExitMs = 200;

    explicit PageMessenger(QQuickItem* cover);
    ~PageMessenger() override;

    static PageMessenger* of(ControlWidget& widget);

    // Shows the content for the control; the current entry of that kind goes at once. durationMs: time
    // until it hides itself (none: it stays until hidden).
    Entry* show(Kind kind, const std::shared_ptr<Control>& control, QQuickItem* content, std::optional<int> durationMs);
    // Hides this entry (by identity). False when it is not shown.
    bool hide(Entry* entry, bool animate = true);
    Entry* current(Kind kind) const;
    // The entry of this control, if shown.
    Entry* find(const Control& control) const;
    void relayout();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void followCover();
    void animate(Entry* entry, double target, int ms, std::function<void()> done);
    void applyProgress(Entry* entry);
    void finish(Entry* entry);

    QPointer<QQuickItem> cover_;
    QPointer<Entry> snackBar_, banner_;
};

}  // namespace korvel
