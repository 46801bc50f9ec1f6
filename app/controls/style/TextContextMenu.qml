import QtQuick
import QtQuick.Templates as T

// The context menu of text fields: cut, copy, paste and select all. The field enables each entry (copy
// and cut are off for hidden password text) and acts on the chosen one.
Menu {
    id: control

    property bool canCut: false
    property bool canCopy: false
    property bool canPaste: false
    property bool canSelectAll: false

    signal cutChosen()
    signal copyChosen()
    signal pasteChosen()
    signal selectAllChosen()

    MenuItem { objectName: "cut"; theme: control.theme; text: qsTr("Cut"); enabled: control.canCut; onTriggered: control.cutChosen() }
    MenuItem { objectName: "copy"; theme: control.theme; text: qsTr("Copy"); enabled: control.canCopy; onTriggered: control.copyChosen() }
    MenuItem { objectName: "paste"; theme: control.theme; text: qsTr("Paste"); enabled: control.canPaste; onTriggered: control.pasteChosen() }
    MenuItem { objectName: "selectAll"; theme: control.theme; text: qsTr("Select all"); enabled: control.canSelectAll; onTriggered: control.selectAllChosen() }
}
