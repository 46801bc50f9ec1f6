"""Text input, auto-complete and search: fields in their main states, the search bar and its view."""

TITLE = "Text input and search"

# Material icon codes (set 1, index in the icon list).
MAIL = 70049
SEARCH = 72141


def field(ids, **props):
    description = {"_c": "TextField", "_i": ids.next(), "on_change": True}
    description.update(props)
    return description


def controls(ids):
    return [
        {
            "_c": "Row",
            "_i": ids.next(),
            "spacing": 16,
            "wrap": True,
            "run_spacing": 16,
            "controls": [
                field(ids, label="Outlined", hint_text="Type here"),
                field(ids, label="Filled", value="Some text", filled=True, border="underline"),
                field(ids, label="With error", value="not an email", error="Enter a valid address",
                      prefix_icon=MAIL),
                field(ids, label="Counter", value="abc", max_length=20, helper="Up to 20 characters"),
                field(ids, label="Password", value="secret", password=True, can_reveal_password=True),
                field(ids, label="Digits only", input_filter={"regex_string": "^[0-9]*$"}, prefix="#",
                      suffix="pcs"),
                field(ids, label="Disabled", value="Can't touch this", disabled=True),
                field(ids, label="Multi-line", multiline=True, min_lines=3, value="Line one\nLine two"),
                {"_c": "CupertinoTextField", "_i": ids.next(), "placeholder_text": "iOS-style field",
                 "clear_button_visibility_mode": "editing", "on_change": True, "width": 300},
                {
                    "_c": "AutoComplete",
                    "_i": ids.next(),
                    "on_select": True,
                    "suggestions": [
                        {"key": "apple", "value": "Apple"},
                        {"key": "banana", "value": "Banana"},
                        {"key": "cherry", "value": "Cherry"},
                        {"key": "grape", "value": "Grape"},
                    ],
                    "width": 300,
                },
            ],
        },
        {
            "_c": "SearchBar",
            "_i": ids.next(),
            "bar_hint_text": "Search fruit",
            "view_hint_text": "Type to filter",
            "on_change": True,
            "on_submit": True,
            "bar_leading": {"_c": "Icon", "_i": ids.next(), "icon": SEARCH},
            "controls": [
                {"_c": "Text", "_i": ids.next(), "value": name} for name in ("Apple", "Banana", "Cherry")
            ],
        },
    ]
