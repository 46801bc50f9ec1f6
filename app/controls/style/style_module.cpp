/*
 * Adds the resource import path to an engine only if absent, so a repeated call changes nothing.
 */
#include "controls/style/style_module.h"

#include <QtQml/qqmlextensionplugin.h>

#include <QQmlEngine>

// Has to stay at global scope: inside the namespace its declarations would name a different,
// undefined symbol.
Q_IMPORT_QML_PLUGIN(Korvel_StylePlugin)

namespace korvel {

void registerStyleModule(QQmlEngine& engine) {
    const QString path = QStringLiteral("qrc:/qt/qml");
    if (!engine.importPathList().contains(path)) engine.addImportPath(path);
}

}  // namespace korvel
