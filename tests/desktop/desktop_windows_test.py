#!/usr/bin/python3
"""The program's windows on a real X server with a window manager (Xvfb and openbox), driven with
xdotool and looked at with xprop and libwnck, the library the desktops' taskbars use:

- each card belongs to the main window: no taskbar entry of its own, stays above the main window;
- every window carries its own title, nothing appended;
- a file dialog and a message box come up above the stay-on-top cards, under the pointer, and
  the cards are on top again once they close;
- Ctrl+C puts the surname shown on the clipboard and in the selection the middle button pastes;
- closing the main window with both cards up ends the program with exit code 0;
- nothing is written to the user's home.

Usage: desktop_windows_test.py <program>. Exits 77 (skipped) when a tool is missing."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop import (Checks, desktop_session, request_close, require_tools, stacking,  # noqa: E402
                     taskbar_library, x)
from xserver import wait_for  # noqa: E402

require_tools("Xvfb", "openbox", "xdotool", "xprop", "xwininfo")
Gdk, Wnck = taskbar_library()
check = Checks()


def comes_true(condition, seconds=5):
    """Whether `condition` holds within `seconds`: the window manager and the program answer in
    their own time, so a check waits for what it expects rather than for a fixed time."""
    try:
        return bool(wait_for("", condition, seconds))
    except AssertionError:
        return False




def title(window):
    line = x("xprop", "-id", str(window), "_NET_WM_NAME")
    return line.split("=", 1)[1].strip().strip('"') if "=" in line else ""


def states(window):
    return x("xprop", "-id", str(window), "_NET_WM_STATE")


def transient_for(window):
    line = x("xprop", "-id", str(window), "WM_TRANSIENT_FOR")
    return int(line.split("#", 1)[1], 16) if "#" in line else None


def frame_of(window):
    for line in x("xwininfo", "-children", "-id", str(window)).splitlines():
        if "Parent window id:" in line:
            return int(line.split(":", 1)[1].split()[0], 16)
    return None


def pointer():
    """Where the pointer is, and the window under it."""
    place = dict(line.split("=", 1) for line in
                 x("xdotool", "getmouselocation", "--shell").splitlines() if "=" in line)
    return int(place["X"]), int(place["Y"]), int(place["WINDOW"])


def move_pointer(px, py):
    """Moves the pointer and waits until the server has it there (xdotool's own --sync waits for a
    movement, and there is none when the pointer is already in place)."""
    x("xdotool", "mousemove", str(px), str(py))
    wait_for(f"the pointer at {px},{py}", lambda: pointer()[:2] == (px, py))


def window_under_pointer_at(px, py):
    move_pointer(px, py)
    return pointer()[2]


def centre(window):
    geometry = {}
    for line in x("xwininfo", "-id", str(window)).splitlines():
        key, _, value = line.strip().partition(":")
        geometry[key] = value.strip()
    return (int(geometry["Absolute upper-left X"]) + int(geometry["Width"]) // 2,
            int(geometry["Absolute upper-left Y"]) + int(geometry["Height"]) // 2)


def taskbar_entries():
    """Names of the windows a taskbar lists, as libwnck gives them."""
    screen = Wnck.Screen.get_default()
    screen.force_update()
    return [w.get_name() for w in screen.get_windows() if not w.is_skip_tasklist()]


def main_window_entry():
    screen = Wnck.Screen.get_default()
    screen.force_update()
    return next(w for w in screen.get_windows() if not w.is_skip_tasklist())


def active_window():
    line = x("xprop", "-root", "_NET_ACTIVE_WINDOW")
    return int(line.split("#", 1)[1].split(",")[0], 16) if "#" in line else None


def upper_left(window):
    geometry = {}
    for line in x("xwininfo", "-id", str(window)).splitlines():
        key, _, value = line.strip().partition(":")
        geometry[key] = value.strip()
    return int(geometry["Absolute upper-left X"]), int(geometry["Absolute upper-left Y"])



def pasted(selection):
    """What another program pastes from the X selection of that name, as a GTK program does."""
    import gi

    gi.require_version("Gtk", "3.0")
    from gi.repository import Gtk

    return Gtk.Clipboard.get(Gdk.Atom.intern(selection, False)).wait_for_text()


def click(window, px, py):
    left, top = upper_left(window)
    move_pointer(left + px, top + py)
    x("xdotool", "click", "1")


def new_window(known):
    return lambda: next((w for w in stacking() if w not in known), None)


def main():
    program = sys.argv[1]
    with desktop_session() as environment:
        Gdk.init([])
        run(program, environment)
    check.exit()


def run(program, environment):
    home = environment["HOME"]
    app = None
    try:
        app = subprocess.Popen([program], env=environment)
        main_window = wait_for("the main window", lambda: stacking()[0] if stacking() else None)
        check(title(main_window) == "Смехотвор", "the main window's title is the program's title")
        wait_for("the main window to be active", lambda: active_window() == main_window)
        x("xdotool", "key", "ctrl+c")
        check(comes_true(lambda: pasted("CLIPBOARD") == pasted("PRIMARY") == "Смехотворченко"),
              "Ctrl+C puts the surname shown on the clipboard and in the selection, where another "
              "program pastes it")

        click(main_window, 185, 20)
        information = wait_for("the information card", new_window({main_window}))
        click(main_window, 233, 20)
        author = wait_for("the author card", new_window({main_window, information}))
        cards = (information, author)
        check(comes_true(lambda: title(information) == "Form2" and title(author) == "Обо мне..."),
              "the cards carry their captions exactly")
        check(comes_true(lambda: all(transient_for(card) == main_window for card in cards)),
              "the cards belong to the main window")
        check(comes_true(lambda: all("_NET_WM_STATE_ABOVE" in states(card) for card in cards)),
              "the cards stay on top")
        check(comes_true(lambda: taskbar_entries() == ["Смехотвор"]),
              "the taskbar lists the main window only")
        check(comes_true(lambda: not main_window_entry().get_icon_is_fallback()),
              "the main window's entry has its icon")
        check(comes_true(lambda: active_window() == author),
              "the card shown last is the active window")
        check(comes_true(lambda: upper_left(information) == ((1280 - 323) // 2, (1024 - 338) // 2)),
              "the information card is centred on the screen")

        # A close request to a card hides only that card; shown again, it is where it was.
        request_close(author)
        wait_for("the author card to hide", lambda: author not in stacking())
        check(information in stacking() and main_window in stacking(),
              "a close request to a card hides only that card")
        # Another point of the picture than the first click's: a press where the last one was and
        # soon after it is a double click, which the picture does not answer.
        click(main_window, 245, 30)
        author = wait_for("the author card again", new_window({main_window, information}))
        check(comes_true(lambda: upper_left(author) == ((1280 - 321) // 2, (1024 - 341) // 2)),
              "the author card comes back at its centred place")
        cards = (information, author)

        click(main_window, 75, 20)
        dialog = wait_for("the open dialog", new_window({main_window, *cards}))
        check(comes_true(lambda: stacking()[-1] == dialog), "the open dialog lies above the cards")
        check(comes_true(lambda: title(dialog) != "") and "Смехотвор" not in title(dialog),
              f"the dialog keeps its own title ({title(dialog)})")
        check(comes_true(lambda: not any("_NET_WM_STATE_ABOVE" in states(card) for card in cards)),
              "the cards are lowered while the dialog is up")
        check(comes_true(lambda: window_under_pointer_at(*centre(dialog)) == frame_of(dialog)),
              "the dialog is under the pointer at its centre")
        check(comes_true(lambda: taskbar_entries() == ["Смехотвор"]),
              "the dialog has no taskbar entry")

        # Typed only once the dialog has the keyboard, so that no key goes elsewhere.
        wait_for("the open dialog to be active", lambda: active_window() == dialog)
        x("xdotool", "type", "--delay", "10", "/nonexistent-folder/list.fam")
        x("xdotool", "key", "Return")
        box = wait_for("the message box", lambda: next(
            (w for w in stacking() if w not in (main_window, *cards, dialog)), None))
        check(comes_true(lambda: stacking()[-1] == box), "the message box lies above the cards")
        check(comes_true(lambda: title(box) == "Смехотвор"),
              "the message box carries the program's title")
        check(comes_true(lambda: window_under_pointer_at(*centre(box)) == frame_of(box)),
              "the message box is under the pointer at its centre")
        check(comes_true(lambda: taskbar_entries() == ["Смехотвор"]),
              "the message box has no taskbar entry")
        wait_for("the message box to be active", lambda: active_window() == box)
        x("xdotool", "key", "Return")
        wait_for("the message box to close", lambda: box not in stacking())
        check(comes_true(lambda: all("_NET_WM_STATE_ABOVE" in states(card) for card in cards)),
              "the cards are on top again")

        def cards_above_main_window():
            order = stacking()
            return all(order.index(card) > order.index(main_window) for card in cards)
        check(comes_true(cards_above_main_window), "the cards lie above the main window again")

        request_close(main_window)
        try:
            code = app.wait(timeout=10)
        except subprocess.TimeoutExpired:
            code = None
        check(code == 0, f"closing the main window with both cards up ends the program ({code})")
        left = [os.path.join(d, f) for d, _, files in os.walk(home) for f in files]
        check(not left, f"nothing is written to the user's home {left}")
    finally:
        if app is not None and app.poll() is None:
            app.kill()


main()
