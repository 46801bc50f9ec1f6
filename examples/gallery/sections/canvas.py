"""A canvas drawing with every shape and paint."""

from ..pictures import b64, checker

TITLE = "Canvas"


def _shape(ids, kind, **props):
    return {"_c": kind, "_i": ids.next(), **props}


def controls(ids):
    stroke = {"style": "stroke", "stroke_width": 3, "color": "primary"}
    shapes = [
        _shape(ids, "Rect", x=10, y=10, width=80, height=50, border_radius=10,
               paint={"gradient": {"_type": "linear", "begin": [10, 10], "end": [90, 60],
                                   "colors": ["#6750a4", "#ffd8e4"]}}),
        _shape(ids, "Circle", x=140, y=35, radius=25,
               paint={"gradient": {"_type": "radial", "center": [140, 35], "radius": 25,
                                   "colors": ["#ffffff", "#7d5260"]}}),
        _shape(ids, "Oval", x=180, y=10, width=70, height=50, paint=stroke),
        _shape(ids, "Arc", x=260, y=10, width=50, height=50, start_angle=0, sweep_angle=4.2, use_center=True,
               paint={"gradient": {"_type": "sweep", "center": [285, 35], "colors": ["#b3261e", "#6750a4", "#b3261e"]}}),
        _shape(ids, "Line", x1=10, y1=80, x2=310, y2=80,
               paint={"stroke_width": 3, "stroke_dash_pattern": [12, 6, 2, 6], "color": "tertiary",
                      "stroke_cap": "round"}),
        _shape(ids, "Path", elements=[
            {"_type": "MoveTo", "x": 10, "y": 150},
            {"_type": "QuadraticTo", "cp1x": 40, "cp1y": 90, "x": 70, "y": 150, "w": 2},
            {"_type": "CubicTo", "cp1x": 90, "cp1y": 100, "cp2x": 110, "cp2y": 190, "x": 130, "y": 150},
            {"_type": "ArcTo", "x": 180, "y": 150, "radius": 25, "clockwise": False},
            {"_type": "SubPath", "x": 190, "y": 100, "elements": [
                {"_type": "Oval", "x": 0, "y": 0, "width": 30, "height": 30},
                {"_type": "Rect", "x": 40, "y": 0, "width": 30, "height": 30, "border_radius": 6},
            ]},
        ], paint={**stroke, "stroke_join": "round"}),
        _shape(ids, "Shadow", path=[{"_type": "Rect", "x": 280, "y": 100, "width": 40, "height": 40}],
               elevation=8, color="#000000"),
        _shape(ids, "Rect", x=280, y=100, width=40, height=40, paint={"color": "surfaceContainerHigh"}),
        _shape(ids, "Points", points=[[20, 180], [40, 190], [60, 175], [80, 195]], point_mode="polygon",
               paint={"stroke_width": 2, "color": "secondary"}),
        _shape(ids, "Points", points=[[100, 180], [110, 190], [120, 180]], point_mode="points",
               paint={"stroke_width": 6, "stroke_cap": "round", "color": "error"}),
        _shape(ids, "Text", x=230, y=185, value="Canvas text", alignment={"x": 0, "y": 0}, rotate=-0.2,
               style={"size": 16, "weight": "bold", "color": "primary"}),
        _shape(ids, "Image", x=330, y=10, width=48, height=32, src=b64(checker())),
        _shape(ids, "Rect", x=330, y=60, width=48, height=40,
               paint={"color": "#ff0000", "blend_mode": "multiply"}),
        _shape(ids, "Circle", x=354, y=150, radius=18,
               paint={"color": "#2196f3", "blur_image": 4}),
    ]
    return [
        {
            "_c": "Container",
            "_i": ids.next(),
            "border": {"top": {"color": "outlineVariant"}, "bottom": {"color": "outlineVariant"},
                       "left": {"color": "outlineVariant"}, "right": {"color": "outlineVariant"}},
            "content": {"_c": "Canvas", "_i": ids.next(), "width": 390, "height": 210, "shapes": shapes},
        }
    ]
