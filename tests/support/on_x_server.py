#!/usr/bin/python3
"""Runs a test program on an X server of its own (Xvfb), where Qt's X back end serves the clipboard
and the primary selection to other programs, and exits with its code.

Usage: on_x_server.py <program> [arguments...]. Exits 77 (skipped) when Xvfb is missing."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import require_tools  # noqa: E402
from xserver import start_x_server  # noqa: E402

require_tools("Xvfb")
server, display = start_x_server()
try:
    environment = {**os.environ, "DISPLAY": display, "QT_QPA_PLATFORM": "xcb",
                   "SMEKHOTVOR_TESTS_ON_DISPLAY": "1"}
    code = subprocess.run(sys.argv[1:], env=environment).returncode
finally:
    server.kill()
    server.wait()
sys.exit(code)
