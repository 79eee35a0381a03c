"""The program as a screen reader meets it over the real AT-SPI bus.

On an X server and a session bus of its own (so that it can run beside other tests), the program
starts with Qt's accessibility always on. The test then reads the tree a screen reader reads: the
main window lists its buttons by name, pressing «Сгенерить» adds a line to the list and moves the
counter on, expanding swaps the expand button for the collapse button, and each card reads by name
and goes away with its «О'кей» button.

Usage: AtSpiBusTest.py <program>. Exits 77, after saying why, when a package it needs is missing.
"""

import importlib.util
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xserver import own_session_bus, start_x_server, wait_for  # noqa: E402

SKIPPED = 77
MAIN_BUTTONS = ["Сгенерить", "Сохранить…", "О программе", "Развернуть список", "Открыть…", "Об авторе"]
LIST = "За этот сеанс ты получил такие фамилии"


def skip(reason):
    print("skipped:", reason)
    sys.exit(SKIPPED)


def check_packages():
    if shutil.which("Xvfb") is None:
        skip("Xvfb is missing (package xvfb)")
    if shutil.which("dbus-run-session") is None:
        skip("dbus-run-session is missing (package dbus-daemon)")
    if not os.path.exists("/usr/share/dbus-1/services/org.a11y.Bus.service"):
        skip("the accessibility bus is missing (package at-spi2-core)")
    if importlib.util.find_spec("pyatspi") is None:
        skip("pyatspi is missing for " + sys.executable + " (package python3-pyatspi)")


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def showing(accessible, pyatspi):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def describe(accessible, depth=0):
    line = "  " * depth + accessible.getRoleName() + " «" + accessible.name + "»"
    try:
        action = accessible.queryAction()
        line += " [" + ", ".join(action.getName(i) for i in range(action.nActions)) + "]"
    except NotImplementedError:
        pass
    lines = [line]
    for child in children(accessible):
        if child is not None and child.getRoleName() not in ("filler", "scroll bar"):
            lines += describe(child, depth + 1)
    return lines


def named(parent, role, name):
    return [child for child in children(parent)
            if child is not None and child.getRoleName() == role and child.name == name]


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    assert names == ["Press"], f"{button.name} offers {names}"
    assert action.doAction(0), f"{button.name} refused its press"


def list_lines(text_object):
    text = text_object.queryText()
    return [line for line in text.getText(0, text.characterCount).split("\n") if line]


def run(program):
    server, display = start_x_server()
    environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    process = subprocess.Popen([program], env=environment, stdout=subprocess.DEVNULL)
    try:
        import pyatspi

        def application():
            for app in children(pyatspi.Registry.getDesktop(0)):
                if app is not None and app.get_process_id() == process.pid and app.childCount:
                    return app
            return None

        app = wait_for("the program on the bus", application)
        main = wait_for("the main window", lambda: next(iter(named(app, "frame", "Смехотвор")), None))
        print("\n".join(describe(main)))

        for name in MAIN_BUTTONS:
            assert len(named(main, "push button", name)) == 1, f"one button {name}"
        lists = named(main, "text", LIST)
        assert len(lists) == 1, "the list by its name"
        assert list_lines(lists[0]) == [], "the list starts empty"

        press(named(main, "push button", "Сгенерить")[0])
        lines = wait_for("a line in the list", lambda: list_lines(lists[0]))
        assert len(lines) == 1, f"one line after one press, not {lines}"
        assert named(main, "label", "Получено фамилий: 1"), "the counter reads 1"
        assert named(main, "label", lines[0]), "the surname is read as it is listed"

        press(named(main, "push button", "Развернуть список")[0])
        wait_for("the collapse button", lambda: named(main, "push button", "Свернуть список"))
        assert not named(main, "push button", "Развернуть список"), "one of the two at a time"
        assert showing(named(main, "label", LIST)[0], pyatspi), "the heading is in view"

        for opener, card_name, expected in (
                ("О программе", "О программе",
                 [("label", "СМЕХОТВОР v. 2.1"), ("push button", "О'кей"), ("text", "Предупреждение")]),
                ("Об авторе", "Об авторе",
                 [("image", "Портрет автора"), ("push button", "О'кей")])):
            press(named(main, "push button", opener)[0])
            card = wait_for(card_name, lambda: next(
                (c for c in named(app, "dialog", card_name) if showing(c, pyatspi)), None))
            print("\n".join(describe(card)))
            for role, name in expected:
                assert len(named(card, role, name)) == 1, f"{card_name}: one {role} {name}"
            press(named(card, "push button", "О'кей")[0])
            wait_for(card_name + " to go", lambda: not any(
                showing(c, pyatspi) for c in named(app, "dialog", card_name)))

        disclaimer = named(wait_for("the information card", lambda: next(iter(
            named(app, "dialog", "О программе")), None)), "text", "Предупреждение")[0]
        assert not disclaimer.getState().contains(pyatspi.STATE_EDITABLE), "read-only disclaimer"
        assert "смешных фамилий." in disclaimer.queryText().getText(0, -1)
        print("the screen reader's view is as designed")
    finally:
        process.terminate()
        process.wait(10)
        server.terminate()
        server.wait(10)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    check_packages()
    with own_session_bus():
        run(sys.argv[1])


if __name__ == "__main__":
    main()
