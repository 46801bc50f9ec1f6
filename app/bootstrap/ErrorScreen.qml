// A failure shown in place of the app: the title, a "Copy" text button, and the error text, scrollable and
// selectable. Copying shows the "Copied to clipboard" snack bar for 4 seconds.
import QtQuick
import QtQuick.Templates as T

Rectangle {
    id: screen

    property string title
    property string text
    signal copyRequested(string text)

    color: "#FEF7FF" // surface
    Behavior on color { ColorAnimation { duration: 200 } }

    Item {
        anchors.fill: parent
        anchors.margins: 8

        Item {
            id: header
            width: parent.width
            height: Math.max(titleText.implicitHeight, copyButton.height)

            Text {
                id: titleText
                objectName: "errorTitle"
                anchors.left: parent.left
                anchors.right: copyButton.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: screen.title
                color: "#1D1B20" // on surface
                elide: Text.ElideRight
                font.pixelSize: 16 // title medium
                font.weight: Font.Medium
                font.letterSpacing: 0.15
            }

            T.Button {
                id: copyButton
                objectName: "copyButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
                implicitHeight: 40
                leftPadding: 12
                rightPadding: 16
                hoverEnabled: true
                text: "Copy"
                Accessible.name: text
                onClicked: {
                    screen.copyRequested(screen.text)
                    snackBar.show("Copied to clipboard")
                }

                background: Rectangle {
                    radius: 20
                    color: "#6750A4" // primary, as a state layer
                    opacity: copyButton.pressed ? 0.10 : (copyButton.hovered || copyButton.visualFocus) ? 0.08 : 0
                }

                contentItem: Row {
                    spacing: 8
                    CopyIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 16
                        color: "#6750A4"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: copyButton.text
                        color: "#6750A4" // primary
                        font.pixelSize: 14 // label large
                        font.weight: Font.Medium
                        font.letterSpacing: 0.1
                    }
                }
            }
        }

        Flickable {
            id: scroller
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            contentWidth: width
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            TextEdit {
                id: body
                objectName: "errorText"
                width: scroller.width
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                text: screen.text
                color: "#1D1B20"
                selectionColor: "#D0BCFF"
                selectedTextColor: "#1D1B20"
                font.pixelSize: 12 // body small
                font.letterSpacing: 0.4
            }
        }
    }

    SnackBar {
        id: snackBar
        objectName: "snackBar"
    }
}
