#include "controls/toggle/switch_control.h"

#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"
#include "values/icon_data.h"
#include "values/image_source.h"
#include "values/theme.h"

namespace korvel {

namespace {

QUrl imageUrl(const std::optional<ImageSource>& source) {
    if (!source) return {};
    switch (source->kind) {
        case ImageSource::Kind::File: return QUrl::fromLocalFile(source->path);
        case ImageSource::Kind::Url: return source->url;
        case ImageSource::Kind::Bytes:
            return QUrl(QStringLiteral("data:;base64,") + QString::fromLatin1(source->bytes.toBase64()));
    }
    return {};
}

}  // namespace

SwitchControl::SwitchControl(ControlWidget& host, ToggleLook look) : ToggleControl(host, look) {}

void SwitchControl::registerRenderer() {
    KorvelCoreExtension::registerRenderer("AdaptiveSwitchControl", [](ControlWidget& host) {
        return std::make_unique<SwitchControl>(host, ToggleLook::Adaptive);
    });
    KorvelCoreExtension::registerRenderer("CupertinoSwitchControl", [](ControlWidget& host) {
        return std::make_unique<SwitchControl>(host, ToggleLook::Cupertino);
    });
}

void SwitchControl::send(bool on) {
    // The iOS-style switch sends "change" without data: the new value is already in `value`.
    commit("value", on, "change", cupertino() ? Value() : Value(on), Notify::Yes);
}

void SwitchControl::viewChanged() { send(view_.get("checked").toBool()); }

void SwitchControl::userToggle() {
    const bool on = !props().flag("value");
    view_.set("checked", on);
    send(on);
}

WidgetStates SwitchControl::states() const {
    WidgetStates s;
    s.set(WidgetState::Selected, view_.get("checked").toBool());
    s.set(WidgetState::Hovered, view_.get("hovered").toBool());
    s.set(WidgetState::Focused, view_.get("visualFocus").toBool());
    s.set(WidgetState::Pressed, view_.get("pressed").toBool());
    s.set(WidgetState::Disabled, !enabled());
    return s;
}

void SwitchControl::applyStateColors() {
    const Props p = props();
    const ComponentTheme& switchTheme = p.theme().component(Component::Switch);
    const WidgetStates s = states();
    // The control's state value, else the switch theme's, resolved for the current state.
    const auto resolve = [&](const char* key) -> std::optional<QColor> {
        if (const auto v = p.stateColor(key))
            if (auto c = v->resolve(s)) return c;
        if (const auto* t = switchTheme.get<WidgetStateValue<QColor>>(key)) return t->resolve(s);
        return std::nullopt;
    };
    std::optional<double> outlineWidth;
    if (const auto w = parseWidgetStateDouble(p.raw("track_outline_width"))) outlineWidth = w->resolve(s);
    view_.override("trackOutlineColor", resolve("track_outline_color"));
    view_.override("trackOutlineWidth", outlineWidth);
    if (cupertino()) {
        // Only the thumb color's default entry counts for the iOS-style switch.
        std::optional<QColor> thumb;
        if (const auto v = p.stateColor("thumb_color")) thumb = v->resolve({});
        view_.override("activeThumbColor", thumb);
        view_.override("inactiveThumbColor", p.color("inactive_thumb_color"));
        return;
    }
    view_.override("thumbColor", resolve("thumb_color"));
    view_.override("trackColor", resolve("track_color"));
    view_.override("overlayColor", resolve("overlay_color"));
}

void SwitchControl::apply() {
    const Props p = props();
    const bool ios = cupertino();
    if (ensureView(ios ? QStringLiteral("CupertinoSwitch") : QStringLiteral("Switch"))) {
        for (const char* state : {"hovered", "pressed", "visualFocus", "checked"})
            view_.onChanged<bool>(state, [this](bool) { applyStateColors(); });
        if (ios)
            view_.on<QString>("imageError", [this](const QString& error) {
                control().triggerEvent("image_error", error.toStdString());
            });
    }
    view_.set("checked", p.flag("value"));
    applyLabel(ios ? "label_style" : "label_text_style", false);
    if (ios) {
        view_.override("activeTrackColor", p.color("active_track_color"));
        view_.override("inactiveTrackColor", p.color("inactive_track_color"));
        view_.override("labelColorOn", p.color("on_label_color"));
        view_.override("labelColorOff", p.color("off_label_color"));
        view_.set("activeThumbImage", imageUrl(parseImageSource(p.raw("active_thumb_image_src"), context().assets())));
        view_.set("inactiveThumbImage",
                  imageUrl(parseImageSource(p.raw("inactive_thumb_image_src"), context().assets())));
    } else {
        view_.override("checkedThumbColor", p.color("active_color"));
        view_.override("checkedTrackColor", p.color("active_track_color"));
        view_.override("uncheckedThumbColor", p.color("inactive_thumb_color"));
        view_.override("uncheckedTrackColor", p.color("inactive_track_color"));
        view_.override("padding",
                       p.insets("padding") ? std::optional<double>(p.insets("padding")->left()) : std::nullopt);
    }
    // The thumb icon for the on or off state (the other states are not tracked for icons).
    std::optional<IconData> icon;
    if (const auto icons = parseWidgetStateIcon(p.raw("thumb_icon"), context().iconResolvers())) {
        WidgetStates s;
        s.set(WidgetState::Selected, p.flag("value"));
        s.set(WidgetState::Disabled, !enabled());
        icon = icons->resolve(s);
    }
    view_.set("thumbGlyph", icon ? icon->text() : QString());
    if (icon) view_.set("thumbGlyphFamily", icon->fontFamily());
    finishApply();
    applyStateColors();
}

}  // namespace korvel
