"""Command line: serve a page description and talk JSON lines.

    python3 -m korvel_harness (--uds PATH | --tcp HOST:PORT | --ws HOST:PORT) [--page FILE] [--error TEXT]

Standard output gets one JSON object per line: {"listening": address} once, then {"connected": n},
{"disconnected": n} and {"recv": [action, payload], "conn": n} as they happen. Standard input takes one
JSON object per line: {"send": [action, payload]}, {"raw": "hex bytes"}, {"drop": true} or {"quit": true};
end of input also quits. Values that JSON lacks are tagged: {"$bytes": hex}, {"$datetime": iso text},
{"$time": "H:M"}, {"$duration": microseconds}.
"""

import argparse
import asyncio
import datetime as _dt
import json
import sys
import threading

from .backend import Backend


def to_json(value):
    if isinstance(value, dict):
        return {str(k): to_json(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [to_json(v) for v in value]
    if isinstance(value, (bytes, bytearray)):
        return {"$bytes": bytes(value).hex()}
    if isinstance(value, _dt.datetime):
        return {"$datetime": value.isoformat()}
    if isinstance(value, _dt.time):
        return {"$time": "%d:%d" % (value.hour, value.minute)}
    if isinstance(value, _dt.timedelta):
        return {"$duration": value // _dt.timedelta(microseconds=1)}
    return value


def from_json(value):
    if isinstance(value, dict):
        if len(value) == 1:
            (key, inner), = value.items()
            if key == "$bytes":
                return bytes.fromhex(inner)
            if key == "$datetime":
                return _dt.datetime.fromisoformat(inner)
            if key == "$time":
                hour, minute = inner.split(":")
                return _dt.time(int(hour), int(minute))
            if key == "$duration":
                return _dt.timedelta(microseconds=int(inner))
        return {k: from_json(v) for k, v in value.items()}
    if isinstance(value, list):
        return [from_json(v) for v in value]
    return value


def emit(obj):
    sys.stdout.write(json.dumps(obj) + "\n")
    sys.stdout.flush()


def host_port(text):
    host, _, port = text.rpartition(":")
    return host or "127.0.0.1", int(port)


async def main(args):
    page = {}
    if args.page:
        with open(args.page, encoding="utf-8") as f:
            page = from_json(json.load(f))
    if args.uds:
        kind, address = "uds", args.uds
    elif args.tcp:
        kind, address = "tcp", host_port(args.tcp)
    else:
        kind, address = "ws", host_port(args.ws)

    backend = Backend(
        kind,
        address,
        page=page,
        registration_error=args.error,
        on_message=lambda n, m: emit({"recv": to_json(m), "conn": n}),
        on_connection=lambda n, up: emit({"connected" if up else "disconnected": n}),
    )
    emit({"listening": await backend.start()})

    loop = asyncio.get_running_loop()
    done = loop.create_future()

    def handle(line):
        if line is None:
            if not done.done():
                done.set_result(None)
            return
        try:
            command = json.loads(line)
            if "send" in command:
                action, payload = from_json(command["send"])
                backend.send(action, payload)
            elif "raw" in command:
                backend.send_raw(bytes.fromhex(command["raw"]))
            elif "drop" in command:
                backend.drop()
            elif "quit" in command:
                if not done.done():
                    done.set_result(None)
            else:
                emit({"error": "unknown command: " + line.strip()})
        except Exception as e:  # a bad command is reported, never fatal
            emit({"error": "%s: %s" % (type(e).__name__, e)})

    def read_stdin():
        for line in sys.stdin:
            if line.strip():
                loop.call_soon_threadsafe(handle, line)
        loop.call_soon_threadsafe(handle, None)

    threading.Thread(target=read_stdin, daemon=True).start()
    await done
    await backend.close()


def cli():
    parser = argparse.ArgumentParser(prog="korvel_harness")
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--uds", help="Unix-domain socket path")
    where.add_argument("--tcp", help="HOST:PORT (port 0 picks a free one)")
    where.add_argument("--ws", help="HOST:PORT of a WebSocket server with the endpoint /ws")
    parser.add_argument("--page", help="JSON file with the page_patch map")
    parser.add_argument("--error", help="answer registrations with this error")
    asyncio.run(main(parser.parse_args()))


if __name__ == "__main__":
    cli()
