/*
 * Flattens the reported records into string-keyed maps, with each set of insets nested as a map of
 * its own and the append order kept as the key order.
 */
#include "protocol/page_media.h"

namespace korvel {

Map PaddingData::toMap() const {
    Map m;
    m.reserve(4);
    m.append("top", top);
    m.append("right", right);
    m.append("bottom", bottom);
    m.append("left", left);
    return m;
}

Map PageMediaData::toMap() const {
    Map m;
    // The count matches the appends below, so raise it along with a new key. Unlike set, append
    // does not look for an existing key first, so each key belongs here once.
    m.reserve(6);
    m.append("padding", padding.toMap());
    m.append("view_padding", viewPadding.toMap());
    m.append("view_insets", viewInsets.toMap());
    m.append("device_pixel_ratio", devicePixelRatio);
    // Anything but landscape goes out as "portrait".
    m.append("orientation", orientation == PageOrientation::landscape ? "landscape" : "portrait");
    m.append("always_use_24_hour_format", alwaysUse24HourFormat);
    return m;
}

Map WindowState::toMap() const {
    Map m;
    m.reserve(11);
    m.append("maximized", maximized);
    m.append("minimized", minimized);
    m.append("full_screen", fullScreen);
    m.append("always_on_top", alwaysOnTop);
    m.append("focused", focused);
    m.append("visible", visible);
    m.append("width", width);
    m.append("height", height);
    m.append("top", top);
    m.append("left", left);
    m.append("opacity", opacity);
    return m;
}

}  // namespace korvel
