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

    Loader {
        id: screenLoader
        objectName: "screenLoader"
        anchors.fill: parent
        active: root.bootstrap.screen !== "app"
        sourceComponent: root.bootstrap.screen === "error" ? errorScreen
                       : root.bootstrap.screen === "boot" ? bootScreen : blankScreen
    }

    Component {
        id: errorScreen
        ErrorScreen {
            title: root.bootstrap.errorTitle
            text: root.bootstrap.errorText
            onCopyRequested: text => root.bootstrap.copyToClipboard(text)
        }
    }
    Component { id: bootScreen; BootScreen {} }
    Component { id: blankScreen; BlankScreen {} }
}
