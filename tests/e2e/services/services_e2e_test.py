"""The window service and the storage, clipboard, URL and share services through the real tolvane binary.

The window is checked against what X and the window manager (openbox) report: xwininfo and
_NET_FRAME_EXTENTS for the frame, xprop for hints and states, wmctrl for requests a user would make
through the window manager. The clipboard is read and written by xclip, a separate X client.
"""

import json
import os
import stat
import subprocess
import tempfile
import time
import unittest

from harness_app import OUT, WINDOW, App, ensure_window_manager, run, wait_until

_wm = None


def setUpModule():
    global _wm
    _wm = ensure_window_manager()


def tearDownModule():
    if _wm is not None:
        _wm.terminate()
        _wm.wait(5)


def window_page(title, **window):
    props = {"_c": "Window", "_i": WINDOW, "on_event": True}
    props.update(window)
    return {
        "title": title,
        "window": props,
        "views": [{"_c": "View", "_i": 10, "route": "/", "controls": [{"_c": "Text", "_i": 11, "value": title}]}],
    }


STATE_KEYS = ["maximized", "minimized", "full_screen", "always_on_top", "focused", "visible", "width", "height",
              "top", "left", "opacity"]


class WindowTest(unittest.TestCase):
    def setUp(self):
        self.app = App(window_page("Window test " + self.id().split(".")[-1]), name=self.id().split(".")[-1])
        self.app.x_window()

    def tearDown(self):
        self.app.close()

    def settle(self):
        time.sleep(0.6)

    def test_registration_carries_the_real_window_state(self):
        window = self.app.registration["page"]["window"]
        self.assertEqual([k for k in window.keys() if not k.startswith("_")], STATE_KEYS)
        # The state is read before the window is mapped; the first pass writes the real one back.
        self.assertGreater(window["width"], 0)
        self.assertGreater(window["height"], 0)
        self.assertEqual(window["opacity"], 1)

    def test_size_and_position_round_trip_through_the_frame(self):
        start = self.app.mark()
        self.app.patch(WINDOW, width=640, height=480, top=120, left=150)
        wait_until(lambda: self.app.frame_geometry() == (150, 120, 640, 480), what="the frame geometry")
        # Any window event reads the state back: it equals what was set.
        self.app.patch(WINDOW, maximized=True)
        wait_until(lambda: self.app.events(WINDOW, "event", start), what="a window event")
        self.app.patch(WINDOW, maximized=False)
        wait_until(lambda: self.app.updates(WINDOW, start).get("maximized") is False, what="unmaximize")
        self.settle()
        back = self.app.updates(WINDOW, start)
        self.assertEqual((back["left"], back["top"], back["width"], back["height"]), (150, 120, 640, 480))

    def test_maximize_sends_one_maximize_event(self):
        start = self.app.mark()
        self.app.patch(WINDOW, maximized=True)
        wait_until(lambda: "_NET_WM_STATE_MAXIMIZED_VERT" in self.app.xprop("_NET_WM_STATE"), what="maximised")
        self.settle()
        types = [e["type"] for e in self.app.events(WINDOW, "event", start)]
        self.assertEqual(types.count("maximize"), 1, types)
        self.assertIs(self.app.updates(WINDOW, start)["maximized"], True)

    def test_maximum_size_and_unlimited(self):
        self.app.patch(WINDOW, width=500, height=400, max_width=600, max_height=450)
        wait_until(lambda: "maximum size" in self.app.xprop("WM_NORMAL_HINTS"), what="a maximum size")
        self.app.patch(WINDOW, width=800, height=700)  # over the maximum: the window stays within it
        self.settle()
        self.assertLessEqual(self.app.frame_geometry()[2], 600)
        self.assertLessEqual(self.app.frame_geometry()[3], 450)
        self.app.patch(WINDOW, max_width=-1, max_height=-1, width=900, height=700)
        wait_until(lambda: "maximum size" not in self.app.xprop("WM_NORMAL_HINTS"), what="no maximum size")
        wait_until(lambda: self.app.frame_geometry()[2:] == (900, 700), what="a size over the old maximum")

    def test_a_move_by_the_window_manager_is_written_back_and_reported(self):
        start = self.app.mark()
        run("wmctrl", "-i", "-r", self.app.x_window(), "-e", "0,210,160,-1,-1")
        wait_until(lambda: {"type": "moved"} in self.app.events(WINDOW, "event", start), what="moved")
        left, top, _, _ = self.app.frame_geometry()
        back = self.app.updates(WINDOW, start)
        self.assertEqual((back["left"], back["top"]), (left, top))
        self.assertNotIn({"type": "move"}, self.app.events(WINDOW, "event", start))

    def test_prevent_close_reports_the_request_and_destroy_ends_the_process(self):
        self.app.patch(WINDOW, prevent_close=True)
        self.settle()
        start = self.app.mark()
        run("wmctrl", "-i", "-c", self.app.x_window())
        wait_until(lambda: {"type": "close"} in self.app.events(WINDOW, "event", start), what="close")
        time.sleep(0.5)
        self.assertIsNone(self.app.proc.poll(), "the window closed despite prevent_close")
        self.app.invoke(WINDOW, "destroy", wait=5)
        self.assertEqual(self.app.proc.wait(10), 0)

    def test_prevent_close_without_a_program_lets_the_window_close(self):
        self.app.patch(WINDOW, prevent_close=True)
        self.settle()
        wid = self.app.x_window()
        self.app._call(self.app.backend.drop)
        self.app._await(self.app.backend.close())  # the program has gone for good
        time.sleep(0.5)
        run("wmctrl", "-i", "-c", wid)
        self.assertEqual(self.app.proc.wait(10), 0)

    def test_bad_values_leave_the_last_good_state_and_the_pass_goes_on(self):
        self.app.patch(WINDOW, width=600, height=400, opacity=0.5)
        wait_until(lambda: self.app.frame_geometry()[2:] == (600, 400), what="the first size")
        self.app.patch(WINDOW, width=-20, opacity=3, min_width=300, max_width=100, alignment="middle",
                       skip_task_bar=True)
        # skip_task_bar comes last in a pass: it is applied although the values before it were refused.
        wait_until(lambda: "SKIP_TASKBAR" in self.app.xprop("_NET_WM_STATE"), what="the value after bad ones")
        self.assertEqual(self.app.frame_geometry()[2:], (600, 400))
        opacity = int(self.app.xprop("_NET_WM_WINDOW_OPACITY").split("=")[1])
        self.assertAlmostEqual(opacity / 0xFFFFFFFF, 0.5, places=3)
        with open(self.app.log_path) as f:
            log = f.read()
        for text in ["width must be between 0", "opacity must be between 0 and 1",
                     "The maximum size must not be less than the minimum size", "Invalid alignment"]:
            self.assertIn("Error updating window: " + text, log)

    def test_methods_and_unknown_method(self):
        for name in ["wait_until_ready_to_show", "to_front", "center", "start_resizing"]:
            result, error = self.app.invoke(WINDOW, name, {})
            self.assertIsNone(error, name)
        result, error = self.app.invoke(WINDOW, "fly")
        self.assertEqual(error, "Exception: Unknown method Window.fly")

    def test_center_after_a_size_change_uses_the_new_size(self):
        self.app.patch(WINDOW, width=400, height=300)
        result, error = self.app.invoke(WINDOW, "center", {})
        self.assertIsNone(error)
        screen = run("xwininfo", "-root")
        width = int([l for l in screen.splitlines() if "Width:" in l][0].split(":")[1])
        left, top, w, h = wait_until(lambda: (g := self.app.frame_geometry())[2:] == (400, 300) and g,
                                     what="the new size")
        self.assertLessEqual(abs(left + w / 2 - width / 2), 2)

    def test_skip_taskbar_and_movable_hints(self):
        self.app.patch(WINDOW, skip_task_bar=True, movable=False, brightness="dark")
        wait_until(lambda: "SKIP_TASKBAR" in self.app.xprop("_NET_WM_STATE"), what="skip taskbar")
        motif = self.app.xprop("_MOTIF_WM_HINTS").split("=")[1].split(",")
        functions = int(motif[1].strip(), 0)
        self.assertEqual(functions & 4, 0, "the move function is still offered")
        self.assertIn('"dark"', self.app.xprop("_GTK_THEME_VARIANT"))


def services_page():
    return {
        "title": "Services test",
        "_services": {
            "_c": "ServiceRegistry",
            "_i": 3,
            "_services": [
                {"_c": "NoSuchService", "_i": 20},
                {"_c": "Clipboard", "_i": 21},
                {"_c": "SharedPreferences", "_i": 22},
                {"_c": "StoragePaths", "_i": 23},
                {"_c": "UrlLauncher", "_i": 24},
                {"_c": "Share", "_i": 25},
                {"_c": "Battery", "_i": 26},
            ],
        },
        "views": [{"_c": "View", "_i": 10, "route": "/", "controls": [{"_c": "Text", "_i": 11, "value": "S"}]}],
    }


CLIPBOARD, PREFERENCES, PATHS, URLS, SHARE, BATTERY = 21, 22, 23, 24, 25, 26

HOSTILE_KEYS = ["a//b", "/leading", "trailing/", "", " spaced key ", "ünï\u00e7ødé ✓", "back\\slash", "dot.ted",
                "[section]", "x=y;z", "new\nline", "#hash", "%41", "\u0000nul"]


class ServicesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.home = tempfile.mkdtemp(prefix="korvel-home-")
        cls.browser_log = os.path.join(cls.home, "browser.log")
        stub = os.path.join(cls.home, "browser-stub")
        with open(stub, "w") as f:
            f.write("#!/usr/bin/python3\nimport json, sys\n"
                    "open(%r, 'a').write(json.dumps(sys.argv[1:]) + '\\n')\n" % cls.browser_log)
        os.chmod(stub, stat.S_IRWXU)
        cls.env = {"XDG_DATA_HOME": os.path.join(cls.home, "data"), "XDG_CACHE_HOME": os.path.join(cls.home, "cache"),
                   "XDG_CONFIG_HOME": os.path.join(cls.home, "config"), "BROWSER": stub}
        cls.app = App(services_page(), env=cls.env, name="services")

    @classmethod
    def tearDownClass(cls):
        cls.app.close()

    def call(self, control_id, name, args=None):
        return self.app.invoke(control_id, name, args)

    def test_unknown_service_is_skipped_and_the_rest_are_served(self):
        result, error = self.call(PATHS, "get_temporary_directory")
        self.assertIsNone(error)
        with open(self.app.log_path) as f:
            self.assertEqual(f.read().count("Unknown service: NoSuchService"), 1)

    def test_unknown_methods(self):
        table = [(CLIPBOARD, "paste", "Exception: Unknown Clipboard method: paste"),
                 (PREFERENCES, "flush", "Exception: Unknown SharedPreferences method: flush"),
                 (PATHS, "get_home", "Exception: Unknown StoragePaths method: get_home"),
                 (URLS, "launch", "Exception: Unknown UrlLauncher method: launch"),
                 (SHARE, "share", "Exception: Unknown Share method: share"),
                 (WINDOW, "paste", "Exception: Unknown method Window.paste")]
        for control_id, name, text in table:
            with self.subTest(name=name):
                self.assertEqual(self.call(control_id, name), (None, text))

    def test_a_service_of_a_later_issue_says_it_is_not_implemented(self):
        result, error = self.call(BATTERY, "get_battery_level")
        self.assertIsNone(result)
        self.assertIn("not implemented", error)

    def test_clipboard_text_is_utf8_byte_exact(self):
        text = "héllo ✓ 𝄞 \u00a0tab\there\nline"
        self.assertEqual(self.call(CLIPBOARD, "set", {"data": text}), (None, None))
        out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, timeout=10).stdout
        self.assertEqual(out, text.encode("utf-8"))
        # xclip stays in the background to serve the selection: it must not hold the test's output open.
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input="from xclip ✓".encode(), timeout=10,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: self.call(CLIPBOARD, "get")[0] == "from xclip ✓", what="text from xclip")

    def test_clipboard_png_is_read_by_another_program(self):
        png = _png(7, 5)
        self.assertEqual(self.call(CLIPBOARD, "set_image", {"data": png}), (None, None))
        out = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "image/png"], capture_output=True,
                             timeout=10).stdout
        self.assertEqual(out, png)
        result, error = self.call(CLIPBOARD, "get_image")
        self.assertEqual(result, png)

    def test_clipboard_rejects_bytes_that_are_not_an_image(self):
        self.call(CLIPBOARD, "set", {"data": "keep me"})
        result, error = self.call(CLIPBOARD, "set_image", {"data": b"not an image"})
        self.assertEqual(error, "Exception: data is not an image")
        result, error = self.call(CLIPBOARD, "set_image", {"data": [137, 80, "x"]})
        self.assertIsNotNone(error)
        self.assertEqual(self.call(CLIPBOARD, "get"), ("keep me", None))

    def test_clipboard_files_as_uri_list(self):
        paths = ["/tmp/with space/a file.txt", "/tmp/ünï.txt"]
        self.assertEqual(self.call(CLIPBOARD, "set_files", {"files": paths}), (True, None))
        out = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "text/uri-list"], capture_output=True,
                             timeout=10).stdout.decode()
        self.assertIn("file:///tmp/with%20space/a%20file.txt", out)
        self.assertEqual(self.call(CLIPBOARD, "get_files"), (paths, None))
        self.call(CLIPBOARD, "set", {"data": "text only"})
        self.assertEqual(self.call(CLIPBOARD, "get_files"), ([], None))

    def test_preferences(self):
        self.assertEqual(self.call(PREFERENCES, "clear"), (True, None))
        self.assertEqual(self.call(PREFERENCES, "get", {"key": "missing"}), (None, None))
        self.assertEqual(self.call(PREFERENCES, "contains_key", {"key": "missing"}), (False, None))
        self.assertEqual(self.call(PREFERENCES, "set", {"key": "p.a", "value": "1"}), (True, None))
        self.assertEqual(self.call(PREFERENCES, "set", {"key": "p.b", "value": "2"}), (True, None))
        self.assertEqual(self.call(PREFERENCES, "set", {"key": "q", "value": "3"}), (True, None))
        self.assertEqual(self.call(PREFERENCES, "get_keys", {"key_prefix": "p."}), (["p.a", "p.b"], None))
        self.assertEqual(self.call(PREFERENCES, "get_keys", {"key_prefix": ""})[0], ["p.a", "p.b", "q"])
        self.assertIn("key_prefix", self.call(PREFERENCES, "get_keys", {})[1])
        self.assertIn("key", self.call(PREFERENCES, "set", {"value": "x"})[1])
        self.assertEqual(self.call(PREFERENCES, "remove", {"key": "q"}), (True, None))
        self.assertEqual(self.call(PREFERENCES, "contains_key", {"key": "q"}), (False, None))

    def test_paths(self):
        cache, error = self.call(PATHS, "get_application_cache_directory")
        self.assertTrue(cache.startswith(self.env["XDG_CACHE_HOME"]), cache)
        self.assertEqual(self.call(PATHS, "get_console_log_filename")[0], cache + "/console.log")
        for name in ["get_external_cache_directories", "get_external_storage_directories",
                     "get_external_storage_directory"]:
            self.assertEqual(self.call(PATHS, name), (None, None))
        for name in ["get_application_documents_directory", "get_application_support_directory",
                     "get_library_directory", "get_temporary_directory"]:
            result, error = self.call(PATHS, name)
            self.assertIsNone(error)
            self.assertTrue(os.path.isabs(result), name)

    def test_links_reach_the_browser_as_one_argument(self):
        url = "https://example.com/a b?q=1&r=ü#frag"
        self.assertEqual(self.call(URLS, "launch_url", {"url": {"url": url, "target": "_blank"}}), (None, None))
        wait_until(lambda: os.path.exists(self.browser_log), what="the browser stub")
        args = json.loads(wait_until(lambda: open(self.browser_log).readline(), what="a line"))
        self.assertEqual(len(args), 1, args)
        self.assertTrue(args[0].startswith("https://example.com/a%20b?q=1&r="), args)
        self.assertEqual(self.call(URLS, "can_launch_url", {"url": "https://example.com"}), (True, None))
        self.assertEqual(self.call(URLS, "supports_launch_mode", {"mode": "externalApplication"}), (True, None))
        self.assertEqual(self.call(URLS, "supports_close_for_launch_mode", {"mode": "externalApplication"}),
                         (True, None))
        self.assertEqual(self.call(URLS, "supports_launch_mode", {"mode": "inAppWebView"}), (False, None))
        self.assertIn("url", self.call(URLS, "launch_url", {})[1])
        self.assertEqual(self.call(URLS, "close_in_app_web_view")[1],
                         "Exception: closeWebView() has not been implemented.")
        self.assertIn("http(s)", self.call(URLS, "launch_url", {"url": "mailto:a@b.c", "mode": "inAppWebView"})[1])

    def test_share(self):
        result, error = self.call(SHARE, "share_text", {"text": "hello"})
        self.assertEqual(result["status"], "unavailable")
        self.assertIsNotNone(self.call(SHARE, "share_text", {"text": ""})[1])
        self.assertIsNotNone(self.call(SHARE, "share_files", {"files": [{"name": "x"}]})[1])
        self.assertEqual(self.call(SHARE, "share_files", {"files": [{"data": [1, 2, 3]}]})[0]["status"], "unavailable")
        self.assertEqual(self.call(SHARE, "share_files", {"files": [{"data": "abc"}]})[1],
                         "Exception: data must be Uint8List or List<int>")


class PreferencesRestartTest(unittest.TestCase):
    def test_hostile_keys_survive_a_restart_exactly(self):
        home = tempfile.mkdtemp(prefix="korvel-prefs-")
        env = {"XDG_DATA_HOME": os.path.join(home, "data"), "XDG_CONFIG_HOME": os.path.join(home, "config")}
        app = App(services_page(), env=env, name="preferences-1")
        try:
            for i, key in enumerate(HOSTILE_KEYS):
                self.assertEqual(app.invoke(PREFERENCES, "set", {"key": key, "value": "v%d\u2713" % i}), (True, None))
        finally:
            time.sleep(0.3)  # past the moment that gathers writes
            app.close()
        app = App(services_page(), env=env, name="preferences-2")
        try:
            keys, error = app.invoke(PREFERENCES, "get_keys", {"key_prefix": ""})
            self.assertEqual(sorted(keys), sorted(HOSTILE_KEYS))
            for i, key in enumerate(HOSTILE_KEYS):
                self.assertEqual(app.invoke(PREFERENCES, "get", {"key": key}), ("v%d\u2713" % i, None), repr(key))
        finally:
            app.close()


def _png(width, height):
    import struct
    import zlib

    raw = b"".join(b"\x00" + bytes([x * 30 % 256, y * 40 % 256, 128]) * width for y in range(height) for x in [0])
    raw = b"".join(b"\x00" + b"".join(bytes([x * 30 % 256, y * 40 % 256, 128]) for x in range(width))
                   for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    unittest.main()
