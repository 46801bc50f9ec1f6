#include "main_window.h"

#include "generated_plugin_registrant.h"

MainWindow::MainWindow() {
    setTitle(QStringLiteral("tolvane"));
    setResizeMode(QQuickView::SizeRootObjectToView);
    resize(1024, 720);
    setMinimumSize(QSize(200, 150));
    // Not shown here: the window manager plugin shows it when the app library asks.
    auto& registry = korvel::plugins::PluginRegistry::instance();
    registry.setWindow(this);
    RegisterGeneratedPlugins(registry);
}
