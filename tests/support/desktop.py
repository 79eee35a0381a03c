"""What the desktop tests share: skipping where a tool is missing, a list of checks that all run
before the verdict, and the window manager's view of the windows (xprop and libwnck, the library
the desktops' taskbars use), and a desktop of their own to run the program on."""

import contextlib
import os
import shutil
import subprocess
import sys
import tempfile

from xserver import start_window_manager, start_x_server

SKIPPED = 77


def skip(reason):
    print(f"skipped: {reason}")
    sys.exit(SKIPPED)


def require_tools(*tools):
    for tool in tools:
        if shutil.which(tool) is None:
            skip(f"{tool} is not installed")


@contextlib.contextmanager
def desktop_session():
    """An X server of its own with openbox on it, and the environment to start the program in
    there: a fresh home and runtime folder, and none of the caller's Qt, XDG or Wayland settings.
    This process's own DISPLAY names that server too. All of it goes afterwards."""
    server, display = start_x_server()
    home, runtime, window_manager_home = (tempfile.mkdtemp(prefix=f"smekhotvor-{name}-")
                                          for name in ("home", "runtime", "openbox"))
    environment = {key: value for key, value in os.environ.items()
                   if not key.startswith(("QT_", "XDG_", "WAYLAND"))}
    environment.update(DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=runtime, LANG="C.UTF-8")
    os.environ.update(DISPLAY=display)
    window_manager = start_window_manager({**environment, "HOME": window_manager_home})
    try:
        yield environment
    finally:
        window_manager.terminate()
        server.terminate()
        for folder in (home, runtime, window_manager_home):
            shutil.rmtree(folder, ignore_errors=True)


def taskbar_library():
    """GDK and libwnck through python3-gi, or a skip where they are missing."""
    try:
        import gi

        gi.require_version("Wnck", "3.0")
        gi.require_version("Gdk", "3.0")
        from gi.repository import Gdk, Wnck
    except (ImportError, ValueError) as error:
        skip(f"libwnck through python3-gi is not available ({error})")
    return Gdk, Wnck


class Checks:
    """Every check is printed and runs; the test fails at the end if any did."""

    def __init__(self):
        self.failures = []

    def __call__(self, condition, what):
        print(("ok:   " if condition else "FAIL: ") + what)
        if not condition:
            self.failures.append(what)

    def exit(self):
        sys.exit(1 if self.failures else 0)


def x(*command, env=None):
    return subprocess.run(command, capture_output=True, text=True, check=False, env=env).stdout


def stacking():
    """Client windows, bottom first, as the window manager stacks them."""
    line = x("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    if "#" not in line:
        return []
    return [int(w, 16) for w in line.split("#", 1)[1].replace(",", " ").split()]


def request_close(window):
    """Asks the window manager to close the window, as Alt+F4 or the close button do: it sends the
    window the close request. Asked through the taskbar library rather than with keys, so that it
    does not depend on where the keyboard focus is at that moment."""
    Gdk, Wnck = taskbar_library()
    screen = Wnck.Screen.get_default()
    screen.force_update()
    next(w for w in screen.get_windows() if w.get_xid() == window).close(0)
    Gdk.flush()
