"""The bundled example app: a counter. Shows a text and a button; each click adds one.

In the app it serves the client on the Unix socket named by KORVEL_SERVER_UDS_PATH. Run by hand, it takes
the socket path as its argument (for developer mode: `tolvane <path>`).
"""

import asyncio
import os
import sys

from korvel_harness import CONTROL_EVENT, Backend

PAGE_VIEW = 10
COUNT_TEXT = 11
INCREMENT_BUTTON = 12


def count_text(count):
    return "Count: %d" % count


def page(count):
    return {
        "title": "Counter",
        "views": [
            {
                "_c": "View",
                "_i": PAGE_VIEW,
                "route": "/",
                "controls": [
                    {"_c": "Text", "_i": COUNT_TEXT, "value": count_text(count), "size": 24},
                    {"_c": "FilledButton", "_i": INCREMENT_BUTTON, "content": "Increment", "on_click": True},
                ],
            }
        ],
    }


class Counter:
    def __init__(self, address):
        self.count = 0
        self.backend = Backend("uds", address, page=page(0), on_message=self.on_message)

    def on_message(self, connection, message):
        action, body = message
        if action != CONTROL_EVENT or body.get("target") != INCREMENT_BUTTON or body.get("name") != "click":
            return
        self.count += 1
        # The page served to a client that registers later shows the current count too.
        self.backend.page = page(self.count)
        self.backend.patch(COUNT_TEXT, [[0], [0, 0, "value", count_text(self.count)]])
        print("Count is now %d" % self.count, flush=True)


async def serve(address):
    counter = Counter(address)
    await counter.backend.start()
    print("Counter app listening on %s (platform %s)" % (address, os.environ.get("KORVEL_PLATFORM")), flush=True)
    await asyncio.Event().wait()


def main():
    address = os.environ.get("KORVEL_SERVER_UDS_PATH") or (sys.argv[1] if len(sys.argv) > 1 and sys.argv[1] else None)
    if not address:
        sys.exit("usage: main.py SOCKET_PATH")
    asyncio.run(serve(address))


if __name__ == "__main__":
    main()
