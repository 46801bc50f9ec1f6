// The main window: a Qt Quick view (window, scene graph and QML engine) that stays hidden at launch; the
// app library shows it through the window manager plugin once it is ready.
#pragma once

#include <QQuickView>

class MainWindow : public QQuickView {
public:
    MainWindow();
};
