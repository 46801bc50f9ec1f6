#pragma once

class QQmlEngine;

namespace korvel {

// Makes the Korvel.Style QML module (the Material 3 and iOS-style components) importable by `engine`:
// links the statically built module in and adds its resource import path. Call once per engine.
void registerStyleModule(QQmlEngine& engine);

}  // namespace korvel
