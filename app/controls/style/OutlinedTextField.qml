import QtQuick

// Material 3 outlined text field.
TextField {
    outlined: true
}
