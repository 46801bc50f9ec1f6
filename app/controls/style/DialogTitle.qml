import QtQuick

// The text title of a dialog: the headline-small style in the on-surface color (centred under an
// icon), or with `cupertino` the iOS alert title (17 px semibold, centred).
Text {
    id: control

    required property QtObject theme
    property bool cupertino: false
    property bool centered: false
    readonly property font defaultFont: cupertino ? Qt.font({ family: theme.fontFamily, pixelSize: 17, weight: Font.DemiBold })
                                                  : theme.headlineSmall

    font: defaultFont
    color: cupertino ? (theme.dark ? "#FFFFFF" : "#000000") : theme.onSurface
    wrapMode: Text.Wrap
    horizontalAlignment: centered ? Text.AlignHCenter : Text.AlignLeft
}
