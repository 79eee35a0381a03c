#!/usr/bin/python3
"""The program started on an X display whose environment names no session bus (ssh -X, a bare
window manager): it starts none of its own, writes nothing under $HOME, and leaves no process
behind once it has ended. Started with a bus named, it still connects to that bus.

Every process the program starts inherits a marker in its environment, so that whatever it left
running is found by that marker. A stand-in for dbus-launch on the PATH records any attempt to
start a bus where the real one is not installed.

Usage: no_session_bus_test.py <program>. Exits 77 (skipped) when a tool is missing."""

import os
import shutil
import subprocess
import sys
import tempfile
import uuid

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop import Checks, request_close, require_tools, stacking, taskbar_library, x  # noqa: E402
from xserver import start_window_manager, start_x_server, wait_for  # noqa: E402

require_tools("Xvfb", "openbox", "xprop", "dbus-daemon", "dbus-send")
Gdk, Wnck = taskbar_library()
check = Checks()




def processes_marked(marker):
    """Processes whose environment carries `marker`, with their command lines."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                if marker.encode() not in environ.read().split(b"\0"):
                    continue
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                found.append(cmdline.read().replace(b"\0", b" ").decode(errors="replace"))
        except OSError:
            continue
    return found


def run_and_close(program, environment):
    """Starts the program, waits for its main window, closes it; the exit code, or None."""
    app = subprocess.Popen([program], env=environment)
    try:
        main_window = wait_for("the main window",
                               lambda: stacking()[0] if stacking() else None)
        request_close(main_window)
        return app.wait(timeout=10)
    except (AssertionError, subprocess.TimeoutExpired) as error:
        print(f"the program did not run as expected: {error}")
        return None
    finally:
        if app.poll() is None:
            app.kill()
            app.wait()


def main():
    program = sys.argv[1]
    server, display = start_x_server()
    scratch = tempfile.mkdtemp(prefix="smekhotvor-nobus-")
    home = os.path.join(scratch, "home")
    fake_bin = os.path.join(scratch, "bin")
    attempts = os.path.join(scratch, "dbus-launch-was-run")
    os.makedirs(home)
    os.makedirs(fake_bin)
    with open(os.path.join(fake_bin, "dbus-launch"), "w") as fake:
        fake.write(f"#!/bin/sh\necho \"$@\" >> '{attempts}'\nexit 1\n")
    os.chmod(os.path.join(fake_bin, "dbus-launch"), 0o755)
    marker = "SMEKHOTVOR_NO_BUS_TEST=" + uuid.uuid4().hex
    environment = {key: value for key, value in os.environ.items()
                   if not key.startswith(("QT_", "XDG_", "WAYLAND", "DBUS_", "AT_SPI"))}
    environment.update(DISPLAY=display, HOME=home, LANG="C.UTF-8",
                       PATH=os.environ.get("PATH", "/usr/bin:/bin") + ":" + fake_bin)
    environment[marker.split("=")[0]] = marker.split("=")[1]
    os.environ.update(DISPLAY=display)
    Gdk.init([])
    window_manager = start_window_manager({**environment, "HOME": scratch})
    bus = None
    try:
        window_manager_marked = set(processes_marked(marker))

        code = run_and_close(program, environment)
        check(code == 0, f"without a bus the program starts and ends as usual ({code})")
        check(not os.path.exists(attempts), "it tries to start no bus of its own")
        left = [os.path.join(d, n) for d, dirs, files in os.walk(home) for n in dirs + files]
        check(not left, f"nothing is written under $HOME {left}")
        stray = [p for p in processes_marked(marker) if p not in window_manager_marked]
        check(not stray, f"no process of its own is left running {stray}")

        # With a bus named, the program connects to it as before.
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               env=environment, stdout=subprocess.PIPE, text=True)
        address = bus.stdout.readline().strip()
        with_bus = {**environment, "DBUS_SESSION_BUS_ADDRESS": address}
        app = subprocess.Popen([program], env=with_bus)
        try:
            wait_for("the main window", stacking)
            names = lambda: x("dbus-send", "--session", "--print-reply",
                              "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus.ListNames", env=with_bus)
            # One unique name is dbus-send's own; another is the program's.
            check(wait_for("the program on the bus",
                           lambda: names().count('string ":') >= 2, seconds=10),
                  "with a bus named, the program connects to it")
        finally:
            app.kill()
            app.wait()
    finally:
        if bus is not None:
            bus.terminate()
            bus.wait()
        window_manager.terminate()
        window_manager.wait()
        server.terminate()
        server.wait()
        shutil.rmtree(scratch, ignore_errors=True)
    check.exit()


main()
