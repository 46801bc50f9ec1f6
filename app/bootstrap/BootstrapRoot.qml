// The root of the window's scene during start-up: the screen that the bootstrap's state selects, and the
// host item of the app widget.
import QtQuick

Item {
    id: root

    required property QtObject bootstrap

    Item {
        id: appHost
        objectName: "appHost"
        anchors.fill: parent
        visible: root.bootstrap.screen === "app"
    }

    // The screens load by file name, so that loading this scene does not load the modules of screens that
    // are not shown (the error screen's controls, the boot screen's shapes).
    Loader {
        id: screenLoader
        objectName: "screenLoader"
        anchors.fill: parent
        source: root.bootstrap.screen === "app" ? ""
              : root.bootstrap.screen === "error" ? "ErrorScreen.qml"
              : root.bootstrap.screen === "boot" ? "BootScreen.qml" : "BlankScreen.qml"
        onLoaded: {
            if (root.bootstrap.screen !== "error")
                return
            item.title = Qt.binding(() => root.bootstrap.errorTitle)
            item.text = Qt.binding(() => root.bootstrap.errorText)
            item.copyRequested.connect(text => root.bootstrap.copyToClipboard(text))
        }
    }
}
