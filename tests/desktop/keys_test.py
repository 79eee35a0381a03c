#!/usr/bin/python3
"""The program's keys on a real X server with a window manager (Xvfb and openbox), typed from
outside as a person types them:

- a key held down acts once, also when its repeats come as a loaded machine delivers them, late
  enough that Qt does not flag them (the server's release and press of each repeat are sent apart,
  with their equal server times);
- keys typed ahead while the program is busy reach, in order, the window that gets the keyboard:
  the save dialog that the first key opens and the main window after it, and the main window after
  a card or a message box that the first key closes (the program is stopped while they are
  typed, as a busy program does not read them, and goes on with all of them waiting);
- with a layout that has no Latin letters (Russian), Ctrl+G, Ctrl+L, Ctrl+O and Ctrl+S work.

The surnames made are counted in the file the program saves.

Usage: keys_test.py <program>. Exits 77 (skipped) when a tool is missing."""

import contextlib
import ctypes
import os
import signal
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop import Checks, desktop_session, require_tools, stacking, x  # noqa: E402
from xserver import wait_for  # noqa: E402

require_tools("Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "setxkbmap")
check = Checks()

RETURN_KEYCODE = 36
COLLAPSED_HEIGHT = 157


def active_window():
    line = x("xprop", "-root", "_NET_ACTIVE_WINDOW")
    return int(line.split("#", 1)[1].split(",")[0], 16) if "#" in line else None


def outer_height(window):
    """The height of the window with its frame, as the program sets it."""
    frame = window
    for line in x("xwininfo", "-children", "-id", str(window)).splitlines():
        if "Parent window id:" in line and "(the root window)" not in line:
            frame = int(line.split(":", 1)[1].split()[0], 16)
    for line in x("xwininfo", "-id", str(frame)).splitlines():
        if "Height:" in line:
            return int(line.split(":", 1)[1])
    return None


def expanded(window):
    return outer_height(window) > COLLAPSED_HEIGHT


class ServerKeys:
    """Key events sent to a window through the X server with the times they carry, as the server
    itself sends a held key's repeats."""

    def __init__(self, display):
        self.xcb = ctypes.CDLL("libxcb.so.1")
        self.xcb.xcb_connect.restype = ctypes.c_void_p
        self.xcb.xcb_connect.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
        self.xcb.xcb_send_event.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint32,
                                            ctypes.c_uint32, ctypes.c_char_p]
        self.xcb.xcb_flush.argtypes = [ctypes.c_void_p]
        self.xcb.xcb_disconnect.argtypes = [ctypes.c_void_p]
        self.connection = self.xcb.xcb_connect(display.encode(), None)
        root = [line for line in x("xwininfo", "-root").splitlines() if "Window id:" in line]
        self.root = int(root[0].split("Window id:")[1].split()[0], 16)

    def send(self, window, press, keycode, server_time):
        event_type, mask = (2, 1) if press else (3, 2)  # KeyPress, KeyRelease and their masks
        event = struct.pack("=BBHIIIIhhhhHBB", event_type, keycode, 0, server_time, self.root,
                            window, 0, 0, 0, 0, 0, 0, 1, 0)
        self.xcb.xcb_send_event(self.connection, 0, window, mask, event)
        self.xcb.xcb_flush(self.connection)

    def close(self):
        self.xcb.xcb_disconnect(self.connection)


class Program:
    def __init__(self, path, environment, home):
        self.path, self.environment, self.home = path, environment, home
        self.saves = 0

    @contextlib.contextmanager
    def run(self):
        """The program started afresh, its main window active; ended afterwards."""
        app = subprocess.Popen([self.path], env=self.environment, cwd=self.home)
        try:
            main = wait_for("the main window", lambda: stacking()[0] if stacking() else None)
            wait_for("the main window to be active", lambda: active_window() == main)
            yield app, main
        finally:
            app.kill()
            app.wait()
            wait_for("the windows to go", lambda: not stacking())

    def surnames(self, main, name=None, save_key="ctrl+s"):
        """Saves the list with `save_key` under a new name and gives its number of lines."""
        wait_for("the main window to be active", lambda: active_window() == main)
        x("xdotool", "key", save_key)
        wait_for("the save dialog", lambda: active_window() not in (None, main))
        self.saves += 1
        # A bare name goes to the folder the dialog opens in, the home where the program started;
        # else the whole path, over the one the dialog proposes after a failed save.
        typed = name or os.path.join(self.home, f"list{self.saves}")
        name = name or f"list{self.saves}"
        x("xdotool", "key", "ctrl+a")
        x("xdotool", "type", "--delay", "10", typed)
        x("xdotool", "key", "Return")
        path = os.path.join(self.home, name + ".fam")
        wait_for("the saved list", lambda: os.path.exists(path))
        wait_for("the main window to be active", lambda: active_window() == main)
        with open(path, "rb") as file:
            return len(file.read().splitlines())


def typed_while_busy(app, keys):
    """Types `keys` 20 ms apart while the program reads none, then lets it go on."""
    app.send_signal(signal.SIGSTOP)
    try:
        x("xdotool", "key", "--delay", "20", *keys)
    finally:
        app.send_signal(signal.SIGCONT)


def held_keys(program, display):
    with program.run() as (_, main):
        x("xdotool", "keydown", "Return")
        time.sleep(1.5)
        x("xdotool", "keyup", "Return")
        count = program.surnames(main)
        check(count == 1, f"Return held for 1.5 s makes one surname ({count})")

    with program.run() as (_, main):
        keys = ServerKeys(display)
        try:
            # Pressed at 1000 ms, held, repeated at 1500 and 1533 ms, released at 1560 ms; pressed
            # again a millisecond after, which is the person's own press.
            events = [(True, 1000), (False, 1500), (True, 1500), (False, 1533), (True, 1533),
                      (False, 1560), (True, 1561), (False, 1600)]
            for press, server_time in events:
                keys.send(main, press, RETURN_KEYCODE, server_time)
                # Long enough for Qt to have handed on the release before the repeat's press comes.
                time.sleep(0.3)
        finally:
            keys.close()
        count = program.surnames(main)
        check(count == 2, f"a held Return whose repeats come late acts once, and once more when"
                          f" pressed again ({count} surnames)")


def type_ahead(program):
    with program.run() as (app, main):
        typed_while_busy(app, ["ctrl+s", "Escape", "Return", "ctrl+l"])
        check(wait_for_state(lambda: len(stacking()) == 1 and expanded(main)),
              "Ctrl+S Escape Return Ctrl+L typed ahead: the save dialog opened and closed, the"
              " list is shown")
        count = program.surnames(main)
        check(count == 1, f"… and Return after the dialog made one surname ({count})")

    with program.run() as (app, main):
        x("xdotool", "key", "F1")
        card = wait_for("the information card", lambda: active_window() not in (None, main))
        typed_while_busy(app, ["Return", "Return", "ctrl+l"])
        check(wait_for_state(lambda: card not in stacking() and expanded(main)),
              "Return Return Ctrl+L typed ahead on the card: the card closed, the list is shown")
        count = program.surnames(main)
        check(count == 1, f"… and the second Return made one surname ({count})")


# The Russian layout's letters on the keys of G, L, O and S: pressed by these names, xdotool
# presses the keys themselves. (Named by their Latin letters, which the layout lacks, xdotool would
# lend those letters to keys of its own for a moment.)
RUSSIAN = {"G": "Cyrillic_pe", "L": "Cyrillic_de", "O": "Cyrillic_shcha", "S": "Cyrillic_yeru"}


def type_ahead_after_a_message_box(program):
    with program.run() as (app, main):
        x("xdotool", "key", "ctrl+s")
        dialog = wait_for("the save dialog", lambda: active_window() not in (None, main))
        x("xdotool", "type", "--delay", "10", "/no-such-folder/list")
        x("xdotool", "key", "Return")
        box = wait_for("the message box", lambda: active_window() not in (None, main, dialog))
        typed_while_busy(app, ["Return", "Return", "ctrl+l"])
        check(wait_for_state(lambda: box not in stacking() and expanded(main)),
              "Return Return Ctrl+L typed ahead on the message box of a failed save: the box"
              " closed, the list is shown")
        count = program.surnames(main)
        check(count == 1, f"… and the second Return made one surname ({count})")


def russian_layout(program):
    x("setxkbmap", "-layout", "ru")
    try:
        with program.run() as (_, main):
            x("xdotool", "key", "ctrl+" + RUSSIAN["G"], "ctrl+" + RUSSIAN["G"])
            x("xdotool", "key", "ctrl+" + RUSSIAN["L"])
            check(wait_for_state(lambda: expanded(main)), "Ctrl+L shows the list")
            x("xdotool", "key", "ctrl+" + RUSSIAN["L"])
            check(wait_for_state(lambda: not expanded(main)), "Ctrl+L hides it again")
            x("xdotool", "key", "ctrl+" + RUSSIAN["O"])
            check(wait_for_state(lambda: active_window() not in (None, main)),
                  "Ctrl+O opens the open dialog")
            x("xdotool", "key", "Escape")
            wait_for("the open dialog to close", lambda: active_window() == main)
            count = program.surnames(main, "список", "ctrl+" + RUSSIAN["S"])
            check(count == 2, f"Ctrl+G made two surnames and Ctrl+S saved them ({count})")
    finally:
        x("setxkbmap", "-layout", "us")


def wait_for_state(condition, seconds=10):
    try:
        return bool(wait_for("", condition, seconds))
    except AssertionError:
        return False


def main():
    path = os.path.abspath(sys.argv[1])
    with desktop_session() as environment:
        program = Program(path, environment, environment["HOME"])
        held_keys(program, environment["DISPLAY"])
        type_ahead(program)
        type_ahead_after_a_message_box(program)
        russian_layout(program)
    check.exit()


main()
