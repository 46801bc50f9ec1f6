import QtQml
import QtQuick

// Hands LayerEffect the component an item's layer makes its effect from. An item's layer creates the
// effect in the context of the component's document, so the component must be declared in QML: one made
// in C++ from a URL has no such context. One of these is kept per engine, for the engine's lifetime.
QtObject {
    readonly property Component mask: Component {
        LayerMask {}
    }
}
