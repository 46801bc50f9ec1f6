// The open/close bookkeeping of the controls shown through the page's messenger (SnackBar, Banner).
//
// At each update, sync():
//   - `_dismissed` true: nothing is shown and nothing opens (until the Python side clears it);
//   - `open` true, `_open` not: `_open` is set and, just after the frame, the control's message replaces the
//     messenger's current one of its kind (which closes at once and reports its own dismissal);
//   - `open` false, `_open` true: just after the frame, this control's OWN entry goes (at once for a snack
//     bar, with the closing animation for a banner) and `_open` is cleared.
// When the entry goes, whatever the reason: `_dismissed` true reported, `_open` false, `open` false
// reported, "dismiss". "visible" is sent when the message appears.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "rendering/navigator/page_messenger.h"

namespace korvel {

class ControlWidget;

class MessengerOverlay {
public:
    MessengerOverlay(ControlWidget& host, PageMessenger::Kind kind);
    ~MessengerOverlay();
    MessengerOverlay(const MessengerOverlay&) = delete;
    MessengerOverlay& operator=(const MessengerOverlay&) = delete;

    std::function<QQuickItem*()> content;
    std::function<void(QSizeF area)> layout;
    // Throws the control's error text when a required part is missing (checked before opening).
    std::function<void()> check;
    // Time until the message hides itself (none: it stays), read when it opens.
    std::optional<int> durationMs;

    void sync();
    PageMessenger::Entry* entry() const { return entry_; }
    bool isShown() const { return entry_ && !entry_->closing(); }
    // Closes the shown message (the user's close button or action).
    void hide(bool animate = true);

private:
    void showNow();
    void attach(PageMessenger::Entry* entry);

    ControlWidget& host_;
    PageMessenger::Kind kind_;
    QPointer<PageMessenger::Entry> entry_;
    std::unique_ptr<QObject> guard_;
};

}  // namespace korvel
