"""Clips, blur, color filter, a badge that counts clicks and a card dragged by a gesture detector."""

TITLE = "Clips, blur and gestures"

_state = {"clicks": 0, "left": 20.0, "top": 20.0}
# What a stack's Python side sends so that its children may be placed by "left" and "top".
_POSITIONING = {"host_positioned": True}
_ids = {}


def _stripes(ids, width, height):
    colors = ["#e53935", "#fb8c00", "#fdd835", "#43a047", "#1e88e5", "#8e24aa"]
    return {
        "_c": "Row",
        "_i": ids.next(),
        "spacing": 0,
        "controls": [
            {"_c": "Container", "_i": ids.next(), "width": width / len(colors), "height": height, "bgcolor": c}
            for c in colors
        ],
    }


def controls(ids):
    _ids["badge"] = ids.next()
    _ids["detector"] = ids.next()
    _ids["button"] = ids.next()
    clipped = [
        {
            "_c": "Container",
            "_i": ids.next(),
            "width": 120,
            "height": 90,
            "border_radius": 28,
            "content": _stripes(ids, 120, 90),
        },
        {
            "_c": "Container",
            "_i": ids.next(),
            "width": 90,
            "height": 90,
            "shape": "circle",
            "clip_behavior": "antiAlias",
            "content": _stripes(ids, 90, 90),
        },
        {
            "_c": "Container",
            "_i": ids.next(),
            "width": 120,
            "height": 90,
            "border_radius": 16,
            "bgcolor": "#ffffff",
            "color_filter": {"color": "#1e88e5", "blend_mode": "modulate"},
            "content": _stripes(ids, 120, 90),
        },
        {
            "_c": "Container",
            "_i": _ids["badge"],
            "width": 120,
            "height": 48,
            "border_radius": 24,
            "bgcolor": "primaryContainer",
            "ink": True,
            "on_click": True,
            "alignment": {"x": 0, "y": 0},
            "badge": str(_state["clicks"]),
            "content": {"_c": "Text", "_i": ids.next(), "value": "Click me"},
        },
    ]
    blurred = {
        "_c": "Stack",
        "_i": ids.next(),
        "_internals": _POSITIONING,
        "width": 360,
        "height": 90,
        "controls": [
            _stripes(ids, 360, 90),
            {
                "_c": "Container",
                "_i": ids.next(),
                "left": 40,
                "top": 15,
                "width": 280,
                "height": 60,
                "blur": 8,
                "border_radius": 16,
                "bgcolor": "#40ffffff",
                "alignment": {"x": 0, "y": 0},
                "content": {"_c": "Text", "_i": ids.next(), "value": "Frosted glass over the stripes"},
            },
        ],
    }
    draggable = {
        "_c": "GestureDetector",
        "_i": _ids["detector"],
        "left": _state["left"],
        "top": _state["top"],
        "on_pan_update": True,
        "mouse_cursor": "move",
        "content": {
            "_c": "Card",
            "_i": ids.next(),
            "width": 200,
            "content": {
                "_c": "Container",
                "_i": ids.next(),
                "padding": 12,
                "content": {
                    "_c": "Column",
                    "_i": ids.next(),
                    "controls": [
                        {"_c": "Text", "_i": ids.next(), "value": "Drag me"},
                        {
                            "_c": "Container",
                            "_i": _ids["button"],
                            "padding": 8,
                            "border_radius": 8,
                            "bgcolor": "secondaryContainer",
                            "ink": True,
                            "on_click": True,
                            "content": {"_c": "Text", "_i": ids.next(), "value": "Click inside"},
                        },
                    ],
                },
            },
        },
    }
    area = {
        "_c": "Stack",
        "_i": ids.next(),
        "_internals": _POSITIONING,
        "height": 180,
        "controls": [
            {"_c": "Container", "_i": ids.next(), "bgcolor": "surfaceContainerHighest", "border_radius": 12},
            draggable,
        ],
    }
    return [
        {"_c": "Row", "_i": ids.next(), "spacing": 16, "controls": clipped},
        blurred,
        area,
    ]


def _count(gallery):
    _state["clicks"] += 1
    gallery.backend.patch(_ids["badge"], [[0], [0, 0, "badge", str(_state["clicks"])]])


def on_event(gallery, body):
    target, name = body.get("target"), body.get("name")
    if target in (_ids.get("badge"), _ids.get("button")) and name == "click":
        _count(gallery)
        return True
    if target == _ids.get("detector") and name == "pan_update":
        delta = (body.get("data") or {}).get("gd") or {}
        _state["left"] = max(0.0, _state["left"] + (delta.get("x") or 0))
        _state["top"] = max(0.0, min(120.0, _state["top"] + (delta.get("y") or 0)))
        gallery.backend.patch(
            _ids["detector"], [[0], [0, 0, "left", _state["left"]], [0, 0, "top", _state["top"]]]
        )
        return True
    return False
