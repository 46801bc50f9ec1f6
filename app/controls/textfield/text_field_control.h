// The text input fields: "TextField" (material, framed by the input decoration), "CupertinoTextField"
// (the iOS-style rounded box) and the adaptive field registered for "TextField" and "AdaptiveTextField",
// which draws the iOS-style field when `adaptive` is true on an Apple page platform and the material one
// otherwise. The logic is TextFieldBase's.
#pragma once

#include "controls/textfield/text_field_base.h"

namespace korvel {

class TextFieldControl : public TextFieldBase {
public:
    using TextFieldBase::TextFieldBase;

protected:
    bool cupertino() const override { return false; }
    std::string methodOwner() const override { return "TextField"; }
};

class CupertinoTextFieldControl : public TextFieldBase {
public:
    using TextFieldBase::TextFieldBase;
    static void registerRenderer();

protected:
    bool cupertino() const override { return true; }
    std::string methodOwner() const override { return "CupertinoTextField"; }
};

class AdaptiveTextFieldControl : public TextFieldBase {
public:
    using TextFieldBase::TextFieldBase;
    static void registerRenderer();

protected:
    bool cupertino() const override;
    std::string methodOwner() const override { return cupertino() ? "CupertinoTextField" : "TextField"; }
};

// Registers the text field renderers (one line in control_renderers.cpp).
void registerTextFieldControls();

}  // namespace korvel
