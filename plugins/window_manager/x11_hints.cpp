/*
 * Writes window properties and sends window manager messages over Qt's own xcb connection. Each
 * public setter first fetches the connection and returns false when there is none, as on Wayland.
 * True means that the request was sent, not that the window manager honours it. Requests are
 * flushed at once, because xcb buffers them and they could otherwise wait for unrelated traffic.
 */
#include "x11_hints.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <cmath>
#include <cstring>

namespace korvel::plugins::x11 {

namespace {

// Null before the application object exists and on platforms other than X11.
xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Waits for a round trip to the server and creates the atom if it does not exist yet. The reply is
// allocated by xcb and has to be freed here.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t a = reply->atom;
    std::free(reply);
    return a;
}

xcb_window_t rootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// Motif bits.
constexpr std::uint32_t kFlagFunctions = 1, kFlagDecorations = 2;
// Bit 1 of the Motif functions means "all" and turns the other bits into exclusions, so it is left
// out and the allowed functions are listed one by one.
constexpr std::uint32_t kFuncResize = 2, kFuncMove = 4, kFuncMinimize = 8, kFuncMaximize = 16, kFuncClose = 32;
constexpr std::uint32_t kDecorBorder = 2, kDecorResizeH = 4, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimize = 32,
                        kDecorMaximize = 64;

// WM_NORMAL_HINTS: 18 32-bit fields; the aspect flag and the min and max aspect fields.
constexpr std::uint32_t kPAspect = 1 << 7;
// Each aspect value takes two fields, numerator then denominator: 11 and 12 for the minimum, 13
// and 14 for the maximum.
constexpr int kSizeHintsFields = 18, kMinAspect = 11, kMaxAspect = 13;

}  // namespace

bool available() { return connection() != nullptr; }

// Builds the whole property from the struct, so the caller has to pass all settings, not just the
// changed one. Closing stays allowed in every combination.
bool setMotifHints(QWindow& window, const MotifHints& h) {
    xcb_connection_t* c = connection();
    if (!c) return false;
    std::uint32_t functions = kFuncClose;
    if (h.movable) functions |= kFuncMove;
    if (h.resizable) functions |= kFuncResize;
    if (h.minimizable) functions |= kFuncMinimize;
    // Maximising changes the size, so a window that is not resizable loses it too. With everything
    // else on, the functions are then 32 + 4 + 8 = 44.
    if (h.maximizable && h.resizable) functions |= kFuncMaximize;
    std::uint32_t decorations = 0;
    switch (h.decorations) {
        case Decorations::None: break;
        case Decorations::Border: decorations = kDecorBorder | kDecorResizeH; break;
        case Decorations::TitleWithoutButtons: decorations = kDecorBorder | kDecorResizeH | kDecorTitle; break;
        case Decorations::All:
            decorations = kDecorBorder | kDecorResizeH | kDecorTitle | kDecorMenu;
            if (h.minimizable) decorations |= kDecorMinimize;
            if (h.maximizable && h.resizable) decorations |= kDecorMaximize;
            break;
    }
    // The first field says which of the others count: 1 | 2 = 3 marks functions and decorations as
    // valid.
    const std::uint32_t data[5] = {kFlagFunctions | kFlagDecorations, functions, decorations, 0, 0};
    const xcb_atom_t motif = atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), motif, motif, 32, 5, data);
    xcb_flush(c);
    return true;
}

// Asks the window manager to change the state by a message, since it owns this property while the
// window is mapped.
bool setNetWmState(QWindow& window, const char* name, bool on) {
    xcb_connection_t* c = connection();
    if (!c) return false;
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window.winId());
    event.type = atom(c, "_NET_WM_STATE");
    event.data.data32[0] = on ? 1 : 0;  // _NET_WM_STATE_ADD / _REMOVE
    event.data.data32[1] = atom(c, name);
    event.data.data32[3] = 1;  // from a normal application
    // The message goes to the root window with the masks that a window manager selects there.
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
    return true;
}

// Reads the size hints, changes the aspect fields and writes all of them back, so the minimum and
// maximum sizes that Qt stored there survive.
bool setAspectRatio(QWindow& window, double ratio) {
    xcb_connection_t* c = connection();
    if (!c) return false;
    const xcb_window_t id = xcb_window_t(window.winId());
    std::uint32_t hints[kSizeHintsFields] = {};
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, kSizeHintsFields), nullptr);
    if (reply) {
        // The property may be absent or shorter than 18 fields; whatever is not copied stays zero.
        const int n = std::min(xcb_get_property_value_length(reply) / 4, kSizeHintsFields);
        std::memcpy(hints, xcb_get_property_value(reply), std::size_t(n) * 4);
        std::free(reply);
    }
    if (ratio > 0 && std::isfinite(ratio)) {
        constexpr std::uint32_t kDenominator = 10000;
        // The ratio becomes a fraction over 10000: 1.5 gives 15000/10000. Equal minimum and
        // maximum pin the window to that one ratio.
        const auto numerator = std::uint32_t(std::lround(ratio * kDenominator));
        hints[0] |= kPAspect;
        hints[kMinAspect] = hints[kMaxAspect] = numerator;
        hints[kMinAspect + 1] = hints[kMaxAspect + 1] = kDenominator;
    } else {
        // Clearing the flag is enough, as the aspect fields are ignored without it. Zero, negative
        // and non-finite ratios end up here.
        hints[0] &= ~kPAspect;
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        kSizeHintsFields, hints);
    xcb_flush(c);
    return true;
}

bool setThemeVariant(QWindow& window, bool dark) {
    xcb_connection_t* c = connection();
    if (!c) return false;
    const char* variant = dark ? "dark" : "light";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), atom(c, "_GTK_THEME_VARIANT"),
                        atom(c, "UTF8_STRING"), 8, std::uint32_t(std::strlen(variant)), variant);
    xcb_flush(c);
    return true;
}

// Takes no window: it moves the input focus away from whichever window holds it.
bool dropFocus() {
    xcb_connection_t* c = connection();
    if (!c) return false;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
    xcb_flush(c);
    return true;
}

}  // namespace korvel::plugins::x11
