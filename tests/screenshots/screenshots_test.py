#!/usr/bin/python3
"""scripts/screenshots remakes the README's pictures from the program as built: each picture it
makes has the size of the stored one and the same main colours in about the same shares. The
surnames are random, so pixels are not compared.

Usage: screenshots_test.py <program> <stored pictures> <scratch folder>. Exits 77 (skipped) when a
tool is missing."""

import os
import shutil
import subprocess
import sys
from collections import Counter

SKIPPED = 77
here = os.path.dirname(os.path.abspath(__file__))
script = os.path.join(here, "..", "..", "scripts", "screenshots")
PICTURES = ("main-collapsed", "main-expanded", "information-card", "author-card")
# A main colour covers at least this share of a picture; the other picture is to show it with at
# least half its share. Random surnames of other lengths move the shares of the text's colours by
# far less than that; a missing window part, another background or a changed font colour does not.
MAIN_SHARE = 0.02

for tool in ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo"):
    if shutil.which(tool) is None:
        print(f"skipped: {tool} is not installed")
        sys.exit(SKIPPED)
try:
    import gi

    gi.require_version("GdkPixbuf", "2.0")
    gi.require_version("Gdk", "3.0")
    gi.require_version("Wnck", "3.0")
    from gi.repository import GdkPixbuf
except (ImportError, ValueError) as error:
    print(f"skipped: GDK and libwnck through python3-gi are not available ({error})")
    sys.exit(SKIPPED)


def colour_shares(path):
    picture = GdkPixbuf.Pixbuf.new_from_file(path)
    width, height = picture.get_width(), picture.get_height()
    step, stride = picture.get_n_channels(), picture.get_rowstride()
    pixels = picture.get_pixels()
    counts = Counter(bytes(pixels[row * stride + column * step:row * stride + column * step + 3])
                     for row in range(height) for column in range(width))
    return (width, height), {colour: count / (width * height) for colour, count in counts.items()}


def main_colours_missing(shares, other):
    return [f"#{colour.hex()} ({share:.1%} against {other.get(colour, 0):.1%})"
            for colour, share in shares.items()
            if share >= MAIN_SHARE and other.get(colour, 0) < share / 2]


def main():
    program, stored, remade = sys.argv[1:4]
    shutil.rmtree(remade, ignore_errors=True)
    subprocess.run([sys.executable, script, "--program", program, "--output", remade], check=True)
    failures = []
    for name in PICTURES:
        size, shares = colour_shares(os.path.join(stored, name + ".png"))
        new_size, new_shares = colour_shares(os.path.join(remade, name + ".png"))
        if new_size != size:
            failures.append(f"{name}: {new_size[0]}x{new_size[1]}, stored {size[0]}x{size[1]}")
        lost = main_colours_missing(shares, new_shares)
        gained = main_colours_missing(new_shares, shares)
        if lost:
            failures.append(f"{name}: main colours of the stored picture missing: {lost}")
        if gained:
            failures.append(f"{name}: main colours the stored picture lacks: {gained}")
        print(("FAIL: " if lost or gained or new_size != size else "ok:   ") + name)
    if failures:
        print("\n".join(failures))
        print("When the change is meant, remake the pictures: scripts/screenshots")
        sys.exit(1)


main()
