import QtQuick

// Material 3 navigation rail destination: an 80 dp wide item with a 56 x 32 dp indicator pill.
NavigationBarItem {
    indicatorWidth: 56
    implicitWidth: 80
    implicitHeight: showLabel ? 56 : 40
    topPadding: showLabel ? 0 : 4
}
