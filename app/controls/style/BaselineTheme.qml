import QtQuick

// The Material 3 baseline theme (seed #6750A4), light or dark: the default theme object of every
// component until the application's theme object takes its place. It defines the names that any
// theme object given to the components must have (see README.md).
QtObject {
    id: baseline
    property bool dark: false

    // Color roles
    property color primary
    property color onPrimary
    property color primaryContainer
    property color onPrimaryContainer
    property color secondary
    property color onSecondary
    property color secondaryContainer
    property color onSecondaryContainer
    property color tertiary
    property color onTertiary
    property color tertiaryContainer
    property color onTertiaryContainer
    property color error
    property color onError
    property color errorContainer
    property color onErrorContainer
    property color surface
    property color onSurface
    property color onSurfaceVariant
    property color outline
    property color outlineVariant
    property color shadow
    property color scrim
    property color inverseSurface
    property color onInverseSurface
    property color inversePrimary
    property color surfaceTint
    property color primaryFixed
    property color primaryFixedDim
    property color onPrimaryFixed
    property color onPrimaryFixedVariant
    property color secondaryFixed
    property color secondaryFixedDim
    property color onSecondaryFixed
    property color onSecondaryFixedVariant
    property color tertiaryFixed
    property color tertiaryFixedDim
    property color onTertiaryFixed
    property color onTertiaryFixedVariant
    property color surfaceBright
    property color surfaceDim
    property color surfaceContainer
    property color surfaceContainerLow
    property color surfaceContainerLowest
    property color surfaceContainerHigh
    property color surfaceContainerHighest

    // Color roles are set from these tables (QML cannot initialize a declared property whose name
    // starts with "on" and a capital, so none of the roles is initialized in its declaration).
    readonly property var lightScheme: ({
        primary: "#6750A4",
        onPrimary: "#FFFFFF",
        primaryContainer: "#EADDFF",
        onPrimaryContainer: "#21005D",
        secondary: "#625B71",
        onSecondary: "#FFFFFF",
        secondaryContainer: "#E8DEF8",
        onSecondaryContainer: "#1D192B",
        tertiary: "#7D5260",
        onTertiary: "#FFFFFF",
        tertiaryContainer: "#FFD8E4",
        onTertiaryContainer: "#31111D",
        error: "#B3261E",
        onError: "#FFFFFF",
        errorContainer: "#F9DEDC",
        onErrorContainer: "#410E0B",
        surface: "#FEF7FF",
        onSurface: "#1D1B20",
        onSurfaceVariant: "#49454F",
        outline: "#79747E",
        outlineVariant: "#CAC4D0",
        shadow: "#000000",
        scrim: "#000000",
        inverseSurface: "#322F35",
        onInverseSurface: "#F5EFF7",
        inversePrimary: "#D0BCFF",
        surfaceTint: "#6750A4",
        primaryFixed: "#EADDFF",
        primaryFixedDim: "#D0BCFF",
        onPrimaryFixed: "#21005D",
        onPrimaryFixedVariant: "#4F378B",
        secondaryFixed: "#E8DEF8",
        secondaryFixedDim: "#CCC2DC",
        onSecondaryFixed: "#1D192B",
        onSecondaryFixedVariant: "#4A4458",
        tertiaryFixed: "#FFD8E4",
        tertiaryFixedDim: "#EFB8C8",
        onTertiaryFixed: "#31111D",
        onTertiaryFixedVariant: "#633B48",
        surfaceBright: "#FEF7FF",
        surfaceDim: "#DED8E1",
        surfaceContainer: "#F3EDF7",
        surfaceContainerLow: "#F7F2FA",
        surfaceContainerLowest: "#FFFFFF",
        surfaceContainerHigh: "#ECE6F0",
        surfaceContainerHighest: "#E6E0E9"
    })
    readonly property var darkScheme: ({
        primary: "#D0BCFF",
        onPrimary: "#381E72",
        primaryContainer: "#4F378B",
        onPrimaryContainer: "#EADDFF",
        secondary: "#CCC2DC",
        onSecondary: "#332D41",
        secondaryContainer: "#4A4458",
        onSecondaryContainer: "#E8DEF8",
        tertiary: "#EFB8C8",
        onTertiary: "#492532",
        tertiaryContainer: "#633B48",
        onTertiaryContainer: "#FFD8E4",
        error: "#F2B8B5",
        onError: "#601410",
        errorContainer: "#8C1D18",
        onErrorContainer: "#F9DEDC",
        surface: "#141218",
        onSurface: "#E6E0E9",
        onSurfaceVariant: "#CAC4D0",
        outline: "#938F99",
        outlineVariant: "#49454F",
        shadow: "#000000",
        scrim: "#000000",
        inverseSurface: "#E6E0E9",
        onInverseSurface: "#322F35",
        inversePrimary: "#6750A4",
        surfaceTint: "#D0BCFF",
        primaryFixed: "#EADDFF",
        primaryFixedDim: "#D0BCFF",
        onPrimaryFixed: "#21005D",
        onPrimaryFixedVariant: "#4F378B",
        secondaryFixed: "#E8DEF8",
        secondaryFixedDim: "#CCC2DC",
        onSecondaryFixed: "#1D192B",
        onSecondaryFixedVariant: "#4A4458",
        tertiaryFixed: "#FFD8E4",
        tertiaryFixedDim: "#EFB8C8",
        onTertiaryFixed: "#31111D",
        onTertiaryFixedVariant: "#633B48",
        surfaceBright: "#3B383E",
        surfaceDim: "#141218",
        surfaceContainer: "#211F26",
        surfaceContainerLow: "#1D1B20",
        surfaceContainerLowest: "#0F0D13",
        surfaceContainerHigh: "#2B2930",
        surfaceContainerHighest: "#36343B"
    })

    function applyScheme() {
        const scheme = dark ? darkScheme : lightScheme;
        for (const role in scheme)
            baseline[role] = scheme[role];
    }
    onDarkChanged: applyScheme()
    Component.onCompleted: applyScheme()


    // Type scale
    property string fontFamily: "Roboto"
    property font displayLarge: Qt.font({ family: fontFamily, pixelSize: 57, weight: Font.Normal, letterSpacing: -0.25 })
    property font displayMedium: Qt.font({ family: fontFamily, pixelSize: 45, weight: Font.Normal, letterSpacing: 0 })
    property font displaySmall: Qt.font({ family: fontFamily, pixelSize: 36, weight: Font.Normal, letterSpacing: 0 })
    property font headlineLarge: Qt.font({ family: fontFamily, pixelSize: 32, weight: Font.Normal, letterSpacing: 0 })
    property font headlineMedium: Qt.font({ family: fontFamily, pixelSize: 28, weight: Font.Normal, letterSpacing: 0 })
    property font headlineSmall: Qt.font({ family: fontFamily, pixelSize: 24, weight: Font.Normal, letterSpacing: 0 })
    property font titleLarge: Qt.font({ family: fontFamily, pixelSize: 22, weight: Font.Normal, letterSpacing: 0 })
    property font titleMedium: Qt.font({ family: fontFamily, pixelSize: 16, weight: Font.Medium, letterSpacing: 0.15 })
    property font titleSmall: Qt.font({ family: fontFamily, pixelSize: 14, weight: Font.Medium, letterSpacing: 0.1 })
    property font labelLarge: Qt.font({ family: fontFamily, pixelSize: 14, weight: Font.Medium, letterSpacing: 0.1 })
    property font labelMedium: Qt.font({ family: fontFamily, pixelSize: 12, weight: Font.Medium, letterSpacing: 0.5 })
    property font labelSmall: Qt.font({ family: fontFamily, pixelSize: 11, weight: Font.Medium, letterSpacing: 0.5 })
    property font bodyLarge: Qt.font({ family: fontFamily, pixelSize: 16, weight: Font.Normal, letterSpacing: 0.5 })
    property font bodyMedium: Qt.font({ family: fontFamily, pixelSize: 14, weight: Font.Normal, letterSpacing: 0.25 })
    property font bodySmall: Qt.font({ family: fontFamily, pixelSize: 12, weight: Font.Normal, letterSpacing: 0.4 })

    // Shape scale: corner radii in dp (none is 0, full is half the height)
    readonly property real shapeExtraSmall: 4
    readonly property real shapeSmall: 8
    readonly property real shapeMedium: 12
    readonly property real shapeLarge: 16
    readonly property real shapeExtraLarge: 28

    // Elevation levels 0 to 5 in dp
    readonly property var elevationLevels: [0, 1, 3, 6, 8, 12]

    // State layers and disabled opacities
    readonly property real hoverOpacity: 0.08
    readonly property real focusOpacity: 0.1
    readonly property real pressedOpacity: 0.1
    readonly property real draggedOpacity: 0.16
    readonly property real disabledContentOpacity: 0.38
    readonly property real disabledContainerOpacity: 0.12
}
