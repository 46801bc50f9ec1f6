// The window manager plugin: the main window's state, geometry, limits, look and behaviour on QQuickWindow,
// with X11 hints through libxcb where Qt has no API (skip-taskbar, aspect ratio, the movable and
// minimisable bits, title-bar decorations, dark title bar) and the launcher-entry D-Bus signal for badge
// and progress. Sizes and positions are the frame's (outer) geometry, both read and set.
//
// Events, delivered by name: "focus", "blur", "maximize", "unmaximize", "minimize", "restore",
// "enter-full-screen", "leave-full-screen", "resize", "resized" (once resizing pauses), "move", "moved"
// (once moving pauses) and "close". With prevent-close on, a close request is refused and only reported.
//
// Operations the desktop cannot carry out (positions on Wayland, shadows on X11, ...) answer false instead
// of none; callers treat that as a no-op.
#pragma once

#include "plugin_registry.h"

namespace korvel::plugins {

void registerWindowManagerPlugin(PluginRegistrar registrar);

}  // namespace korvel::plugins
