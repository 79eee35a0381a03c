#!/usr/bin/python3
"""The program's own start-up message where it cannot show its windows for other reasons than the
display: no font to draw its texts with (fontconfig given an empty configuration, where Qt would
draw every letter as a box and say nothing), and a display that cannot be used when so few file
descriptors are left that the error stream cannot be set aside while the display is asked. Each
time it ends with code 1 and its message.

Usage: start_up_messages_test.py <program>."""

import os
import resource
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop import Checks  # noqa: E402

check = Checks()
EMPTY_CONFIGURATION = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig></fontconfig>
"""
# The standard streams and the two ends of the pipe that would catch the X library's words: no
# descriptor is left for the copy of the error stream.
DESCRIPTORS_FOR_NO_COPY = 5


def start(program, limit_descriptors=False, **variables):
    environment = {key: value for key, value in os.environ.items()
                   if not key.startswith(("QT_", "WAYLAND", "DISPLAY", "XAUTHORITY", "FONTCONFIG"))}
    environment.update(LANG="C.UTF-8", **variables)

    def limit():
        resource.setrlimit(resource.RLIMIT_NOFILE,
                           (DESCRIPTORS_FOR_NO_COPY, DESCRIPTORS_FOR_NO_COPY))

    done = subprocess.run([program], env=environment, capture_output=True, timeout=60,
                          preexec_fn=limit if limit_descriptors else None)
    return done.returncode, done.stderr.decode(errors="replace")


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="smekhotvor-fonts-") as scratch:
        configuration = os.path.join(scratch, "fonts.conf")
        with open(configuration, "w") as file:
            file.write(EMPTY_CONFIGURATION)
        code, written = start(program, QT_QPA_PLATFORM="offscreen", FONTCONFIG_FILE=configuration,
                              XDG_RUNTIME_DIR=scratch)
    check(code == 1, f"no fonts: ends with code 1 ({code})")
    check(written.endswith("Смехотвор cannot start: no installed font can draw its Cyrillic "
                           "texts\n"), f"no fonts: says so ({written!r})")

    code, written = start(program, limit_descriptors=True, DISPLAY=":399")
    check(code == 1, f"few descriptors: ends with code 1 ({code})")
    check(written.startswith('Смехотвор cannot start: the display ":399" cannot be used'),
          f"few descriptors: the message still reaches the error stream ({written!r})")
    check.exit()


main()
