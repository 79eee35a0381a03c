#!/usr/bin/python3
"""Another program's paste: writes what the X clipboard, or with `primary` the primary selection
(what a middle click pastes), holds as text, read through GTK as a desktop program reads it.

Usage: paste.py clipboard|primary"""

import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

selection = Gdk.SELECTION_PRIMARY if sys.argv[1] == "primary" else Gdk.SELECTION_CLIPBOARD
text = Gtk.Clipboard.get(selection).wait_for_text()
sys.stdout.buffer.write((text or "").encode())
