"""Texts, containers and cards: the controls every other section is built from."""

TITLE = "Text, containers and cards"

# 60,000 characters: shown by the long-text view, which lays out and draws only the lines in view.
LONG_TEXT = " ".join("Line of a long text, word %d." % i for i in range(2200))


def controls(ids):
    return [
        {"_c": "Text", "_i": ids.next(), "value": "Body medium, the default style"},
        {"_c": "Text", "_i": ids.next(), "value": "Headline small", "theme_style": "headlineSmall"},
        {"_c": "Text", "_i": ids.next(), "value": "A text with a badge", "badge": "3"},
        {"_c": "Text", "_i": ids.next(), "value": "A long text (%d characters) in a scrolling column" % len(LONG_TEXT)},
        {"_c": "Column", "_i": ids.next(), "height": 120, "scroll": "auto",
         "controls": [{"_c": "Text", "_i": ids.next(), "value": LONG_TEXT}]},
        {
            "_c": "Row",
            "_i": ids.next(),
            "spacing": 12,
            "controls": [
                {"_c": "Container", "_i": ids.next(), "width": 80, "height": 48, "bgcolor": "primary",
                 "border_radius": 12},
                {"_c": "Container", "_i": ids.next(), "width": 80, "height": 48, "bgcolor": "tertiaryContainer",
                 "border_radius": 24, "ink": True, "on_click": True},
                {"_c": "Card", "_i": ids.next(), "content": {"_c": "Container", "_i": ids.next(), "padding": 16,
                 "content": {"_c": "Text", "_i": ids.next(), "value": "Elevated card"}}},
                {"_c": "Card", "_i": ids.next(), "variant": "filled", "content": {"_c": "Container",
                 "_i": ids.next(), "padding": 16, "content": {"_c": "Text", "_i": ids.next(), "value": "Filled"}}},
                {"_c": "Card", "_i": ids.next(), "variant": "outlined", "content": {"_c": "Container",
                 "_i": ids.next(), "padding": 16, "content": {"_c": "Text", "_i": ids.next(),
                                                              "value": "Outlined"}}},
            ],
        },
    ]
