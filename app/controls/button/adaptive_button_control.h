// The renderer of "Button", "FilledButton", "FilledTonalButton", "OutlinedButton", "TextButton" and
// "AdaptiveButton". With `adaptive` true on an iOS or macOS page platform it shows the iOS-style form: a
// dialog action when the button's parent is an alert dialog ("AlertDialog", "CupertinoAlertDialog"),
// otherwise CupertinoButtonControl. Everywhere else it is the material ButtonControl.
#pragma once

#include "controls/button/delegating_control.h"

namespace korvel {

class AdaptiveButtonControl : public DelegatingControl {
public:
    explicit AdaptiveButtonControl(ControlWidget& host);
    void update() override;
    static void registerRenderer();
};

// Whether a control renders in the iOS style: `adaptive` (its own or inherited) on an iOS or macOS page.
bool usesCupertinoForm(const Control& control, const QString& pagePlatform);

}  // namespace korvel
