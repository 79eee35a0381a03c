#!/usr/bin/python3
"""The program on a Wayland desktop that also offers X (weston's headless back end with XWayland),
as its protocol log (WAYLAND_DEBUG=client) tells: at scale 1 it keeps to X, where its windows go
where they were designed; on a screen scaled to 2 it is a Wayland client of its own accord, draws
at the screen's scale, and the cards, shown by a screen reader's press, take titles a person
reads, never their design captions. A platform the user chose stands on either screen.

Usage: wayland_scale_test.py <program>. Exits 77 (skipped) when a tool is missing."""

import importlib.util
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop import Checks, require_tools, skip  # noqa: E402
from xserver import own_session_bus, wait_for  # noqa: E402

require_tools("weston", "Xwayland", "dbus-run-session", "xwininfo")
if not os.path.exists("/usr/share/dbus-1/services/org.a11y.Bus.service"):
    skip("the accessibility bus is not installed (package at-spi2-core)")
if importlib.util.find_spec("pyatspi") is None:
    skip("pyatspi is not installed for " + sys.executable + " (package python3-pyatspi)")
check = Checks()

CARDS = (("О программе", "О программе — Смехотвор"), ("Об авторе", "Об авторе — Смехотвор"))
DESIGN_CAPTIONS = ("Form2", "Обо мне...")


class Weston:
    """A headless weston at one scale with XWayland, in the test's own runtime folder."""

    def __init__(self, runtime, scale):
        self.socket = f"smekhotvor-test-{scale}"
        self.log = os.path.join(runtime, f"weston-{scale}.log")
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", f"--scale={scale}", "--use-pixman",
             "--width=1024", "--height=768", "--xwayland", "--no-config",
             f"--socket={self.socket}", f"--log={self.log}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            self.display = wait_for("weston's X display", self.x_display)
        except AssertionError:
            self.stop()
            raise

    def x_display(self):
        if self.process.poll() is not None:
            raise AssertionError("weston ended at start")
        try:
            with open(self.log) as log:
                found = re.search(r"xserver listening on display (:\d+)", log.read())
        except FileNotFoundError:
            return None
        return found.group(1) if found else None

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


def application(pyatspi, pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid and app.childCount:
            return app
    return None


def children_named(parent, role, name):
    return [child for child in parent if child is not None and child.getRoleName() == role
            and child.name == name]


def show_cards(pyatspi, pid):
    """Presses the main window's buttons for both cards, as a screen reader does, and waits until
    each card is on the screen."""
    app = wait_for("the program on the bus", lambda: application(pyatspi, pid))
    main = wait_for("the main window", lambda: next(iter(children_named(app, "frame", "Смехотвор")),
                                                    None))
    for button, _ in CARDS:
        press = children_named(main, "push button", button)[0].queryAction()
        assert press.doAction(0), f"{button} refused its press"
        wait_for(button, lambda: any(card.getState().contains(pyatspi.STATE_SHOWING)
                                     for card in children_named(app, "dialog", button)))


def run(program, weston, log_path, pyatspi, platform=None, cards=False):
    """Starts the program on `weston`'s desktop, its protocol log in `log_path`; shows the cards
    when asked; returns the titles its Wayland windows asked for and whether it put a window on
    weston's X display."""
    environment = {key: value for key, value in os.environ.items()
                   if not key.startswith(("QT_", "WAYLAND", "DISPLAY"))}
    environment.update(WAYLAND_DISPLAY=weston.socket, DISPLAY=weston.display,
                       WAYLAND_DEBUG="client", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    if platform is not None:
        environment["QT_QPA_PLATFORM"] = platform
    with open(log_path, "w") as log:
        app = subprocess.Popen([program], env=environment, stdout=subprocess.DEVNULL, stderr=log)
    try:
        wait_for("the main window", lambda: "Смехотвор" in main_window_places(weston, log_path))
        if cards:
            show_cards(pyatspi, app.pid)
        places = main_window_places(weston, log_path)
    finally:
        app.terminate()
        app.wait(10)
    with open(log_path) as log:
        protocol = log.read()
    titles = re.findall(r'xdg_toplevel@\d+\.set_title\("([^"]*)"\)', protocol)
    return titles, places, protocol


def main_window_places(weston, log_path):
    """Where the main window's title is found: "wayland" when the protocol log asks for it, "x"
    when weston's X server holds a window of that name."""
    places = set()
    with open(log_path) as log:
        if 'set_title("Смехотвор")' in log.read():
            places.add("wayland")
    tree = subprocess.run(["xwininfo", "-display", weston.display, "-root", "-tree"],
                          capture_output=True, text=True).stdout
    if '"Смехотвор"' in tree:
        places.add("x")
    return ("Смехотвор", frozenset(places)) if places else ()


def main():
    program = sys.argv[1]
    with own_session_bus() as runtime:
        import pyatspi

        for scale in (1, 2):
            weston = Weston(runtime, scale)
            try:
                log_path = os.path.join(runtime, f"protocol-{scale}.log")
                titles, places, protocol = run(program, weston, log_path, pyatspi,
                                               cards=scale == 2)
                check("wl_output@" in protocol and f".scale({scale})" in protocol,
                      f"scale {scale}: the program asked the screen's scale before Qt started")
                if scale == 1:
                    check(places == ("Смехотвор", frozenset({"x"})),
                          f"scale 1: the main window is an X window, through XWayland ({places})")
                    check(titles == [], f"scale 1: no Wayland window of its own ({titles})")
                else:
                    check(places == ("Смехотвор", frozenset({"wayland"})),
                          f"scale 2: the main window is a Wayland window ({places})")
                    check("set_buffer_scale(2)" in protocol,
                          "scale 2: its windows are drawn at the screen's scale")
                    check(titles == ["Смехотвор"] + [title for _, title in CARDS],
                          f"scale 2: the windows' titles are the program's and the cards' names "
                          f"({titles})")
                    check(not any(caption in protocol for caption in DESIGN_CAPTIONS),
                          "scale 2: no design caption reaches the desktop")
                # The user's choice of platform, the other way round, stands.
                chosen = "wayland" if scale == 1 else "xcb"
                titles, places, _ = run(program, weston, log_path, pyatspi, platform=chosen)
                expected = "wayland" if chosen == "wayland" else "x"
                check(places == ("Смехотвор", frozenset({expected})),
                      f"scale {scale}: QT_QPA_PLATFORM={chosen} stands ({places})")
            finally:
                weston.stop()
    check.exit()


main()
