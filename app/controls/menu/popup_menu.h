// A pop-up menu of "PopupMenuItem" entries, shown on the page's overlay route stack with its corner at a
// point of the window (moved in so it stays 8 px inside the page), over a transparent barrier: a tap
// outside or Escape closes it without a choice.
//
//   PopupMenu menu(host());
//   menu.open(buildPopupMenuEntries(items), windowPoint, look, [](std::optional<std::string> value) {
//       value ? "select" : "cancel" ...
//   });
//
// Choosing an enabled entry (a click, or Up/Down then Enter or Space) sends the entry's own "click"
// (sendPopupMenuEntryClick) and closes the menu with the entry's value; done runs once per open, with
// the value or with nothing for a dismissal. A menu of a renderer that goes away is closed without
// running done. Entries with `content` or `icon` as controls show those controls' widgets (logical
// children of the host widget).
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/button/button_style.h"
#include "controls/menu/menu_panel.h"
#include "controls/menu/popup_menu_entries.h"

namespace korvel {

class ControlWidget;
class OverlayRoute;
class ThemeObject;

class PopupMenu : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const std::optional<std::string>& value)>;

    explicit PopupMenu(ControlWidget& host);
    ~PopupMenu() override;

    // Opens the menu (closing one still open first, which runs its done with nothing).
    void open(std::vector<PopupMenuEntry> entries, QPointF windowPoint, const ResolvedButtonStyle& look, bool clip,
              Done done);
    // How long the menus opened from now on take to appear and to go (120 and 75 ms by default).
    void setTimings(int enterMs, int exitMs) {
        enterMs_ = enterMs;
        exitMs_ = exitMs;
    }
    // Closes the open menu without a choice.
    void dismiss();
    bool isOpen() const;
    // Puts the open menu on the theme in force at the host (call at each update of the owner).
    void setTheme(ThemeObject* theme);

    // The panel of the open (or last) menu and its entry rows, for the owner's hit tests and for tests.
    MenuPanel* panel() const { return panel_; }
    QQuickItem* entryItem(std::size_t index) const;

private:
    struct Row;
    void clear();
    void place(QSizeF area);
    void highlight(int index);
    void moveHighlight(int step);
    void choose(std::size_t index);
    bool key(QKeyEvent* event);

    ControlWidget& host_;
    QPointer<MenuPanel> panel_;
    QPointer<OverlayRoute> route_;
    std::vector<std::unique_ptr<Row>> rows_;
    QPointF point_;
    ThemeObject* theme_ = nullptr;
    int highlighted_ = -1;
    int enterMs_ = 120, exitMs_ = 75;
    bool placing_ = false;
};

}  // namespace korvel
