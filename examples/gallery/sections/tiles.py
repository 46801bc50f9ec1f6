"""List tiles and expansion: material and iOS-style tiles, tiles that drive their toggles, an expansion tile
and an expansion panel list."""

TITLE = "List tiles and expansion"

_ids = {}


def _tile(ids, **props):
    d = {"_c": "ListTile", "_i": ids.next()}
    d.update(props)
    return d


def controls(ids):
    _ids["panels"] = ids.next()
    panel_ids = [ids.next(), ids.next()]
    _ids["panel_items"] = panel_ids
    return [
        {
            "_c": "Column",
            "_i": ids.next(),
            "width": 420,
            "spacing": 0,
            "controls": [
                _tile(ids, title="One line", leading=69217, on_click=True),
                _tile(ids, title="Two lines", subtitle="With a supporting text", trailing="12:30"),
                _tile(ids, title="Selected", leading=71093, selected=True, on_click=True),
                _tile(ids, title="Tap to toggle", toggle_inputs=True,
                      leading={"_c": "Checkbox", "_i": ids.next(), "on_change": True},
                      trailing={"_c": "Switch", "_i": ids.next(), "on_change": True}),
                _tile(ids, title="Disabled", subtitle="Nothing happens", disabled=True, on_click=True),
                {"_c": "CupertinoListTile", "_i": ids.next(), "title": "iOS-style", "additional_info": "On",
                 "trailing": 131415, "on_click": True, "notched": True},
                {
                    "_c": "ExpansionTile",
                    "_i": ids.next(),
                    "title": "Expansion tile",
                    "subtitle": "Tap to open",
                    "maintain_state": True,
                    "on_change": True,
                    "controls": [
                        _tile(ids, title="Inside one"),
                        _tile(ids, title="Inside two"),
                    ],
                },
                {
                    "_c": "ExpansionPanelList",
                    "_i": _ids["panels"],
                    "on_change": True,
                    "controls": [
                        {"_c": "ExpansionPanel", "_i": panel_ids[0], "expanded": True,
                         "header": _tile(ids, title="Panel one"),
                         "content": _tile(ids, title="Body of panel one")},
                        {"_c": "ExpansionPanel", "_i": panel_ids[1], "can_tap_header": True},
                    ],
                },
            ],
        }
    ]
