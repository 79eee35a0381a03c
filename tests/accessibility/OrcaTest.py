"""The program with the real screen reader: what Orca says, and shows on the braille line, for
each key.

On an X server with a window manager and a session bus of their own, Orca runs with its debug log,
where it writes every phrase it would speak and every line it would show on a braille display; no
speech server or display is needed. The program starts as a user starts it, and the test presses
keys as a user does and waits for Orca's words in the log:

- the main window as it first opens: its keys, once;
- Return and Ctrl+G: the new surname, spoken where the focus is, on the option's check box, and
  shown on the braille line;
- Ctrl+L twice: the list shown, then hidden;
- two commands 20 ms apart, in each order, a few rounds: each result once, in the order the
  commands ran, none stale, on the braille line as in speech;
- Ctrl+S and a name, with the list of its completions up when Return is pressed: the dialog with
  the folder it opens in, then the focus back on the option and the file saved with its lines,
  spoken and brailled; saved again under the name typed: the file written over;
- flat review: the line of the toolbar with the counter, which says what it counts, and the keys of
  the generate button and of the first picture;
- Tab onto the list: its last surname;
- F1: the information card as a dialog, with its disclaimer and how to close it, and no line of it
  twice; F1 again: the card read again, on the braille line too; F1 from the main window while
  the card is up: the card by its title;
- Ctrl+G on the card: the main window's command runs, and its surname is heard;
- Shift+F1 and Return on the card: the author card, then the information card again without its
  disclaimer, and the same after Ctrl+S and Escape, a dialog come and gone; Return: it closes
  and the focus is back on the main window's check box, without the keys;
- Shift+F1: the author card, with the author's name and addresses and how to close it, each once;
  Return closes it the same way.

Then the two other ways to generate, the press of «Сгенерить» over the bus and a click on its
picture, are spoken too; the surnames Orca spoke are the lines of the session list; and of twenty
surnames made in a second, the last is heard.

Given "keys-across-a-closing-dialog", it runs instead Ctrl+S Escape Return Ctrl+L 20 ms apart, a
few rounds: the dialog opens and goes, and the surname and the list shown are heard.

Usage: OrcaTest.py <program> [every-result | keys-across-a-closing-dialog]. Exits 77, after saying
why, when a package it needs is missing.
"""

import importlib.util
import os
import re
import shutil
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xserver import own_session_bus, start_window_manager, start_x_server, wait_for  # noqa: E402

SKIPPED = 77
OPTION = "Подставлять имя check box not checked."
LIST = "За этот сеанс ты получил такие фамилии"
# The first two pictures of the toolbar, with their keys, as flat review gives them: which comes
# first depends on where the pointer has left a pressed one.
TOOLBAR_KEYS = ("Развернуть список push button Ctrl+L.", "Открыть… push button Ctrl+O.")
NOTE = "notification "
# Orca starts its log line with the time; a phrase runs from "SPEECH OUTPUT: '" to the quote before
# its voice settings (in brackets for what flat review reads), over several lines when the text has
# several.
ENTRY = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ", re.M)
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\[?\{", re.S)
# What the braille display shows, one line to an entry.
BRAILLED = re.compile(r"BRAILLE LINE:  '(.*)'$", re.M)
# The list of a name's completions in the file dialog, as the X server names its window.
COMPLETIONS = '"smekhotvor": ("smekhotvor" "smekhotvor")'
LIST_SHOWN = NOTE + "Список показан."
KEYS = ("Клавиши: Return или Ctrl+G — сгенерить, Ctrl+S — сохранить, Ctrl+O — открыть, Ctrl+L — "
        "показать или скрыть список, Ctrl+C — копировать фамилию, F1 — о программе, Shift+F1 — об "
        "авторе.")
INFORMATION = "О программе dialog СМЕХОТВОР v. 2.1."
HOW_TO_CLOSE = "Закрыть: Escape, Return или Space."
LIST_HIDDEN = NOTE + "Список скрыт."


def skip(reason):
    print("skipped:", reason)
    sys.exit(SKIPPED)


def check_packages():
    for program, package in (("Xvfb", "xvfb"), ("openbox", "openbox"), ("xdotool", "xdotool"),
                             ("xprop", "x11-utils"), ("dbus-run-session", "dbus-daemon"),
                             ("orca", "orca")):
        if shutil.which(program) is None:
            skip(f"{program} is missing (package {package})")
    if not os.path.exists("/usr/share/dbus-1/services/org.a11y.Bus.service"):
        skip("the accessibility bus is missing (package at-spi2-core)")
    if importlib.util.find_spec("pyatspi") is None:
        skip("pyatspi is missing for " + sys.executable + " (package python3-pyatspi)")


class OrcaLog:
    """What Orca has spoken and shown on the braille line so far, read from its debug log."""

    def __init__(self, path):
        self.path = path
        # The phrases, and the braille lines, up to the last one waited for.
        self.heard = 0
        self.shown = 0

    def entries(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                return ENTRY.split(log.read())
        except FileNotFoundError:
            return []

    def phrases(self):
        phrases = []
        for entry in self.entries():
            found = SPOKEN.search(entry)
            if found:
                phrase = " ".join(line.strip() for line in found.group(1).splitlines())
                # A notification's role and its text come as two phrases of one utterance.
                if phrases and phrases[-1] == NOTE.strip() + ".":
                    phrases[-1] = NOTE + phrase
                else:
                    phrases.append(phrase)
        return phrases

    def braille(self):
        return [found.group(1) for found in map(BRAILLED.match, self.entries()) if found]

    def wait(self, what, matches, seconds=40):
        """Waits until a phrase spoken after the last one waited for matches, and returns it; the
        phrases up to it count as heard."""
        phrase, self.heard = self._wait("Orca to say " + what, self.phrases, self.heard, matches,
                                        seconds)
        print(f"  Orca: {phrase!r}")
        return phrase

    def wait_braille(self, what, matches, seconds=40):
        """The same for the lines shown on the braille display."""
        line, self.shown = self._wait("the braille line to show " + what, self.braille,
                                      self.shown, matches, seconds)
        print(f"  braille: {line!r}")
        return line

    @staticmethod
    def _wait(what, read, since, matches, seconds):
        def found():
            items = read()
            for index in range(since, len(items)):
                if matches(items[index]):
                    return items[index], index + 1
            return None
        try:
            return wait_for(what, found, seconds)
        except AssertionError:
            raise AssertionError(f"no {what}; after the last one waited for: {read()[since:]}")


# Orca knows other Orcas of the user by their process name: told to replace them it kills them, and
# otherwise it will not start beside one. In a process namespace of its own it sees none, so the
# user's own screen reader and other runs of this test go on undisturbed.
ISOLATED = ["unshare", "--user", "--map-root-user", "--pid", "--fork", "--mount-proc", "--kill-child"]


def orca_command(log_path):
    if subprocess.run(ISOLATED + ["true"], stdout=subprocess.DEVNULL,
                      stderr=subprocess.DEVNULL).returncode == 0:
        return ISOLATED + ["orca", "--replace", "--debug-file=" + log_path]
    if subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                      stdout=subprocess.DEVNULL).returncode == 0:
        skip("Orca already runs for this user, and this system gives no process namespace that "
             "would keep a second one apart")
    return ["orca", "--debug-file=" + log_path]


def once(log, since, text):
    """`text` was in one phrase only of those since the `since`th, up to the last waited for."""
    said = [p for p in log.phrases()[since:log.heard] if text in p]
    assert len(said) == 1, f"{text!r} heard once, not in {said}"


def new_surname(phrase):
    return re.fullmatch(NOTE + r"\S+\.", phrase)


def key(display, *names, delay=12):
    """Presses the keys one after another, `delay` milliseconds apart."""
    print("key", *names, f"{delay} ms apart" if len(names) > 1 else "")
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", str(delay), *names],
                   check=True, env=dict(os.environ, DISPLAY=display))


def rapid_pairs(display, log, surnames, rounds=3):
    """Two commands 20 ms apart, in each order: Orca reads each notification when it handles it,
    later than the next command may have run. Each result must be heard once, in order: the
    surnames are checked against the list at the end, and every notification up to the next one
    waited for is one of these."""
    shown = False
    expected = []
    first = len(log.phrases())
    for _ in range(rounds):
        for pair in (("Return", "Return"), ("Return", "ctrl+l"), ("ctrl+l", "Return")):
            key(display, *pair, delay=20)
            for command in pair:
                if command == "Return":
                    surnames.append(log.wait("the surname", new_surname)[len(NOTE):-1])
                    expected.append("surname")
                else:
                    shown = not shown
                    phrase = LIST_SHOWN if shown else LIST_HIDDEN
                    log.wait(phrase, lambda p, phrase=phrase: p == phrase)
                    expected.append(phrase)
    if shown:
        key(display, "ctrl+l")
        log.wait("that the list is hidden", lambda p: p == LIST_HIDDEN)
        expected.append(LIST_HIDDEN)
    return first, expected


def main_window(environment):
    """The X window of the program's main window."""
    return subprocess.run(["xdotool", "search", "--name", "^Смехотвор$"], env=environment,
                          capture_output=True, text=True, check=True).stdout.split()[0]


def notifications(phrases):
    return ["surname" if new_surname(p) else p for p in phrases if p.startswith(NOTE)]


def save_as_list(display, environment, log, report):
    """Types "list" into the save dialog up, takes it from the list of completions that comes up
    under the name, and waits for the save's report, spoken and on the braille line."""
    subprocess.run(["xdotool", "type", "list"], env=environment, check=True)
    wait_for("the list of completions", lambda: COMPLETIONS in subprocess.run(
        ["xwininfo", "-root", "-tree"], env=environment, capture_output=True, text=True,
        check=True).stdout)
    key(display, "Return")
    # Said once the main window has the focus again, after what Orca says of that.
    log.wait("the option after the save", lambda p: p == OPTION)
    log.wait("the save's report", lambda p: p == f"{NOTE}{report}.")
    log.wait_braille("the save's report", lambda b: b == report)


def every_result(display, environment, log, process, home):
    """The scenario of the module's description."""
    surnames = []
    for name in ("Return", "ctrl+g"):
        key(display, name)
        surnames.append(log.wait("the new surname", new_surname)[len(NOTE):-1])
        log.wait_braille("the surname", lambda b: b == surnames[-1])

    key(display, "ctrl+l")
    log.wait("that the list is shown", lambda p: p == LIST_SHOWN)
    key(display, "ctrl+l")
    log.wait("that the list is hidden", lambda p: p == LIST_HIDDEN)
    # Orca may show a line on the braille display after it has said it.
    log.wait_braille("that the list is hidden", lambda b: b == LIST_HIDDEN[len(NOTE):-1])

    first_braille = len(log.braille())
    first, expected = rapid_pairs(display, log, surnames)

    # The save, whose report also marks the end of the rapid commands' notifications.
    # The first dialog of the run names the folder it opens in. A list of the week before
    # lies there, so the dialog offers it as a completion of the name typed; Return in that
    # list accepts the dialog while the list is still up.
    open(home + "/list of last week.fam", "w").close()
    key(display, "ctrl+s")
    log.wait("the save dialog and its folder",
             lambda p: p.startswith(f"Save As — {home} dialog"))
    save_as_list(display, environment, log, f"Сохранён файл list.fam, строк: {len(surnames)}")
    heard = notifications(log.phrases()[first:log.heard - 1])
    assert heard == expected, f"each result once, in order: {expected}, Orca said {heard}"
    # The braille line shows each result once, in order, as it is spoken, between the lines
    # of the focus and the dialog.
    said = [p[len(NOTE):-1] for p in log.phrases()[first:log.heard] if p.startswith(NOTE)]
    shown = [b for b in log.braille()[first_braille:log.shown] if b in said]
    assert shown == said, f"the braille line as speech: {said}, it showed {shown}"
    with open(home + "/list.fam", encoding="cp1251") as file:
        assert file.read().split() == surnames, "the file holds the surnames Orca said"

    # Saved again under the name typed, after one more surname: written over, and heard so.
    key(display, "Return")
    surnames.append(log.wait("the surname before the second save", new_surname)[len(NOTE):-1])
    key(display, "ctrl+s")
    log.wait("the save dialog again", lambda p: p.startswith("Save As dialog"))
    key(display, "ctrl+a")
    save_as_list(display, environment, log,
                 f"Перезаписан файл list.fam, строк: {len(surnames)}")

    # Flat review starts at the option's line, whose last item is the generate button, and the
    # line above is the toolbar with the counter at its end.
    key(display, "KP_Subtract")
    log.wait("flat review", lambda p: p == "Entering flat review.")
    for item in ("Подставлять имя", "Сгенерить"):
        key(display, "KP_Right")
        log.wait(item, lambda p, item=item: p == item)
    key(display, "Insert+KP_Begin")
    log.wait("the generate button and its keys",
             lambda p: p == "Сгенерить push button Return, Ctrl+G.")
    key(display, "KP_Home")
    log.wait("the toolbar and the counter",
             lambda p: p.endswith(f"Сохранить… О программе Об авторе Получено фамилий: "
                                  f"{len(surnames)}"))
    key(display, "Insert+KP_Begin")
    log.wait("the first picture and its key", lambda p: p in TOOLBAR_KEYS)
    key(display, "KP_Subtract")
    log.wait("the end of flat review", lambda p: p == "Leaving flat review.")

    key(display, "Tab")
    log.wait("the list", lambda p: p == LIST + " read only text.")
    log.wait("the list's last surname", lambda p: p == surnames[-1] + ".")
    key(display, "shift+Tab")
    log.wait("the option after the list", lambda p: p == OPTION)

    key(display, "F1")
    log.wait("the information card", lambda p: p == INFORMATION)
    opened = log.heard
    log.wait("the disclaimer and how to close the card", lambda p: p.startswith(
        "Данная программа представляет собой генератор смешных фамилий.")
        and p.endswith("обеспечению пользователя. " + HOW_TO_CLOSE))
    log.wait("the disclaimer's name", lambda p: p == "Предупреждение read only text.")
    once(log, opened, "генератор")
    # F1 again: the card, which looks the same, is read again, on the braille line too.
    key(display, "F1")
    again = log.wait("the card again", lambda p: p.startswith(f"{NOTE}О программе. Данная"))
    assert again.endswith(HOW_TO_CLOSE), again
    log.wait_braille("the card again", lambda b: b == again[len(NOTE):])
    # The main window given the keyboard, as a click on it does, the card staying up: F1 brings
    # the keyboard back to the card, which is heard by its title and not read again in full.
    subprocess.run(["xdotool", "windowactivate", main_window(environment)], env=environment,
                   check=True)
    log.wait("the option, the card still up", lambda p: p == OPTION)
    since = log.heard
    key(display, "F1")
    log.wait("the card by its title", lambda p: p == INFORMATION)
    log.wait("the disclaimer's name, the card back",
             lambda p: p == "Предупреждение read only text.")
    assert not [p for p in log.phrases()[since:log.heard] if "генератор" in p], \
        log.phrases()[since:log.heard]
    # A key of the main window works from the card, and its result is heard there.
    key(display, "ctrl+g")
    surnames.append(log.wait("the surname made from the card", new_surname)[len(NOTE):-1])
    # Back from the author card, the information card is not read again in full.
    key(display, "shift+F1")
    log.wait("the author card", lambda p: p.startswith("Об авторе dialog"))
    key(display, "Return")
    opened = log.heard
    log.wait("the information card after the author card", lambda p: p == INFORMATION)
    log.wait("the disclaimer's name after the author card",
             lambda p: p == "Предупреждение read only text.")
    # Nor after a dialog opened from the card.
    key(display, "ctrl+s")
    log.wait("the save dialog from the card", lambda p: p.startswith("Save As dialog"))
    key(display, "Escape")
    log.wait("the information card after the dialog", lambda p: p == INFORMATION)
    log.wait("the disclaimer's name after the dialog",
             lambda p: p == "Предупреждение read only text.")
    key(display, "Return")
    log.wait("the main window again", lambda p: p == "Смехотвор frame.")
    log.wait("the option again", lambda p: p == OPTION)
    assert not [p for p in log.phrases()[opened:log.heard] if "генератор" in p or p == KEYS], \
        f"neither the disclaimer nor the keys again: {log.phrases()[opened:log.heard]}"

    key(display, "shift+F1")
    opened = len(log.phrases())
    log.wait("the author card with the author's name and addresses", lambda p: p == (
        "Об авторе dialog Команда Смехотвора E-mail: smekhotvor@example.org "
        "Web page  smekhotvor.example.org " + HOW_TO_CLOSE))
    key(display, "Return")
    log.wait("the main window after the author card", lambda p: p == "Смехотвор frame.")
    once(log, opened, "smekhotvor.example.org")
    log.wait("the option after the author card", lambda p: p == OPTION)

    import pyatspi

    def children(accessible):
        return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]
    app = next(a for a in children(pyatspi.Registry.getDesktop(0))
               if a is not None and a.get_process_id() == process.pid)
    main = next(c for c in children(app) if c.name == "Смехотвор")

    # The other two ways to generate: the screen reader's press, and the pointer, which
    # comes from the background onto the magenta picture, uncovering the red one.
    generate = next(c for c in children(main) if c.name == "Сгенерить")
    print("press Сгенерить")
    assert generate.queryAction().doAction(0)
    surnames.append(log.wait("the surname after the press", new_surname)[len(NOTE):-1])
    window = main_window(environment)
    print("click on the generate picture")
    for step in (["mousemove", "--window", window, "280", "20"],
                 ["mousemove", "--window", window, "200", "60"], ["click", "1"]):
        subprocess.run(["xdotool", *step], env=environment, check=True)
    surnames.append(log.wait("the surname after the click", new_surname)[len(NOTE):-1])

    text = next(c for c in children(main) if c.getRoleName() == "text").queryText()

    def listed():
        return [line for line in text.getText(0, text.characterCount).split("\n") if line]
    assert listed() == surnames, f"Orca said {surnames}, the list holds {listed()}"

    # Twenty surnames in a second: Orca may fall behind, but the last is heard in full.
    key(display, *["Return"] * 20, delay=50)
    last = wait_for("twenty more surnames", lambda: listed()[len(surnames) + 19:])[0]
    log.wait("the last of the twenty", lambda p: p == f"{NOTE}{last}.")
    print("Orca said every result and read both cards")


def keys_across_a_closing_dialog(display, environment, log, process, home):
    """Keys typed while a dialog opens and closes wait for the window that gets the keyboard, in
    order, however quickly they come: the save dialog opens and goes with Escape, and the surname
    and the list shown are heard, a few rounds."""
    for _ in range(3):
        key(display, "ctrl+s", "Escape", "Return", "ctrl+l", delay=20)
        surname = log.wait("the surname typed as the dialog closed", new_surname)[len(NOTE):-1]
        log.wait_braille("the surname", lambda b: b == surname)
        log.wait("the list shown as the dialog closed", lambda p: p == LIST_SHOWN)
        key(display, "ctrl+l")
        log.wait("that the list is hidden again", lambda p: p == LIST_HIDDEN)
    saved = [name for name in os.listdir(home) if name.endswith(".fam")]
    assert not saved, f"Escape closed the dialog and Return did not accept it: {saved} saved"
    print("Orca said every result of the keys typed across the dialog")


def run(program, home, scenario):
    server, display = start_x_server()
    # The program on this X server, whatever platform the suite chose for the others. A home of
    # its own, the session's runtime folder: Orca's settings start as a new user's and stay in it.
    # No speech server: Orca finds none at an address where none listens, may start none, and
    # writes what it would say to its log all the same.
    environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=home,
                       XDG_CONFIG_HOME=home + "/config", XDG_DATA_HOME=home + "/data",
                       XDG_CACHE_HOME=home + "/cache", GSETTINGS_BACKEND="memory",
                       SPEECHD_ADDRESS="unix_socket:" + home + "/no-speech-server",
                       SPEECHD_CMD=home + "/no-speech-server")
    started = []
    try:
        started.append(start_window_manager(environment, start_new_session=True))
        log = OrcaLog(os.path.join(home, "orca-debug.log"))
        # Orca writes its log in blocks; the user's customisations, which it loads once the log is
        # open, make each line reach the file as it is written, so the test can wait for it.
        os.makedirs(home + "/data/orca")
        with open(home + "/data/orca/orca-customizations.py", "w") as customizations:
            customizations.write("import orca.debug\n"
                                 "orca.debug.debugFile.reconfigure(line_buffering=True)\n")
        started.append(subprocess.Popen(orca_command(log.path), env=environment,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True))
        log.wait("that it is on", lambda p: p == "Screen reader on.", 30)
        # Qt turns its accessibility on because a screen reader runs, as on a desktop.
        # Started in the home, where its save dialog opens.
        started.append(subprocess.Popen([program], env=environment, stdout=subprocess.DEVNULL,
                                        start_new_session=True, cwd=home))
        process = started[-1]
        log.wait("the main window", lambda p: p == "Смехотвор frame.")
        # A newcomer hears the keys as the window first opens, and only then.
        log.wait("the keys", lambda p: p == KEYS)
        log.wait("the option that has the focus", lambda p: p == OPTION)

        scenario(display, environment, log, process, home)
    finally:
        # Each in a process group of its own, since the namespace's starter passes no signal on.
        for child in reversed(started):
            os.killpg(child.pid, signal.SIGTERM)
            try:
                child.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(child.pid, signal.SIGKILL)
        server.terminate()
        server.wait(10)


SCENARIOS = {"every-result": every_result,
             "keys-across-a-closing-dialog": keys_across_a_closing_dialog}


def main():
    if len(sys.argv) not in (2, 3) or sys.argv[2:] and sys.argv[2] not in SCENARIOS:
        sys.exit(__doc__)
    check_packages()
    with own_session_bus() as runtime:
        run(sys.argv[1], runtime, SCENARIOS[sys.argv[2] if sys.argv[2:] else "every-result"])


if __name__ == "__main__":
    main()
