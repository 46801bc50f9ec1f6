"""Icons, avatars, progress indicators, rotated boxes and a selection area."""

from ..pictures import b64, sunset

TITLE = "Icons, avatars, progress and selection"

# Material icon codes: (set 1 << 16) | the name's index in the icon list.
FAVORITE = 68258
FAVORITE_OUTLINED = 68267
HOME = 69217
STAR = 72875
SETTINGS = 72245


def _row(ids, controls, spacing=16):
    return {"_c": "Row", "_i": ids.next(), "spacing": spacing, "wrap": True, "run_spacing": 12, "controls": controls}


def controls(ids):
    icons = [
        {"_c": "Icon", "_i": ids.next(), "icon": HOME},
        {"_c": "Icon", "_i": ids.next(), "icon": FAVORITE, "color": "error", "size": 32},
        {"_c": "Icon", "_i": ids.next(), "icon": FAVORITE, "fill": 0, "size": 32},
        {"_c": "Icon", "_i": ids.next(), "icon": FAVORITE_OUTLINED, "size": 32, "color": "primary"},
        {"_c": "Icon", "_i": ids.next(), "icon": STAR, "size": 40, "color": "tertiary",
         "shadows": [{"color": "#80000000", "offset": [2, 3], "blur_radius": 4}]},
        {"_c": "Icon", "_i": ids.next(), "icon": SETTINGS, "size": 40, "weight": 700},
        {"_c": "Icon", "_i": ids.next(), "icon": HOME, "size": 24, "badge": "3"},
    ]
    avatars = [
        {"_c": "CircleAvatar", "_i": ids.next(), "content": "AB"},
        {"_c": "CircleAvatar", "_i": ids.next(), "content": "KV", "bgcolor": "tertiary", "color": "onTertiary",
         "radius": 28},
        {"_c": "CircleAvatar", "_i": ids.next(), "background_image_src": b64(sunset()), "radius": 28},
        {"_c": "CircleAvatar", "_i": ids.next(), "content": {"_c": "Icon", "_i": ids.next(), "icon": HOME}},
        {"_c": "CircleAvatar", "_i": ids.next(), "content": "X", "foreground_image_src": "http://127.0.0.1:9/a.png",
         "on_image_error": True},
    ]
    progress = [
        {"_c": "ProgressBar", "_i": ids.next(), "value": 0.3, "width": 220},
        {"_c": "ProgressBar", "_i": ids.next(), "value": 0.6, "width": 220, "year_2023": False},
        {"_c": "ProgressBar", "_i": ids.next(), "width": 220},
        {"_c": "ProgressBar", "_i": ids.next(), "width": 220, "year_2023": False, "bar_height": 8},
    ]
    rings = [
        {"_c": "ProgressRing", "_i": ids.next(), "value": 0.25},
        {"_c": "ProgressRing", "_i": ids.next(), "value": 0.7, "year2023": False},
        {"_c": "ProgressRing", "_i": ids.next()},
        {"_c": "ProgressRing", "_i": ids.next(), "year2023": False, "stroke_width": 6},
        {"_c": "ProgressRing", "_i": ids.next(), "value": 0.5, "stroke_cap": "round", "color": "tertiary",
         "bgcolor": "surfaceContainerHighest", "stroke_width": 8},
    ]
    rotated = [
        {"_c": "RotatedBox", "_i": ids.next(), "quarter_turns": turns,
         "content": {"_c": "Container", "_i": ids.next(), "bgcolor": "secondaryContainer", "padding": 6,
                     "content": {"_c": "Text", "_i": ids.next(), "value": "turn %d" % turns}}}
        for turns in range(4)
    ]
    selection = {
        "_c": "SelectionArea",
        "_i": ids.next(),
        "on_change": True,
        "content": {
            "_c": "Column",
            "_i": ids.next(),
            "controls": [
                {"_c": "Text", "_i": ids.next(), "value": "Drag across these two lines to select them;"},
                {"_c": "Text", "_i": ids.next(), "value": "Ctrl+C copies, Ctrl+A selects all."},
            ],
        },
    }
    return [
        _row(ids, icons),
        _row(ids, avatars),
        {"_c": "Column", "_i": ids.next(), "spacing": 12, "controls": progress},
        _row(ids, rings),
        _row(ids, rotated),
        selection,
    ]
