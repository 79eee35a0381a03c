#!/usr/bin/python3
"""The program started where its windows cannot go: no display named, a display nobody serves, one
that refuses the connection (no access), one that takes the connection and never answers. Each time
it ends with code 1 and its own start-up message naming the display and the reason, and never with
Qt's abort and its advice about plugins.

The program's patience with a silent display is an alarm: the test rings it once the program waits
on the connection, rather than waiting out its seconds.

Usage: unusable_display_test.py <program>. Exits 77 (skipped) when Xvfb, xauth or xwininfo is
missing."""

import os
import signal
import socket
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop import Checks, require_tools, x  # noqa: E402
from xserver import wait_for  # noqa: E402

require_tools("Xvfb", "xauth", "xwininfo")
check = Checks()


def free_display():
    """A display number that no X server serves, by file or abstract socket."""
    with open("/proc/net/unix") as sockets:
        taken = sockets.read()
    for number in range(150, 400):
        name = f"/tmp/.X11-unix/X{number}"
        if not os.path.exists(name) and not os.path.exists(f"/tmp/.X{number}-lock") \
                and name not in taken:
            return number
    raise AssertionError("no free display number")


def environment_with(**variables):
    environment = {key: value for key, value in os.environ.items()
                   if not key.startswith(("QT_", "WAYLAND", "DISPLAY", "XAUTHORITY"))}
    environment.update(LANG="C.UTF-8", **variables)
    return environment


def start(program, **variables):
    done = subprocess.run([program], env=environment_with(**variables), capture_output=True,
                          timeout=60)
    return done.returncode, done.stderr.decode(errors="replace")


def start_and_ring(program, listener, **variables):
    """Starts the program, waits until it has connected to `listener` and so waits on the display,
    and rings its alarm; gives what it ends with."""
    app = subprocess.Popen([program], env=environment_with(**variables),
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        listener.settimeout(60)
        connection, _ = listener.accept()
        with connection:
            app.send_signal(signal.SIGALRM)
            _, written = app.communicate(timeout=60)
    finally:
        app.kill()
        app.wait()
    return app.returncode, written.decode(errors="replace")


def windows_on(display, environment):
    """The names of the windows on `display`'s screen."""
    return x("xwininfo", "-display", display, "-root", "-children", env=environment)


def expect(case, result, message):
    code, written = result
    check(code == 1, f"{case}: ends with code 1 ({code})")
    check(written == "Смехотвор cannot start: " + message + "\n",
          f"{case}: says {message!r} ({written!r})")
    check("plugin" not in written, f"{case}: no word of Qt's plugins")


def main():
    program = sys.argv[1]
    expect("no display", start(program), "no display is named (DISPLAY is not set)")

    number = free_display()
    expect("nobody there", start(program, DISPLAY=f":{number}"),
           f'the display ":{number}" cannot be used: no X server answers there')

    # A server that admits only those holding its cookie.
    scratch = tempfile.mkdtemp(prefix="smekhotvor-display-")
    cookies = os.path.join(scratch, "cookies")
    subprocess.run(["xauth", "-f", cookies, "add", f":{number}", ".", os.urandom(16).hex()],
                   check=True, capture_output=True)
    server = subprocess.Popen(["Xvfb", f":{number}", "-auth", cookies, "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(200):
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                break
            subprocess.run(["sleep", "0.05"])
        expect("no access", start(program, DISPLAY=f":{number}",
                                  XAUTHORITY=os.path.join(scratch, "none")),
               f'the display ":{number}" cannot be used: the display refused the connection: '
               "Authorization required, but no authorization protocol specified")
        # With the cookie, the same display is used.
        with_cookie = environment_with(DISPLAY=f":{number}", XAUTHORITY=cookies)
        app = subprocess.Popen([program], env=with_cookie, stderr=subprocess.DEVNULL)
        try:
            wait_for("the main window", lambda: app.poll() is not None
                     or '"Смехотвор"' in windows_on(f":{number}", with_cookie))
            check(app.poll() is None, "with the cookie the program runs on that display")
        finally:
            app.kill()
            app.wait()
    finally:
        server.kill()
        server.wait()

    # A display that takes the connection and never says a word.
    silent = free_display()
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(f"\0/tmp/.X11-unix/X{silent}")
    listener.listen(4)
    try:
        expect("no answer", start_and_ring(program, listener, DISPLAY=f":{silent}"),
               f'the display ":{silent}" does not answer')
    finally:
        listener.close()
    check.exit()


main()
