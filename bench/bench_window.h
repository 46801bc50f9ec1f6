// Shared pieces of the window benchmarks: the application set up so that frames are built on the GUI
// thread and never wait for the display's refresh (the time measured is the work), and one frame rendered
// and waited for.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTimer>
#include <ctime>

#include "controls/control_renderers.h"

namespace korvel::bench {

// CPU time of the calling thread (the GUI thread in the window benchmarks), in milliseconds. Rendering
// threads of the driver are not counted.
inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The benchmark's application, made on the first call; every control renderer is registered.
inline QGuiApplication* app(const char* name) {
    static int argc = 1;
    static QByteArray arg0(name);
    static char* argv[] = {arg0.data(), nullptr};
    static QGuiApplication* a = [] {
        qputenv("QSG_RENDER_LOOP", "basic");
        QSurfaceFormat format = QSurfaceFormat::defaultFormat();
        format.setSwapInterval(0);
        QSurfaceFormat::setDefaultFormat(format);
        auto* g = new QGuiApplication(argc, argv);
        registerControlRenderers();
        return g;
    }();
    return a;
}

// Renders one frame of the window and waits until it is on screen (at most timeoutMs). Gives the time from
// the end of the polish pass (Qt polishes, and so lays out, before afterAnimating) through sync and render
// to the swap, in seconds; 0 when no frame came. A span that must hold the layout pass times the call
// itself.
inline double frame(QQuickWindow& window, int timeoutMs = 2000) {
    QEventLoop loop;
    QElapsedTimer work;
    double seconds = 0;
    auto started = QObject::connect(&window, &QQuickWindow::afterAnimating, &loop, [&] { work.start(); });
    auto swapped = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        seconds = work.isValid() ? double(work.nsecsElapsed()) / 1e9 : 0;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    window.update();
    loop.exec();
    QObject::disconnect(started);
    QObject::disconnect(swapped);
    return seconds;
}

}  // namespace korvel::bench
