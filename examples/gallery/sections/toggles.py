"""Toggles and sliders: checkboxes, radios in a group, switches and sliders, material and iOS-style."""

TITLE = "Toggles and sliders"


def _row(ids, controls, spacing=24):
    return {"_c": "Row", "_i": ids.next(), "spacing": spacing, "wrap": True, "controls": controls}


def controls(ids):
    radios = _row(
        ids,
        [
            {"_c": "Radio", "_i": ids.next(), "value": "red", "label": "Red"},
            {"_c": "Radio", "_i": ids.next(), "value": "green", "label": "Green", "toggleable": True},
            {"_c": "Radio", "_i": ids.next(), "value": "blue", "label": "Blue (disabled)", "disabled": True},
            {"_c": "CupertinoRadio", "_i": ids.next(), "value": "ios", "label": "iOS-style"},
            {"_c": "CupertinoRadio", "_i": ids.next(), "value": "check", "label": "Check mark",
             "use_checkmark_style": True},
        ],
    )
    return [
        _row(
            ids,
            [
                {"_c": "Checkbox", "_i": ids.next(), "label": "Unchecked", "on_change": True},
                {"_c": "Checkbox", "_i": ids.next(), "label": "Checked", "value": True, "on_change": True},
                {"_c": "Checkbox", "_i": ids.next(), "label": "Tristate", "tristate": True, "value": None,
                 "on_change": True},
                {"_c": "Checkbox", "_i": ids.next(), "label": "Error", "error": True, "value": True},
                {"_c": "Checkbox", "_i": ids.next(), "label": "Disabled", "value": True, "disabled": True},
                {"_c": "CupertinoCheckbox", "_i": ids.next(), "label": "iOS-style", "value": True},
            ],
        ),
        {"_c": "RadioGroup", "_i": ids.next(), "value": "red", "on_change": True, "content": radios},
        _row(
            ids,
            [
                {"_c": "Switch", "_i": ids.next(), "label": "Off", "on_change": True},
                {"_c": "Switch", "_i": ids.next(), "label": "On", "value": True, "on_change": True},
                {"_c": "Switch", "_i": ids.next(), "label": "Disabled", "value": True, "disabled": True},
                {"_c": "Switch", "_i": ids.next(), "label": "Label first", "label_position": "left"},
                {"_c": "Switch", "_i": ids.next(), "label": "Icon", "value": True,
                 "thumb_icon": {"selected": 66861, "default": 66945}},
                {"_c": "Switch", "_i": ids.next(), "label": "State colors", "value": True,
                 "thumb_color": {"selected": "amber", "default": "grey"}, "track_color": {"selected": "brown"}},
                {"_c": "CupertinoSwitch", "_i": ids.next(), "label": "iOS-style", "value": True},
                {"_c": "CupertinoSwitch", "_i": ids.next(), "label": "Disabled", "disabled": True},
            ],
        ),
        {"_c": "Slider", "_i": ids.next(), "value": 0.3, "on_change": True},
        {"_c": "Slider", "_i": ids.next(), "min": 0, "max": 10, "divisions": 10, "value": 4, "label": "{value}",
         "on_change": True},
        {"_c": "Slider", "_i": ids.next(), "value": 0.4, "secondary_track_value": 0.7, "year_2023": False,
         "interaction": "slideThumb"},
        {"_c": "Slider", "_i": ids.next(), "value": 0.6, "disabled": True},
        {"_c": "CupertinoSlider", "_i": ids.next(), "value": 0.5},
        {"_c": "RangeSlider", "_i": ids.next(), "min": 0, "max": 100, "divisions": 20, "start_value": 20,
         "end_value": 70, "label": "{value}"},
    ]
