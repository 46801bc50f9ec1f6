#include "bootstrap/bootstrap_script.h"

#include <string>

namespace korvel {

// What the script does before it needs anything of the app. It runs again at the start of the script,
// where it only binds names of modules already imported.
const char* const kBootstrapPrelude = R"PY(import os, runpy, socket, sys, traceback

if "_korvel_prelude_done" not in globals():
    if os.environ.get("KORVEL_STARTUP_TRACE", "0") not in ("", "0"):
        # Start-up marks for the start-up benchmark, in the client's form: when the script proper starts,
        # when the program's module starts, and when the program listens.
        import time

        def _korvel_mark(name):
            os.write(2, b"startup-mark %s %d\n" % (name.encode(), time.monotonic_ns()))

        _korvel_listen = socket.socket.listen

        def _korvel_traced_listen(self, *args):
            _korvel_listen(self, *args)
            _korvel_mark("listening")

        socket.socket.listen = _korvel_traced_listen

    def _korvel_library_lookup(name):
        if not isinstance(name, str):
            return None
        if os.path.exists(name):
            return name
        if sys.platform == "ios":
            base = os.path.dirname(sys.executable)
            for candidate in ("Frameworks/%s.framework/%s" % (name, name),
                              "Frameworks/lib%s.framework/lib%s" % (name, name)):
                path = os.path.join(base, candidate)
                if os.path.exists(path):
                    return path
        native_dir = os.environ.get("ANDROID_NATIVE_LIBRARY_DIR")
        if native_dir:
            for candidate in ("lib%s.so" % name, "%s.so" % name, name):
                path = os.path.join(native_dir, candidate)
                if os.path.exists(path):
                    return path
        return None

    def _korvel_patch_ctypes(name, module):
        # The library lookup goes first, in the loading constructor and in the search function.
        if name == "ctypes":
            cdll_init = module.CDLL.__init__

            def korvel_cdll_init(self, name, *args, **kwargs):
                cdll_init(self, _korvel_library_lookup(name) or name, *args, **kwargs)

            module.CDLL.__init__ = korvel_cdll_init
        else:
            find_library = module.find_library

            def korvel_find_library(name):
                return _korvel_library_lookup(name) or find_library(name)

            module.find_library = korvel_find_library

    class _KorvelCtypesFinder:
        # Importing ctypes costs milliseconds (and a library load) that most programs never need: its two
        # modules are patched when the program first imports them.
        @staticmethod
        def find_spec(name, path=None, target=None):
            if name not in ("ctypes", "ctypes.util"):
                return None
            import importlib.machinery

            spec = importlib.machinery.PathFinder.find_spec(name, path, target)
            if spec is None or not hasattr(spec.loader, "exec_module"):
                return spec
            exec_module = spec.loader.exec_module

            def exec_and_patch(module):
                exec_module(module)
                _korvel_patch_ctypes(name, module)

            spec.loader.exec_module = exec_and_patch
            return spec

    for _korvel_name in ("ctypes", "ctypes.util"):
        if _korvel_name in sys.modules:
            _korvel_patch_ctypes(_korvel_name, sys.modules[_korvel_name])
    sys.meta_path.insert(0, _KorvelCtypesFinder)
    # Programs serve the client from an asyncio event loop: importing it here, while the window is made,
    # takes the largest import off the way to the page.
    import asyncio
    _korvel_prelude_done = True
)PY";

namespace {

// The log is opened and the socket connected before stdout and stderr are redirected, so a failure
// there still shows on the original stderr. An address with a colon means TCP and is split at the
// last one ("localhost:5000" gives port 5000); one without is a Unix socket path. sys.exit is
// replaced before the module runs, and its flag lets only the first call report, so the closing
// sys.exit does nothing if the program has already called it. None is sent as 0, a text is logged
// and sent as 1, and an uncaught exception other than SystemExit leaves a traceback and sends 100.
const std::string script = std::string(kBootstrapPrelude) + R"PY(
if "_korvel_mark" in globals():
    _korvel_mark("bootstrap script")

os.environ["CRYPTOGRAPHY_OPENSSL_NO_LEGACY"] = "1"
os.environ["OPENBLAS_NUM_THREADS"] = "1"

_korvel_log = open("{outLogFilename}", "w+", buffering=1)

_korvel_address = os.environ.get("KORVEL_PYTHON_CALLBACK_SOCKET_ADDR", "")
if ":" in _korvel_address:
    _korvel_host, _korvel_port = _korvel_address.rsplit(":", 1)
    _korvel_socket = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    _korvel_socket.connect((_korvel_host, int(_korvel_port)))
else:
    _korvel_socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    _korvel_socket.connect(_korvel_address)

sys.stdout = sys.stderr = _korvel_log

_korvel_reported = False


def korvel_exit(code=0):
    # Reports the exit code once; the client decides what happens next.
    global _korvel_reported
    if _korvel_reported:
        return
    _korvel_reported = True
    if code is None:
        code = 0
    elif not isinstance(code, int):
        print(code, file=sys.stderr)
        code = 1
    try:
        _korvel_socket.sendall(str(code).encode("ascii"))
    finally:
        _korvel_log.close()
        _korvel_socket.close()


sys.exit = korvel_exit

_korvel_code = 0
try:
    import certifi

    os.environ["REQUESTS_CA_BUNDLE"] = certifi.where()
    os.environ["SSL_CERT_FILE"] = certifi.where()
    if os.environ.get("KORVEL_PLATFORM") == "android":
        import ssl

        def _korvel_https_context(*args, **kwargs):
            return ssl.create_default_context(cafile=certifi.where())

        ssl._create_default_https_context = _korvel_https_context
    sys.argv = {argv}
    if "_korvel_mark" in globals():
        _korvel_mark("program")
    runpy.run_module("{module_name}", run_name="__main__")
except SystemExit as e:
    _korvel_code = e.code
except BaseException:
    traceback.print_exc()
    _korvel_code = 100

sys.exit(_korvel_code)
)PY";

}  // namespace

// Points into `script`, so it must stay defined below it: within one source file, globals are
// initialised in order of definition. Static initialisers elsewhere must not read it, as it may
// not be set yet; the prelude is a plain literal and has no such limit.
const char* const kBootstrapScript = script.c_str();

}  // namespace korvel
