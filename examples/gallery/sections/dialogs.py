"""Dialogs and overlays: alert dialogs (material, iOS-style, modal), bottom sheets, snack bars, a banner and
the date, date range and time pickers, each opened by a button next to it."""

TITLE = "Dialogs, sheets, snack bars and pickers"

DELETE = 67411  # Material "delete"
INFO = 69374  # Material "info"

_openers = {}  # opener button id -> overlay control id


def _text(ids, value):
    return {"_c": "Text", "_i": ids.next(), "value": value}


def _opener(ids, label, overlay):
    button_id = ids.next()
    _openers[button_id] = overlay["_i"]
    return {"_c": "OutlinedButton", "_i": button_id, "content": label, "on_click": True}


def controls(ids):
    actions = lambda: [
        {"_c": "TextButton", "_i": ids.next(), "content": "Cancel"},
        {"_c": "TextButton", "_i": ids.next(), "content": "Delete"},
    ]
    overlays = [
        ("Alert dialog", {"_c": "AlertDialog", "_i": ids.next(), "title": "Delete the file?", "icon": DELETE,
                          "content": _text(ids, "It goes for good; nothing can bring it back."),
                          "actions": actions(), "on_dismiss": True}),
        ("Modal dialog", {"_c": "AlertDialog", "_i": ids.next(), "title": "Modal", "modal": True,
                          "content": _text(ids, "A tap outside does not close it; Escape neither."),
                          "actions": [{"_c": "TextButton", "_i": ids.next(), "content": "Close"}]}),
        ("iOS-style alert", {"_c": "CupertinoAlertDialog", "_i": ids.next(), "title": "Allow access?",
                             "content": _text(ids, "The app wants to read your calendar."),
                             "actions": [
                                 {"_c": "CupertinoDialogAction", "_i": ids.next(), "content": "Don't allow",
                                  "destructive": True},
                                 {"_c": "CupertinoDialogAction", "_i": ids.next(), "content": "Allow",
                                  "default": True},
                             ]}),
        ("Bottom sheet", {"_c": "BottomSheet", "_i": ids.next(), "show_drag_handle": True, "draggable": True,
                          "content": {"_c": "Container", "_i": ids.next(), "padding": 24,
                                      "content": _text(ids, "A modal bottom sheet: drag it down or tap outside.")}}),
        ("Snack bar", {"_c": "SnackBar", "_i": ids.next(), "content": "Message archived", "action": "Undo",
                       "show_close_icon": True}),
        ("Floating snack bar", {"_c": "SnackBar", "_i": ids.next(), "content": "Floating, 3 s",
                                "behavior": "floating", "duration": 3000}),
        ("Banner", {"_c": "Banner", "_i": ids.next(), "leading": INFO,
                    "content": "You are offline. Some features are not available.",
                    "actions": [{"_c": "TextButton", "_i": ids.next(), "content": "Retry"},
                                {"_c": "TextButton", "_i": ids.next(), "content": "Dismiss"}]}),
        ("Date picker", {"_c": "DatePicker", "_i": ids.next(), "on_change": True, "on_dismiss": True}),
        ("Date range picker", {"_c": "DateRangePicker", "_i": ids.next(), "on_change": True}),
        ("Time picker", {"_c": "TimePicker", "_i": ids.next(), "on_change": True}),
    ]
    buttons = [_opener(ids, label, overlay) for label, overlay in overlays]
    row = {"_c": "Row", "_i": ids.next(), "spacing": 12, "run_spacing": 12, "wrap": True, "controls": buttons}
    return [row] + [overlay for _, overlay in overlays]


def on_event(gallery, body):
    overlay = _openers.get(body.get("target"))
    if overlay is None or body.get("name") != "click":
        return False
    # Snack bars and banners stay dismissed once closed until `_dismissed` is cleared.
    gallery.backend.patch(overlay, [[0], [0, 0, "_dismissed", False], [0, 0, "open", True]])
    return True
