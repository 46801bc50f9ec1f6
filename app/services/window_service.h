// The service of the page's "window" control: applies the control's properties (and the page's "title") to
// the desktop window in update passes, each comparing every property with the value last applied, and
// reports the window's events as the state written back into the control plus the "event" event.
//
// Passes are queued: a change schedules one pass on the event loop, and changes that arrive before it runs
// share it (the pass reads the properties when it runs). A value the window cannot take (a negative size,
// an opacity outside 0..1, a maximum below the minimum, an unknown alignment) is logged and skipped; the
// rest of the pass goes on and the window keeps its last good state.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "protocol/brightness.h"
#include "services/desktop_window.h"
#include "services/korvel_service.h"
#include "values/geometry.h"

namespace korvel {

class WindowService final : public KorvelService {
public:
    explicit WindowService(ControlPtr control);
    ~WindowService() override;

    const char* serviceName() const override { return "WindowService"; }
    void init() override;
    void update() override;
    void dispose() override;

    // Runs the queued pass now, if one is waiting.
    void flush();
    // Runs one pass now (benchmarks and the queue).
    void runPass();
    bool listening() const { return listening_; }
    bool passQueued() const { return passQueued_; }

protected:
    void onMethod(const std::string& name, const Value& args, MethodReply reply) override;
    std::string unknownMethodText() const override { return "Unknown method Window."; }
    bool logsDetails() const override { return false; }

private:
    struct Applied {
        std::optional<std::string> title, bgcolor, badgeLabel, icon;
        std::optional<double> width, height, minWidth, minHeight, maxWidth, maxHeight, top, left, opacity, aspectRatio,
            progressBar;
        std::optional<Brightness> brightness;
        std::optional<Alignment> alignment;
        std::optional<bool> minimizable, maximizable, fullScreen, movable, resizable, alwaysOnTop, alwaysOnBottom,
            preventClose, minimized, maximized, shadow, visible, focused, frameless, titleBarHidden,
            titleBarButtonsHidden, skipTaskBar, ignoreMouseEvents;
    };

    void readInitialState();
    void takeState(const DesktopWindowState& state);
    void queuePass();
    void onWindowEvent(const std::string& name);
    void listenToPage();

    Applied applied_;
    bool initialized_ = false;
    bool listening_ = false;
    bool passQueued_ = false;
    std::uint64_t windowListener_ = 0;
    std::weak_ptr<Control> page_;
    ListenerId pageListener_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvel
