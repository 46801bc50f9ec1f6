"""The control gallery: every control built so far, one section per family, in its main states.

Run it with `scripts/run.sh gallery` (it serves the client on a Unix socket and starts tolvane on it), or by
hand: `PYTHONPATH=python:examples /usr/bin/python3 -m gallery SOCKET_PATH`, then `tolvane SOCKET_PATH`.

Each module in sections/ is one family. It has TITLE, a function controls(ids) that gives the section's
control descriptions (ids.next() hands out unique control ids), and optionally on_event(gallery, body) for
the events of its controls (return True when handled); services(ids) for service controls placed under the
page's "_services" and on_result(gallery, body) for the results of its method calls. The switch at the top flips the page between light
and dark, so every section can be looked at in both.

With KORVEL_GALLERY_SHOTS set to a folder, the gallery takes two screenshots once the client has shown it,
gallery-light.png and gallery-dark.png, writes them there and exits (scripts/gallery-shot.sh does this under
Xvfb).
"""

import asyncio
import importlib
import itertools
import os
import pkgutil
import sys

from korvel_harness import CONTROL_EVENT, INVOKE_CONTROL_METHOD, REGISTER_CLIENT, Backend

from . import sections as sections_package

PAGE = 1  # the page control's id in every session
PAGE_VIEW = 10
DARK_SWITCH = 11
FIRST_SECTION_ID = 100
SERVICES = 12  # the registry of the sections' services (optional services(ids) in a section)


class Ids:
    """Unique control ids for the sections' descriptions."""

    def __init__(self, start):
        self._counter = itertools.count(start)

    def next(self):
        return next(self._counter)


def load_sections():
    """Every section, or those named in KORVEL_GALLERY_SECTIONS (module names, comma-separated)."""
    wanted = {n.strip() for n in os.environ.get("KORVEL_GALLERY_SECTIONS", "").split(",") if n.strip()}
    modules = []
    for info in sorted(pkgutil.iter_modules(sections_package.__path__), key=lambda m: m.name):
        if wanted and info.name not in wanted:
            continue
        modules.append(importlib.import_module("%s.%s" % (sections_package.__name__, info.name)))
    return modules


def heading(ids, text):
    return {"_c": "Text", "_i": ids.next(), "value": text, "theme_style": "titleLarge"}


class Gallery:
    def __init__(self, address):
        self.sections = load_sections()
        self.dark = False
        self.shots = os.environ.get("KORVEL_GALLERY_SHOTS")
        self.pending_shots = {}
        self.backend = Backend("uds", address, page=self.page(), on_message=self.on_message)

    def page(self):
        ids = Ids(FIRST_SECTION_ID)
        controls = [
            {
                "_c": "Switch",
                "_i": DARK_SWITCH,
                "label": "Dark theme",
                "value": self.dark,
                "on_change": True,
            }
        ]
        services = []
        for section in self.sections:
            controls.append(heading(ids, section.TITLE))
            controls.extend(section.controls(ids))
            if hasattr(section, "services"):
                services.extend(section.services(ids))
        return {
            "_services": {"_c": "ServiceRegistry", "_i": SERVICES, "_services": services},
            "title": "Gallery",
            "enable_screenshots": bool(os.environ.get("KORVEL_GALLERY_SHOTS")),
            "theme_mode": "dark" if self.dark else "light",
            "views": [
                {
                    "_c": "View",
                    "_i": PAGE_VIEW,
                    "route": "/",
                    "scroll": "auto",
                    "padding": 16,
                    "spacing": 16,
                    "controls": controls,
                }
            ],
        }

    def set_dark(self, dark):
        self.dark = dark
        self.backend.page = self.page()
        self.backend.patch(PAGE, [[0], [0, 0, "theme_mode", "dark" if dark else "light"]])
        # The switch shows the theme also when the screenshot run, not a click, changed it.
        self.backend.patch(DARK_SWITCH, [[0], [0, 0, "value", dark]])

    async def take_shots(self):
        for dark in (False, True):
            self.set_dark(dark)
            await asyncio.sleep(2.0)
            call_id = self.backend.invoke(PAGE, "take_screenshot", {"delay": 100})
            self.pending_shots[call_id] = "gallery-%s.png" % ("dark" if dark else "light")
            while call_id in self.pending_shots:
                await asyncio.sleep(0.1)
        os._exit(0)

    def on_message(self, connection, message):
        action, body = message
        if action == REGISTER_CLIENT and self.shots:
            asyncio.get_running_loop().create_task(self.take_shots())
            return
        if action == INVOKE_CONTROL_METHOD and body.get("call_id") in self.pending_shots:
            name = self.pending_shots.pop(body["call_id"])
            data = body.get("result")
            if isinstance(data, (bytes, bytearray)):
                with open(os.path.join(self.shots, name), "wb") as f:
                    f.write(data)
                print("wrote %s" % name, flush=True)
            else:
                print("screenshot failed: %r" % (body.get("error"),), flush=True)
            return
        if action == INVOKE_CONTROL_METHOD:
            # Results of the sections' own method calls (optional on_result(gallery, body) in a section).
            for section in self.sections:
                handler = getattr(section, "on_result", None)
                if handler and handler(self, body):
                    return
            return
        if action != CONTROL_EVENT:
            return
        if body.get("target") == DARK_SWITCH and body.get("name") == "change":
            self.set_dark(bool(body.get("data")))
            return
        for section in self.sections:
            handler = getattr(section, "on_event", None)
            if handler and handler(self, body):
                return
        print("event %s %s %r" % (body.get("target"), body.get("name"), body.get("data")), flush=True)


async def serve(address):
    gallery = Gallery(address)
    await gallery.backend.start()
    print("Gallery listening on %s" % address, flush=True)
    await asyncio.Event().wait()


def main():
    address = os.environ.get("KORVEL_SERVER_UDS_PATH") or (sys.argv[1] if len(sys.argv) > 1 else None)
    if not address:
        sys.exit("usage: python -m gallery SOCKET_PATH")
    asyncio.run(serve(address))


if __name__ == "__main__":
    main()
