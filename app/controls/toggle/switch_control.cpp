#include "controls/toggle/switch_control.h"

#include "controls/toggle/switch_face.h"
#include "rendering/korvel_core_extension.h"
#include "rendering/render_context.h"
#include "values/icon_data.h"
#include "values/image_source.h"
#include "values/theme.h"
#include "values/theme_object.h"

namespace korvel {

namespace {

// A missing source gives an empty URL, which replaces an image set by an earlier update.
QUrl imageUrl(const std::optional<ImageSource>& source) {
    if (!source) return {};
    switch (source->kind) {
        case ImageSource::Kind::File: return QUrl::fromLocalFile(source->path);
        case ImageSource::Kind::Url: return source->url;
        case ImageSource::Kind::Bytes:
            // The data URL names no media type, so the image format has to be told from the bytes
            // themselves. Base64 turns each 3 bytes into 4 characters.
            return QUrl(QStringLiteral("data:;base64,") + QString::fromLatin1(source->bytes.toBase64()));
    }
    return {};
}

}  // namespace

SwitchControl::SwitchControl(ControlWidget& host, ToggleLook look) : ToggleControl(host, look) {}

// The theme handler captures this but is tied to the face, so it is cut here and not left to end
// with the face.
SwitchControl::~SwitchControl() { QObject::disconnect(faceThemeConnection_); }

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

// The view has already changed its own state by now, so that state is what gets sent.
void SwitchControl::viewChanged() { send(view_.get("checked").toBool()); }

// The new state is the opposite of the control's value, not of the view's. The view is set first,
// so it agrees with the value when "change" goes out.
void SwitchControl::userToggle() {
    const bool on = !props().flag("value");
    view_.set("checked", on);
    send(on);
}

// Live states come from the view, so these colors can run ahead of the control's value between a
// flip and the next update.
WidgetStates SwitchControl::states() const {
    WidgetStates s;
    s.set(WidgetState::Selected, view_.get("checked").toBool());
    s.set(WidgetState::Hovered, view_.get("hovered").toBool());
    s.set(WidgetState::Focused, view_.get("visualFocus").toBool());
    s.set(WidgetState::Pressed, view_.get("pressed").toBool());
    s.set(WidgetState::Disabled, !enabled());
    return s;
}

// The face has no view to ask, so the on state comes from the control; hover, focus and press are
// left out.
WidgetStates SwitchControl::restingStates(const Props& p) const {
    WidgetStates s;
    s.set(WidgetState::Selected, p.flag("value"));
    s.set(WidgetState::Disabled, !enabled());
    return s;
}

SwitchControl::StateColors SwitchControl::stateColors(const Props& p, const WidgetStates& s) const {
    const ComponentTheme& switchTheme = p.theme().component(Component::Switch);
    // The control's state value, else the switch theme's, resolved for the state.
    const auto resolve = [&](const char* key) -> std::optional<QColor> {
        // A control value with no entry for this state falls through to the theme: if thumb_color
        // has only a selected entry and the switch is off, the switch theme's thumb_color is used.
        if (const auto v = p.stateColor(key))
            if (auto c = v->resolve(s)) return c;
        if (const auto* t = switchTheme.get<WidgetStateValue<QColor>>(key)) return t->resolve(s);
        return std::nullopt;
    };
    StateColors c;
    c.thumb = resolve("thumb_color");
    c.track = resolve("track_color");
    c.outline = resolve("track_outline_color");
    c.overlay = resolve("overlay_color");
    // The width is taken from the control alone, with no fallback to the switch theme.
    if (const auto w = parseWidgetStateDouble(p.raw("track_outline_width"))) c.outlineWidth = w->resolve(s);
    return c;
}

// Runs at the end of apply() and on each state signal of the view. The colors are resolved anew
// for the states of that moment, so nothing is cached between calls.
void SwitchControl::applyStateColors() {
    const Props p = props();
    const StateColors colors = stateColors(p, states());
    view_.override("trackOutlineColor", colors.outline);
    view_.override("trackOutlineWidth", colors.outlineWidth);
    if (cupertino()) {
        // Only the thumb color's default entry counts for the iOS-style switch.
        std::optional<QColor> thumb;
        if (const auto v = p.stateColor("thumb_color")) thumb = v->resolve({});
        view_.override("activeThumbColor", thumb);
        view_.override("inactiveThumbColor", p.color("inactive_thumb_color"));
        return;
    }
    view_.override("thumbColor", colors.thumb);
    view_.override("trackColor", colors.track);
    view_.override("overlayColor", colors.overlay);
}

bool SwitchControl::restingFaceFits(const Props& p) const {
    // The face draws the material switch with no label, thumb icon, padding of its own or focus to take.
    return standInAllowed() && !p.has("label") && !p.has("thumb_icon") && !p.has("padding") && !p.flag("autofocus");
}

SwitchFace::Look SwitchControl::restingLook(const Props& p) const {
    // Switch.qml's colors for the resting state (not hovered, focused or pressed), then the control's.
    ThemeObject* to = themeObject();
    // Roles are looked up by name at run time: a name the theme object lacks gives an invalid
    // color and no error.
    const auto theme = [&](const char* role) { return to->property(role).value<QColor>(); };
    const bool on = p.flag("value");
    SwitchFace::Look look;
    look.checked = on;
    // The plain colors of the control count only while it is enabled. When disabled, just the
    // state colors applied further down can replace the theme's.
    if (enabled()) {
        look.thumb = on ? p.color("active_color").value_or(theme("onPrimary"))
                        : p.color("inactive_thumb_color").value_or(theme("outline"));
        look.track = on ? p.color("active_track_color").value_or(theme("primary"))
                        : p.color("inactive_track_color").value_or(theme("surfaceContainerHighest"));
        look.outline = theme("outline");
    } else {
        look.thumb = on ? theme("surface") : theme("disabledContentColor");
        look.track = on ? theme("disabledContainerColor") : theme("disabledTrackColor");
        look.outline = theme("disabledContainerColor");
    }
    // Only the off state has an outline by default; a track_outline_width for the state can still
    // give one to a switch that is on.
    look.outlineWidth = on ? 0 : 2;
    // State colors come last and so win: a switch that is on, with active_color red and a selected
    // thumb_color of blue, gets a blue thumb.
    const StateColors colors = stateColors(p, restingStates(p));
    look.thumb = colors.thumb.value_or(look.thumb);
    look.track = colors.track.value_or(look.track);
    look.outline = colors.outline.value_or(look.outline);
    look.outlineWidth = colors.outlineWidth.value_or(look.outlineWidth);
    return look;
}

// Used only for the material look at rest. apply() returns straight after it, so the view settings
// there are not reached while a face is shown.
void SwitchControl::applyFace() {
    const Props p = props();
    if (!face_) {
        face_ = new SwitchFace();
        useStandIn(face_);
    }
    // The theme object's colors change in place through a theme animation: the face follows them, as the
    // view's bindings would.
    if (faceTheme_ != themeObject()) {
        // Cut before the theme object is replaced, so the former one no longer recolors the face.
        QObject::disconnect(faceThemeConnection_);
        faceTheme_ = themeObject();
        faceThemeConnection_ = QObject::connect(faceTheme_, &ThemeObject::colorsChanged, face_, [this] {
            // apply() sets face_ to null when the view takes over, so it is tested before use.
            if (face_) face_->setLook(restingLook(props()));
        });
    }
    face_->setLook(restingLook(p));
    face_->setPointer(enabled());
    face_->setTabFocus(enabled());
    applyLabel("label_text_style", false);
    finishApply();
}

void SwitchControl::apply() {
    const Props p = props();
    const bool ios = cupertino();
    // A new value for a face on screen: the view takes over from the face's state, so the thumb slides.
    std::optional<bool> slideFrom;
    // Only a face in a window slides; one not yet on screen simply takes its new look. For a face
    // that is off and a new value of true, slideFrom holds false, which is not the same as holding
    // nothing.
    if (face_ && face_->window() && face_->look().checked != p.flag("value")) {
        slideFrom = face_->look().checked;
        leaveStandIn();
    }
    if (!ios && restingFaceFits(p)) return applyFace();
    face_ = nullptr;
    // Made in its state (a later change slides the thumb); from the face's state when it slides from there.
    const QVariantMap initial{{QStringLiteral("checked"), slideFrom.value_or(p.flag("value"))}};
    // The handlers belong to the view, so they are connected only when ensureView() returns true,
    // not on each apply().
    if (ensureView(ios ? QStringLiteral("CupertinoSwitch") : QStringLiteral("Switch"), initial)) {
        // "checked" is among these so that the colors follow a flip at once, without waiting for
        // the new value to come back as an update.
        for (const char* state : {"hovered", "pressed", "visualFocus", "checked"})
            view_.onChanged<bool>(state, [this](bool) { applyStateColors(); });
        if (ios)
            view_.on<QString>("imageError", [this](const QString& error) {
                control().triggerEvent("image_error", error.toStdString());
            });
    }
    // In a slide this is the step that moves the thumb: the view was made with false, and true is
    // set here.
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
        // The colors for on and off are both handed over, so a flip in the view needs no new ones
        // from here.
        view_.override("checkedThumbColor", p.color("active_color"));
        view_.override("checkedTrackColor", p.color("active_track_color"));
        view_.override("uncheckedThumbColor", p.color("inactive_thumb_color"));
        view_.override("uncheckedTrackColor", p.color("inactive_track_color"));
        // The view takes a single padding, read from the left inset: insets of 8, 4, 8, 4 give 8.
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
    // An empty glyph clears an icon from an earlier update; its font family can stay, as nothing
    // is drawn with it.
    view_.set("thumbGlyph", icon ? icon->text() : QString());
    if (icon) view_.set("thumbGlyphFamily", icon->fontFamily());
    finishApply();
    // The state signals fire only on a change, so a view just made, or one with new color
    // properties, needs this call to get its state colors.
    applyStateColors();
}

}  // namespace korvel
