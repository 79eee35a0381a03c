#!/usr/bin/python3
# Listens on the accessibility bus as a screen reader does, for the click benchmark's rows "screen
# reader listening": registers for every object, window and focus event, takes each one and does
# nothing with it. Prints "listening" once registered, then runs until it is ended.
import sys

import pyatspi


def take(event):
    del event


pyatspi.Registry.registerEventListener(take, "object:", "window:", "focus:")
print("listening", flush=True)
sys.stdout.close()
pyatspi.Registry.start()
