"""What the tests that start the program on a real X server share."""

import contextlib
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time


def start_x_server():
    """Xvfb on the first free display, which it names on a pipe once it is ready, so that such
    tests can run side by side. Returns the server's process and the display's name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + patience(DEADLINE)
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
        chunk = os.read(read_end, 16) if ready else b""
        if not chunk:
            server.kill()
            raise AssertionError("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


def start_window_manager(environment, **options):
    """openbox on the display that `environment` names, returned once it has taken the screen
    (it then names itself on the root window); further options go to its Popen."""
    manager = subprocess.Popen(["openbox", "--sm-disable"], env=environment,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **options)
    try:
        wait_for("the window manager", lambda: "window id" in subprocess.run(
            ["xprop", "-display", environment["DISPLAY"], "-root", "_NET_SUPPORTING_WM_CHECK"],
            capture_output=True, text=True).stdout)
    except AssertionError:
        manager.kill()
        manager.wait()
        raise
    return manager


# How long a wait may take before it counts as failed. Only a failing wait ever lasts that long,
# so the deadline is generous: a loaded machine (the suite runs its tests side by side, beside other
# work) answers in seconds what an idle one answers in milliseconds.
DEADLINE = 60


def patience(seconds):
    """`seconds`, stretched by how much more work than processors the machine has now."""
    load = os.getloadavg()[0] / (os.cpu_count() or 1)
    return seconds * max(1.0, load)


def wait_for(what, condition, seconds=DEADLINE):
    """Polls `condition` until it gives something true, and returns that; fails once `seconds`
    have passed, more on a loaded machine."""
    deadline = time.monotonic() + patience(seconds)
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


OWN_BUS = "SMEKHOTVOR_TEST_OWN_BUS"


@contextlib.contextmanager
def own_session_bus():
    """Runs this script again in a session bus of its own, once, and gives the runtime folder it
    has there, removed at the end. The accessibility bus is found through the session bus, and puts
    its socket in the runtime folder that the session bus was started with: a folder of its own
    keeps this test's screen reader and program apart from any other test's."""
    runtime = os.environ.get(OWN_BUS)
    if runtime is None:
        runtime = tempfile.mkdtemp(prefix="smekhotvor-session-")
        os.environ[OWN_BUS] = runtime
        os.environ["XDG_RUNTIME_DIR"] = runtime
        os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable, *sys.argv])
    try:
        yield runtime
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
