"""Data table: a sortable, selectable table (the page answers the table's requests)."""

TITLE = "Data table"

_PEOPLE = [("Ada", 36, "Mathematician"), ("Grace", 85, "Rear admiral"), ("Linus", 54, "Programmer"),
           ("Margaret", 88, "Engineer")]
_ids = {}
_state = {"sort": None, "asc": True, "selected": set()}


def controls(ids):
    _ids["table"] = ids.next()
    _ids["columns"] = [ids.next() for _ in range(3)]
    _ids["rows"] = [ids.next() for _ in _PEOPLE]
    rows = []
    for i, (name, age, job) in enumerate(_PEOPLE):
        rows.append({
            "_c": "DataRow",
            "_i": _ids["rows"][i],
            "selected": i in _state["selected"],
            "on_select_change": True,
            "cells": [
                {"_c": "DataCell", "_i": ids.next(), "content": {"_c": "Text", "_i": ids.next(), "value": name}},
                {"_c": "DataCell", "_i": ids.next(), "content": str(age)},
                {"_c": "DataCell", "_i": ids.next(), "content": job, "show_edit_icon": i == 0,
                 "placeholder": i == 3, "on_tap": True},
            ],
        })
    table = {
        "_c": "DataTable",
        "_i": _ids["table"],
        "show_checkbox_column": True,
        "vertical_lines": {"color": "outlineVariant", "width": 1},
        "horizontal_lines": {"color": "outlineVariant", "width": 1},
        "border": {"color": "outline", "width": 1},
        "border_radius": 8,
        "columns": [
            {"_c": "DataColumn", "_i": _ids["columns"][0], "label": "Name", "on_sort": True},
            {"_c": "DataColumn", "_i": _ids["columns"][1], "label": "Age", "numeric": True, "on_sort": True},
            {"_c": "DataColumn", "_i": _ids["columns"][2], "label": "Occupation"},
        ],
        "rows": rows,
    }
    if _state["sort"] is not None:
        table["sort_column_index"] = _state["sort"]
        table["sort_ascending"] = _state["asc"]
    return [table]


def on_event(gallery, body):
    target, name, data = body.get("target"), body.get("name"), body.get("data")
    if name == "sort" and target in _ids.get("columns", []):
        _state["sort"], _state["asc"] = data["ci"], data["asc"]
        gallery.backend.patch(_ids["table"], [[0], [0, 0, "sort_column_index", data["ci"]],
                                              [0, 0, "sort_ascending", data["asc"]]])
        return True
    if name == "select_change" and target in _ids.get("rows", []):
        index = _ids["rows"].index(target)
        (_state["selected"].add if data else _state["selected"].discard)(index)
        gallery.backend.patch(target, [[0], [0, 0, "selected", bool(data)]])
        return True
    return False
