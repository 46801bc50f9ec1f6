"""Images: every kind of source and every fit."""

from ..pictures import STAR_SVG, b64, checker, sunset

TITLE = "Images"

FITS = ["fill", "contain", "cover", "fitWidth", "fitHeight", "none", "scaleDown"]


def _label(ids, text):
    return {"_c": "Text", "_i": ids.next(), "value": text, "theme_style": "labelSmall"}


def _cell(ids, caption, image):
    return {"_c": "Column", "_i": ids.next(), "spacing": 4, "controls": [image, _label(ids, caption)]}


def controls(ids):
    picture = sunset()
    framed = {"width": 72, "height": 48, "bgcolor": "surfaceContainerHighest"}
    fits = [
        _cell(
            ids,
            fit,
            {
                "_c": "Container",
                "_i": ids.next(),
                **framed,
                "content": {"_c": "Image", "_i": ids.next(), "src": b64(picture), "fit": fit, "width": 72, "height": 48},
            },
        )
        for fit in FITS
    ]
    sources = [
        _cell(ids, "bytes", {"_c": "Image", "_i": ids.next(), "src": checker(), "width": 48, "height": 32}),
        _cell(ids, "Base64", {"_c": "Image", "_i": ids.next(), "src": b64(checker()), "width": 48, "height": 32}),
        _cell(ids, "SVG", {"_c": "Image", "_i": ids.next(), "src": STAR_SVG, "width": 32, "height": 32}),
        _cell(
            ids,
            "SVG tinted",
            {"_c": "Image", "_i": ids.next(), "src": STAR_SVG, "width": 32, "height": 32, "color": "primary"},
        ),
        _cell(
            ids,
            "repeat",
            {"_c": "Image", "_i": ids.next(), "src": b64(checker(16, 16, 4)), "repeat": "repeat", "fit": "none",
             "width": 72, "height": 32},
        ),
        _cell(
            ids,
            "rounded",
            {"_c": "Image", "_i": ids.next(), "src": b64(picture), "fit": "cover", "width": 48, "height": 48,
             "border_radius": 24},
        ),
        _cell(
            ids,
            "error content",
            {
                "_c": "Image",
                "_i": ids.next(),
                "src": "http://127.0.0.1:9/missing.png",
                "error_content": {"_c": "Text", "_i": ids.next(), "value": "Could not load", "color": "error"},
            },
        ),
        _cell(ids, "broken bytes", {"_c": "Image", "_i": ids.next(), "src": b"not a picture"}),
    ]
    return [
        {"_c": "Row", "_i": ids.next(), "spacing": 12, "wrap": True, "run_spacing": 12, "controls": sources},
        {"_c": "Row", "_i": ids.next(), "spacing": 12, "wrap": True, "run_spacing": 12, "controls": fits},
    ]
