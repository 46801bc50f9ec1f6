"""Window and services: buttons that resize, retitle, maximise and restore the window, show what the clipboard
holds, and store and read back a preference. The Clipboard and SharedPreferences services sit under the page's
"_services"; the window is the page's "window" control (id 2)."""

TITLE = "Window and services"

WINDOW = 2
PAGE = 1

_ids = {}
_pending = {}
_state = {"titles": 0, "stored": 0, "maximized": False}

_SIZES = [(900, 700), (1200, 800), (700, 560)]


def _button(ids, key, text, icon=None):
    _ids[key] = ids.next()
    b = {"_c": "FilledTonalButton", "_i": _ids[key], "content": text, "on_click": True}
    if icon:
        b["icon"] = icon
    return b


def services(ids):
    _ids["clipboard"] = ids.next()
    _ids["preferences"] = ids.next()
    return [
        {"_c": "Clipboard", "_i": _ids["clipboard"]},
        {"_c": "SharedPreferences", "_i": _ids["preferences"]},
    ]


def controls(ids):
    _ids["status"] = ids.next()
    window_row = {
        "_c": "Row", "_i": ids.next(), "spacing": 12, "wrap": True, "run_spacing": 12,
        "controls": [
            _button(ids, "size", "Next window size"),
            _button(ids, "title", "Change title"),
            _button(ids, "maximize", "Maximise / restore"),
            _button(ids, "center", "Centre"),
        ],
    }
    services_row = {
        "_c": "Row", "_i": ids.next(), "spacing": 12, "wrap": True, "run_spacing": 12,
        "controls": [
            _button(ids, "copy", "Copy a greeting"),
            _button(ids, "paste", "Show the clipboard"),
            _button(ids, "store", "Store a preference"),
            _button(ids, "read", "Read the preference"),
        ],
    }
    status = {"_c": "Text", "_i": _ids["status"], "value": "Window events and results show here."}
    return [window_row, services_row, status]


def _show(gallery, text):
    gallery.backend.patch(_ids["status"], [[0], [0, 0, "value", text]])


def _call(gallery, control, name, args, describe):
    call_id = gallery.backend.invoke(_ids[control], name, args)
    _pending[call_id] = describe


def on_result(gallery, body):
    describe = _pending.pop(body.get("call_id"), None)
    if describe is None:
        return False
    error = body.get("error")
    _show(gallery, "Error: %s" % error if error else describe(body.get("result")))
    return True


def on_event(gallery, body):
    target, name = body.get("target"), body.get("name")
    if target == WINDOW and name == "event":
        _show(gallery, "Window event: %s" % (body.get("data") or {}).get("type"))
        return True
    if name != "click" or target not in _ids.values():
        return False
    backend = gallery.backend
    if target == _ids["size"]:
        width, height = _SIZES[_state["titles"] % len(_SIZES)]
        _state["titles"] += 1
        backend.patch(WINDOW, [[0], [0, 0, "on_event", True], [0, 0, "width", width], [0, 0, "height", height]])
        _show(gallery, "Window size %d x %d" % (width, height))
    elif target == _ids["title"]:
        _state["titles"] += 1
        backend.patch(PAGE, [[0], [0, 0, "title", "Gallery (%d)" % _state["titles"]]])
        _show(gallery, "Title: Gallery (%d)" % _state["titles"])
    elif target == _ids["maximize"]:
        _state["maximized"] = not _state["maximized"]
        backend.patch(WINDOW, [[0], [0, 0, "on_event", True], [0, 0, "maximized", _state["maximized"]]])
    elif target == _ids["center"]:
        backend.invoke(WINDOW, "center", {})
    elif target == _ids["copy"]:
        _call(gallery, "clipboard", "set", {"data": "Hello from the gallery ✓"}, lambda r: "Copied a greeting")
    elif target == _ids["paste"]:
        _call(gallery, "clipboard", "get", {}, lambda r: "Clipboard: %r" % (r,))
    elif target == _ids["store"]:
        _state["stored"] += 1
        value = "stored %d times" % _state["stored"]
        _call(gallery, "preferences", "set", {"key": "gallery.note", "value": value},
              lambda r: "Stored: %s (%s)" % (value, r))
    elif target == _ids["read"]:
        _call(gallery, "preferences", "get", {"key": "gallery.note"}, lambda r: "Preference gallery.note: %r" % (r,))
    return True
