"""tolvane on a page served by the Python harness, for the end-to-end tests of the window and services.

The harness runs on its own asyncio loop in a thread; the test talks to it through blocking helpers that
wait for what the client sends.
"""

import asyncio
import os
import shutil
import subprocess
import tempfile
import threading
import time

from korvel_harness import CONTROL_EVENT, INVOKE_CONTROL_METHOD, REGISTER_CLIENT, UPDATE_CONTROL, Backend

TOLVANE = os.environ.get("TOLVANE", "tolvane")
OUT = os.environ.get("KORVEL_TEST_OUT", tempfile.gettempdir())
WINDOW = 2  # the window control's id in every session


def run(*args, check=True):
    return subprocess.run(args, check=check, capture_output=True, text=True, timeout=20).stdout


def ensure_window_manager():
    """Starts openbox on the display unless a window manager runs already; gives the process or None."""
    if subprocess.run(["wmctrl", "-m"], capture_output=True).returncode == 0:
        return None
    wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.time() + 10
    while time.time() < deadline:
        if subprocess.run(["wmctrl", "-m"], capture_output=True).returncode == 0:
            return wm
        time.sleep(0.1)
    raise RuntimeError("openbox did not start")


def wait_until(predicate, timeout=10.0, what="condition"):
    deadline = time.time() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.time() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


class App:
    def __init__(self, page, env=None, name="app"):
        self.dir = tempfile.mkdtemp(prefix="korvel-services-")
        self.sock = os.path.join(self.dir, "korvel.sock")
        self.messages = []
        self.lock = threading.Lock()
        self.loop = asyncio.new_event_loop()
        self.thread = threading.Thread(target=self.loop.run_forever, daemon=True)
        self.thread.start()
        self.backend = Backend("uds", self.sock, page=page, on_message=self._on_message)
        self._await(self.backend.start())
        environment = dict(os.environ)
        environment.update(env or {})
        self.log_path = os.path.join(OUT, name + ".log")
        self.log = open(self.log_path, "w")
        self.proc = subprocess.Popen([TOLVANE, "--debug", self.sock], env=environment, stdout=self.log,
                                     stderr=subprocess.STDOUT)
        self.registration = self.wait_message(lambda m: m[0] == REGISTER_CLIENT, timeout=30)[1]

    def _await(self, coroutine, timeout=10):
        return asyncio.run_coroutine_threadsafe(coroutine, self.loop).result(timeout)

    def _call(self, fn, *args):
        async def call():
            return fn(*args)

        return self._await(call())

    def _on_message(self, number, message):
        with self.lock:
            self.messages.append(message)

    def mark(self):
        with self.lock:
            return len(self.messages)

    def since(self, start=0):
        with self.lock:
            return list(self.messages[start:])

    def wait_message(self, predicate, start=0, timeout=10.0):
        def find():
            for m in self.since(start):
                if predicate(m):
                    return m
            return None

        return wait_until(find, timeout, "a message from the client")

    def patch(self, control_id, **props):
        ops = [[0]] + [[0, 0, k, v] for k, v in props.items()]
        self._call(self.backend.patch, control_id, ops)

    def invoke(self, control_id, name, args=None, timeout=None, wait=15.0):
        call_id = self._call(self.backend.invoke, control_id, name, args, timeout)
        reply = self.wait_message(
            lambda m: m[0] == INVOKE_CONTROL_METHOD and m[1].get("call_id") == call_id, timeout=wait)[1]
        return reply.get("result"), reply.get("error")

    def events(self, control_id, name, start=0):
        return [m[1].get("data") for m in self.since(start)
                if m[0] == CONTROL_EVENT and m[1].get("target") == control_id and m[1].get("name") == name]

    def updates(self, control_id, start=0):
        """The properties sent for the control since `start`, merged in order."""
        merged = {}
        for m in self.since(start):
            if m[0] == UPDATE_CONTROL and m[1].get("id") == control_id:
                merged.update(m[1].get("props") or {})
        return merged

    def x_window(self):
        """The X id of the app's top-level window (through the window manager's client list)."""

        def find():
            for line in run("wmctrl", "-lp").splitlines():
                parts = line.split(None, 4)
                if len(parts) >= 3 and parts[2] == str(self.proc.pid):
                    return parts[0]
            return None

        return wait_until(find, 15, "the app's window")

    def frame_geometry(self):
        """(left, top, width, height) of the window's frame, as X sees it."""
        wid = self.x_window()
        info = run("xwininfo", "-id", wid)
        values = {}
        for line in info.splitlines():
            line = line.strip()
            for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                if line.startswith(key + ":"):
                    values[key] = int(line.split(":")[1])
        extents = run("xprop", "-id", wid, "_NET_FRAME_EXTENTS")
        left = right = top = bottom = 0
        if "=" in extents:
            left, right, top, bottom = [int(v) for v in extents.split("=")[1].split(",")]
        return (values["Absolute upper-left X"] - left, values["Absolute upper-left Y"] - top,
                values["Width"] + left + right, values["Height"] + top + bottom)

    def xprop(self, name):
        return run("xprop", "-id", self.x_window(), name)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()
        try:
            self._await(self.backend.close())
        except Exception:
            pass
        self.loop.call_soon_threadsafe(self.loop.stop)
        self.thread.join(5)
        shutil.rmtree(self.dir, ignore_errors=True)
