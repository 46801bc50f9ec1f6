"""Menus: a menu bar with cascading submenus (keyboard: arrows, Enter, Escape), pop-up menu buttons with plain,
check, disabled and divider entries, and a context menu area (right click, or a long press with the left
button). The text under them shows the last choice."""

TITLE = "Menus"

CONTENT_COPY = 67134  # Material "content_copy"
CONTENT_CUT = 67138  # Material "content_cut"
CONTENT_PASTE = 67142  # Material "content_paste"

_ids = {}
_labels = {}  # entry id -> what the last-choice text says about it
_checks = {}  # check entry id -> its state


def _item_button(ids, text, **props):
    i = ids.next()
    _labels[i] = text
    d = {"_c": "MenuItemButton", "_i": i, "content": text, "on_click": True}
    d.update(props)
    return d


def _submenu(ids, text, controls):
    return {"_c": "SubmenuButton", "_i": ids.next(), "content": text, "controls": controls}


def _entry(ids, text=None, **props):
    i = ids.next()
    d = {"_c": "PopupMenuItem", "_i": i, "on_click": True}
    if text is not None:
        d["content"] = text
        _labels[i] = text
    d.update(props)
    return d


def controls(ids):
    _ids["last"] = ids.next()
    bar = {
        "_c": "MenuBar",
        "_i": ids.next(),
        "controls": [
            _submenu(ids, "File", [
                _item_button(ids, "New"),
                _item_button(ids, "Open…"),
                _submenu(ids, "Open recent", [_item_button(ids, "notes.txt"), _item_button(ids, "plan.md")]),
                _item_button(ids, "Save", disabled=True),
                _item_button(ids, "Quit"),
            ]),
            _submenu(ids, "Edit", [_item_button(ids, "Undo"), _item_button(ids, "Redo")]),
            _submenu(ids, "View", [
                _item_button(ids, "Zoom in", close_on_click=False),
                _item_button(ids, "Zoom out", close_on_click=False),
            ]),
            _item_button(ids, "Help"),
        ],
    }
    check = ids.next()
    _labels[check] = "Show grid"
    _checks[check] = True
    popup = {
        "_c": "PopupMenuButton",
        "_i": ids.next(),
        "tooltip": "More",
        "on_select": True,
        "on_cancel": True,
        "items": [
            _entry(ids, "Rename"),
            {"_c": "PopupMenuItem", "_i": check, "content": "Show grid", "checked": True, "on_click": True},
            _entry(ids),
            _entry(ids, "Archive", disabled=True),
            _entry(ids, "Delete"),
        ],
    }
    sort = {
        "_c": "PopupMenuButton",
        "_i": ids.next(),
        "content": "Sort by",
        "menu_position": "under",
        "on_select": True,
        "items": [_entry(ids, "Name"), _entry(ids, "Date"), _entry(ids, "Size")],
    }
    area = {
        "_c": "ContextMenu",
        "_i": ids.next(),
        "primary_trigger": "longPress",
        "on_select": True,
        "on_dismiss": True,
        "primary_items": [_entry(ids, "Select"), _entry(ids, "Select all")],
        "secondary_items": [
            _entry(ids, "Cut", icon=CONTENT_CUT),
            _entry(ids, "Copy", icon=CONTENT_COPY),
            _entry(ids, "Paste", icon=CONTENT_PASTE, disabled=True),
        ],
        "content": {
            "_c": "Container",
            "_i": ids.next(),
            "width": 320,
            "height": 96,
            "padding": 12,
            "border_radius": 12,
            "bgcolor": "surfaceContainerHighest",
            "content": {"_c": "Text", "_i": ids.next(),
                        "value": "Right-click here, or hold the left button, for a context menu."},
        },
    }
    return [
        bar,
        {"_c": "Row", "_i": ids.next(), "spacing": 16, "controls": [popup, sort]},
        area,
        {"_c": "Text", "_i": _ids["last"], "value": "Last choice: none"},
    ]


def _say(gallery, text):
    gallery.backend.patch(_ids["last"], [[0], [0, 0, "value", "Last choice: " + text]])


def on_event(gallery, body):
    target, name, data = body.get("target"), body.get("name"), body.get("data")
    if target in _checks and name == "click":
        # The menu reports the new state; the program keeps it.
        _checks[target] = bool(data)
        gallery.backend.patch(target, [[0], [0, 0, "checked", _checks[target]]])
        _say(gallery, "%s %s" % (_labels[target], "on" if data else "off"))
        return True
    if target in _labels and name == "click":
        _say(gallery, _labels[target])
        return True
    if name == "select" and isinstance(data, str) and data.isdigit() and int(data) in _labels:
        return True  # the entry's own click said it
    if name == "select" and isinstance(data, dict):
        _say(gallery, "%s (%s button)" % (_labels.get(data.get("id"), "?"), data.get("b")))
        return True
    if name in ("cancel", "dismiss"):
        _say(gallery, "none (" + name + ")")
        return True
    return False
