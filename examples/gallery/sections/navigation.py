"""Navigation: a screen with an app bar, a navigation bar, a drawer, a rail and tabs."""

TITLE = "Navigation"

HOME, SEARCH, SETTINGS, INBOX, SEND, DELETE, FAVORITE, EXPLORE, BOOKMARK = (
    69217, 72141, 72245, 69362, 72181, 67411, 68258, 68147, 66413)
FLIGHT, LUGGAGE, MAP, STAR = 68549, 70033, 70093, 72875

# Rows and columns let their children expand.
_EXPANDS = {"host_expanded": True}


def _dest(ids, kind, label, icon, **extra):
    d = {"_c": kind, "_i": ids.next(), "label": label, "icon": icon}
    d.update(extra)
    return d


def controls(ids):
    tabs_bar = {"_c": "TabBar", "_i": ids.next(), "tabs": [
        {"_c": "Tab", "_i": ids.next(), "label": "Flights", "icon": FLIGHT},
        {"_c": "Tab", "_i": ids.next(), "label": "Trips", "icon": LUGGAGE},
        {"_c": "Tab", "_i": ids.next(), "label": "Explore", "icon": MAP},
    ]}
    tab_pages = [{"_c": "Container", "_i": ids.next(), "bgcolor": c, "alignment": {"x": 0, "y": 0},
                  "content": {"_c": "Text", "_i": ids.next(), "value": t}}
                 for c, t in (("primaryContainer", "Flights"), ("secondaryContainer", "Trips"),
                              ("tertiaryContainer", "Explore"))]
    rail = {"_c": "NavigationRail", "_i": ids.next(), "selected_index": 0, "on_change": True,
            "destinations": [_dest(ids, "NavigationRailDestination", "Favorites", FAVORITE),
                             _dest(ids, "NavigationRailDestination", "Bookmarks", BOOKMARK),
                             _dest(ids, "NavigationRailDestination", "Starred", STAR, disabled=True)]}
    tabs = {"_c": "Tabs", "_i": ids.next(), "length": 3, "expand": 1, "on_change": True,
            "content": {"_c": "Column", "_i": ids.next(), "spacing": 0, "_internals": _EXPANDS, "controls": [
                tabs_bar, {"_c": "TabBarView", "_i": ids.next(), "expand": 1, "controls": tab_pages}]}}
    return [
        {"_c": "Pagelet", "_i": ids.next(), "height": 440,
         "appbar": {"_c": "AppBar", "_i": ids.next(), "title": "Travel",
                    "actions": [{"_c": "IconButton", "_i": ids.next(), "icon": SEARCH}]},
         "drawer": {"_c": "NavigationDrawer", "_i": ids.next(), "on_change": True, "controls": [
             {"_c": "Container", "_i": ids.next(), "padding": 16,
              "content": {"_c": "Text", "_i": ids.next(), "value": "Mail", "theme_style": "titleSmall"}},
             _dest(ids, "NavigationDrawerDestination", "Inbox", INBOX),
             _dest(ids, "NavigationDrawerDestination", "Sent", SEND),
             _dest(ids, "NavigationDrawerDestination", "Trash", DELETE)]},
         "navigation_bar": {"_c": "NavigationBar", "_i": ids.next(), "on_change": True, "destinations": [
             _dest(ids, "NavigationBarDestination", "Home", HOME),
             _dest(ids, "NavigationBarDestination", "Explore", EXPLORE),
             _dest(ids, "NavigationBarDestination", "Settings", SETTINGS, disabled=True)]},
         "content": {"_c": "Row", "_i": ids.next(), "spacing": 0, "vertical_alignment": "stretch",
                     "_internals": _EXPANDS,
                     "controls": [rail, tabs]}},
        {"_c": "Row", "_i": ids.next(), "controls": [
            {"_c": "Container", "_i": ids.next(), "width": 360, "height": 120, "content":
             {"_c": "CupertinoNavigationBar", "_i": ids.next(), "selected_index": 1, "destinations": [
                 _dest(ids, "NavigationBarDestination", "Home", HOME),
                 _dest(ids, "NavigationBarDestination", "Search", SEARCH),
                 _dest(ids, "NavigationBarDestination", "Settings", SETTINGS)]}}]},
    ]
