#!/usr/bin/python3
"""The program on a Wayland desktop that also offers X (weston's headless back end with XWayland),
as its protocol log (WAYLAND_DEBUG=client) tells: at scale 1 it keeps to X, where its windows go
where they were designed; on a screen scaled to 2 it is a Wayland client of its own accord, draws
at the screen's scale, its pictures sharp on weston's screenshot (every pixel of the toolbar's
pixel art a square of 2 x 2 alike), and the cards, shown by a screen reader's press, take titles a
person reads, never their design captions. A platform the user chose stands on either screen.

Usage: wayland_scale_test.py <program>. Exits 77 (skipped) when a tool is missing."""

import importlib.util
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop import Checks, require_tools, skip  # noqa: E402
from xserver import own_session_bus, wait_for  # noqa: E402

require_tools("weston", "weston-screenshooter", "Xwayland", "dbus-run-session", "xwininfo")
if not os.path.exists("/usr/share/dbus-1/services/org.a11y.Bus.service"):
    skip("the accessibility bus is not installed (package at-spi2-core)")
if importlib.util.find_spec("pyatspi") is None:
    skip("pyatspi is not installed for " + sys.executable + " (package python3-pyatspi)")
try:
    import gi

    gi.require_version("GdkPixbuf", "2.0")
    from gi.repository import GdkPixbuf
except (ImportError, ValueError) as error:
    skip(f"GdkPixbuf through python3-gi is not available ({error})")
check = Checks()

CARDS = (("О программе", "О программе — Смехотвор"), ("Об авторе", "Об авторе — Смехотвор"))
DESIGN_CAPTIONS = ("Form2", "Обо мне...")
# The toolbar's pictures, in the main window's own coordinates: left of the counter.
TOOLBAR = (290, 40)


class Weston:
    """A headless weston at one scale with XWayland, in the test's own runtime folder."""

    def __init__(self, runtime, scale):
        self.socket = f"smekhotvor-test-{scale}"
        self.log = os.path.join(runtime, f"weston-{scale}.log")
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", f"--scale={scale}", "--use-pixman",
             "--width=1024", "--height=768", "--xwayland", "--no-config", "--debug",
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

    def screenshot(self, folder):
        """What the screen shows, as weston's own screenshot client saves it in `folder`."""
        for old in os.listdir(folder):
            if old.startswith("wayland-screenshot"):
                os.remove(os.path.join(folder, old))
        subprocess.run(["weston-screenshooter"], cwd=folder, check=True,
                       env={**os.environ, "WAYLAND_DISPLAY": self.socket})
        taken = [name for name in os.listdir(folder) if name.startswith("wayland-screenshot")]
        return GdkPixbuf.Pixbuf.new_from_file(os.path.join(folder, taken[0]))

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


def blurred_blocks(picture, scale):
    """Of the squares of scale x scale pixels that the toolbar's pixels become on the screen, how
    many are not of one colour, and how many there are. The main window's background is the only
    pure black on the screen (no card is up), and its top-left corner is the window's own."""
    channels, stride, pixels = picture.get_n_channels(), picture.get_rowstride(), picture.get_pixels()

    def colour(x, y):
        start = y * stride + x * channels
        return bytes(pixels[start:start + 3])

    def first_black(y):
        row = pixels[y * stride:y * stride + picture.get_width() * channels]
        at = row.find(b"\0\0\0")
        while at >= 0 and at % channels:
            at = row.find(b"\0\0\0", at + 1)
        return at // channels if at >= 0 else None

    rows = [(y, first_black(y)) for y in range(picture.get_height())]
    black = [(x, y) for y, x in rows if x is not None]
    if not black:
        return None
    left, top = min(x for x, _ in black), min(y for _, y in black)
    squares = [(left + column * scale, top + row * scale)
               for row in range(TOOLBAR[1]) for column in range(TOOLBAR[0])]
    mixed = sum(1 for x, y in squares
                if len({colour(x + dx, y + dy) for dx in range(scale) for dy in range(scale)}) > 1)
    return mixed, len(squares)


def run(program, weston, log_path, pyatspi, platform=None, cards=False, screenshot=None):
    """Starts the program on `weston`'s desktop, its protocol log in `log_path`; takes a screenshot
    into the folder `screenshot` names, if any, and shows the cards when asked; returns the titles
    its Wayland windows asked for, whether it put a window on weston's X display, its protocol log
    and the screenshot."""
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
        picture = None
        if screenshot is not None:
            # Until the window has drawn its toolbar.
            picture = wait_for("the main window on the screen", lambda: (
                lambda shot: shot if blurred_blocks(shot, 1) else None)(
                    weston.screenshot(screenshot)))
        if cards:
            show_cards(pyatspi, app.pid)
        places = main_window_places(weston, log_path)
    finally:
        app.terminate()
        app.wait(10)
    with open(log_path) as log:
        protocol = log.read()
    titles = re.findall(r'xdg_toplevel@\d+\.set_title\("([^"]*)"\)', protocol)
    return titles, places, protocol, picture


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
                titles, places, protocol, picture = run(
                    program, weston, log_path, pyatspi, cards=scale == 2,
                    screenshot=runtime if scale == 2 else None)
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
                    mixed, squares = blurred_blocks(picture, 2)
                    check(mixed == 0, f"scale 2: the toolbar's pictures are sharp, each pixel 2 x 2 "
                                      f"alike ({mixed} of {squares} squares mixed)")
                    check(titles == ["Смехотвор"] + [title for _, title in CARDS],
                          f"scale 2: the windows' titles are the program's and the cards' names "
                          f"({titles})")
                    check(not any(caption in protocol for caption in DESIGN_CAPTIONS),
                          "scale 2: no design caption reaches the desktop")
                # The user's choice of platform, the other way round, stands.
                chosen = "wayland" if scale == 1 else "xcb"
                titles, places, _, picture = run(
                    program, weston, log_path, pyatspi, platform=chosen,
                    screenshot=runtime if scale == 2 else None)
                if picture is not None:
                    # What the scaled screen would show without the program's choice: for the
                    # record, since how a compositor enlarges an X window is its own affair.
                    mixed, squares = blurred_blocks(picture, 2)
                    print(f"scale 2 through XWayland: {mixed} of {squares} squares mixed")
                expected = "wayland" if chosen == "wayland" else "x"
                check(places == ("Смехотвор", frozenset({expected})),
                      f"scale {scale}: QT_QPA_PLATFORM={chosen} stands ({places})")
            finally:
                weston.stop()
    check.exit()


main()
