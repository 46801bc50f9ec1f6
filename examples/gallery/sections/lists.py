"""Lists and grids: a 100,000-item list built lazily, a grid, a reorderable list and a page view."""

TITLE = "Lists and grids"

ITEMS = 100_000
COLORS = ["primaryContainer", "secondaryContainer", "tertiaryContainer", "surfaceContainerHighest"]

# The reorderable list's id and its items in the order the Python side knows.
_reorderable = {"id": None, "order": []}


def _item(ids, text, color):
    return {"_c": "Container", "_i": ids.next(), "height": 40, "padding": {"left": 16, "right": 16},
            "alignment": {"x": -1, "y": 0}, "bgcolor": color,
            "content": {"_c": "Text", "_i": ids.next(), "value": text}}


def controls(ids):
    big = [_item(ids, "Item %d of %d" % (i + 1, ITEMS), COLORS[i % 4] if i % 2 else "surface")
           for i in range(ITEMS)]
    grid = [{"_c": "Container", "_i": ids.next(), "bgcolor": COLORS[i % 4], "border_radius": 12,
             "alignment": {"x": 0, "y": 0}, "content": {"_c": "Text", "_i": ids.next(), "value": str(i + 1)}}
            for i in range(200)]
    reorder_items = [_item(ids, "Drag me %d" % (i + 1), COLORS[i % 4]) for i in range(5)]
    _reorderable["id"] = ids.next()
    _reorderable["order"] = list(range(5))
    pages = [{"_c": "Container", "_i": ids.next(), "bgcolor": COLORS[i % 4], "border_radius": 16,
              "margin": 8, "alignment": {"x": 0, "y": 0},
              "content": {"_c": "Text", "_i": ids.next(), "value": "Page %d" % (i + 1),
                          "theme_style": "headlineSmall"}} for i in range(5)]
    return [
        {"_c": "Text", "_i": ids.next(), "value": "ListView of 100,000 items (item_extent 40)"},
        {"_c": "ListView", "_i": ids.next(), "height": 240, "item_extent": 40, "controls": big,
         "scroll": "auto"},
        {"_c": "Text", "_i": ids.next(), "value": "ListView with reverse: the first message at the bottom, divider lines"},
        {"_c": "ListView", "_i": ids.next(), "height": 140, "reverse": True, "spacing": 9, "divider_thickness": 1,
         "controls": [_item(ids, "Message %d" % (i + 1), "surface") for i in range(8)]},
        {"_c": "Text", "_i": ids.next(), "value": "GridView, cells at most 120 wide"},
        {"_c": "GridView", "_i": ids.next(), "height": 220, "max_extent": 120, "spacing": 8, "run_spacing": 8,
         "child_aspect_ratio": 1.5, "controls": grid},
        {"_c": "Text", "_i": ids.next(), "value": "ReorderableListView: drag the handles"},
        {"_c": "ReorderableListView", "_i": _reorderable["id"], "height": 220, "on_reorder": True,
         "controls": reorder_items},
        {"_c": "Text", "_i": ids.next(), "value": "PageView, 80 % pages (wheel to swipe)"},
        {"_c": "PageView", "_i": ids.next(), "height": 160, "viewport_fraction": 0.8, "controls": pages},
    ]


def on_event(gallery, body):
    if body.get("target") != _reorderable["id"] or body.get("name") != "reorder":
        return False
    data = body.get("data") or {}
    old, new = data.get("old_index"), data.get("new_index")
    if isinstance(old, int) and isinstance(new, int):
        # The client reordered its own copy; the Python side applies the same move.
        gallery.backend.patch(_reorderable["id"], [[0, {"controls": [1]}], [3, 1, old, 1, new]])
    return True
