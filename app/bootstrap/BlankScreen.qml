// An empty Material page.
import QtQuick

Rectangle {
    color: "#FEF7FF"
}
