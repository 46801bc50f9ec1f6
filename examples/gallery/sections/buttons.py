"""Buttons: the five material kinds with and without icons, styles with state maps, icon buttons (also as
toggles), floating action buttons in their forms and the iOS-style buttons."""

TITLE = "Buttons"

ADD = 65604  # Material "add"
FAVORITE = 68258  # "favorite"
SETTINGS = 72245  # "settings"


def _row(ids, controls, spacing=12):
    return {"_c": "Row", "_i": ids.next(), "spacing": spacing, "wrap": True, "run_spacing": 12,
            "controls": controls}


def controls(ids):
    kinds = ["Button", "FilledButton", "FilledTonalButton", "OutlinedButton", "TextButton"]
    return [
        _row(ids, [{"_c": k, "_i": ids.next(), "content": k, "on_click": True} for k in kinds]),
        _row(ids, [{"_c": k, "_i": ids.next(), "content": "With icon", "icon": ADD, "on_click": True}
                   for k in kinds]),
        _row(ids, [{"_c": k, "_i": ids.next(), "content": "Disabled", "disabled": True} for k in kinds]),
        _row(
            ids,
            [
                {"_c": "Button", "_i": ids.next(), "content": "Style: red when hovered", "bgcolor": "blue",
                 "color": "white", "style": {"bgcolor": {"hovered": "red"}}},
                {"_c": "FilledButton", "_i": ids.next(), "content": "Rounded 4, outlined",
                 "style": {"shape": {"_type": "roundedRectangle", "radius": 4},
                           "side": {"width": 2, "color": "amber"}, "padding": 20}},
                {"_c": "OutlinedButton", "_i": ids.next(), "content": "Bold label",
                 "style": {"text_style": {"weight": "bold", "size": 16}}},
                {"_c": "Button", "_i": ids.next(), "content": "Link", "url": "https://example.org", "icon": SETTINGS},
            ],
        ),
        _row(
            ids,
            [
                {"_c": "IconButton", "_i": ids.next(), "icon": FAVORITE, "on_click": True},
                {"_c": "FilledIconButton", "_i": ids.next(), "icon": FAVORITE},
                {"_c": "FilledTonalIconButton", "_i": ids.next(), "icon": FAVORITE},
                {"_c": "OutlinedIconButton", "_i": ids.next(), "icon": FAVORITE},
                {"_c": "IconButton", "_i": ids.next(), "icon": FAVORITE, "selected": True},
                {"_c": "FilledIconButton", "_i": ids.next(), "icon": FAVORITE, "selected": False},
                {"_c": "OutlinedIconButton", "_i": ids.next(), "icon": FAVORITE, "selected": True},
                {"_c": "IconButton", "_i": ids.next(), "icon": FAVORITE, "disabled": True},
            ],
        ),
        _row(
            ids,
            [
                {"_c": "FloatingActionButton", "_i": ids.next(), "icon": ADD},
                {"_c": "FloatingActionButton", "_i": ids.next(), "icon": ADD, "mini": True},
                {"_c": "FloatingActionButton", "_i": ids.next(), "icon": ADD, "content": "Extended"},
                {"_c": "FloatingActionButton", "_i": ids.next(), "content": "Go"},
                {"_c": "FloatingActionButton", "_i": ids.next(), "icon": ADD, "bgcolor": "tertiaryContainer",
                 "shape": {"_type": "circle"}},
            ],
        ),
        _row(
            ids,
            [
                {"_c": "CupertinoButton", "_i": ids.next(), "content": "Plain"},
                {"_c": "CupertinoFilledButton", "_i": ids.next(), "content": "Filled"},
                {"_c": "CupertinoTintedButton", "_i": ids.next(), "content": "Tinted"},
                {"_c": "CupertinoFilledButton", "_i": ids.next(), "content": "Disabled", "disabled": True},
                {"_c": "CupertinoButton", "_i": ids.next(), "content": "Small", "size": "small"},
            ],
        ),
    ]
