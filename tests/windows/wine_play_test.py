#!/usr/bin/env python3
"""The Windows programs end to end under Wine, on an X server of their own.

quibblo-sim.exe runs among other Wine windows and quibblo-play.exe plays it or
shows hints, through the Win32 desktop backend (EnumWindows, BitBlt capture,
SendInput); or the main window, quibblo.exe, plays it and is closed again.
Each case prints what it checks and exits non-zero on the first failure, with
the programs' output.

    wine_play_test.py BUILD_DIR CASE      CASE: play | hint | browser | scaled | main_window
"""

import os
import subprocess
import sys
import tempfile
import threading
import time

SHORT_WAIT = 60    # seconds; Wine starts a program in one or two
LONG_WAIT = 120
GAME_END_WAIT = 240


class Program:
    """A program started under Wine whose output lines are collected."""

    def __init__(self, name, command, env):
        self.name = name
        self.lines = []
        self._lock = threading.Lock()
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL, text=True, errors="replace")
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            with self._lock:
                self.lines.append(line.rstrip("\r\n"))

    def count(self, prefix, since=0):
        with self._lock:
            return sum(1 for line in self.lines[since:] if line.startswith(prefix))

    def line_count(self):
        with self._lock:
            return len(self.lines)

    def wait_for(self, prefix, count, seconds, since=0):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if self.count(prefix, since) >= count:
                return True
            if self.process.poll() is not None:
                time.sleep(0.5)  # the last lines may still be on their way
                return self.count(prefix, since) >= count
            time.sleep(0.1)
        return False

    def transcript(self):
        with self._lock:
            return f"--- {self.name} ---\n" + "\n".join(self.lines[-60:])

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Session:
    """Xvfb with openbox, Wine's prefix, and the programs started in it."""

    def __init__(self, build_dir):
        self.build_dir = build_dir
        self.programs = []
        self.servers = []
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten",
                                 "tcp"], pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as display_number:
            number = display_number.readline().strip()
        self.servers.append(xvfb)
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env = dict(os.environ)
        self.env.update({
            "DISPLAY": ":" + number,
            "WINEPREFIX": os.path.join(build_dir, "wine-prefix"),
            "WINEDEBUG": "-all",
            "WINEDLLOVERRIDES": "mscoree,mshtml=",
        })
        self.servers.append(subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                             stderr=subprocess.DEVNULL))
        time.sleep(1)

    def start(self, name, executable, *args):
        """Starts a program of the build under Wine, or one of Wine's own
        (executable empty, its name first among args)."""
        command = ["wine", os.path.join(self.build_dir, executable)] if executable else ["wine"]
        program = Program(name, [*command, *args], self.env)
        self.programs.append(program)
        return program

    def close(self):
        for program in reversed(self.programs):
            program.stop()
        for server in reversed(self.servers):
            server.terminate()
            server.wait()


def open_bystanders(session):
    """Two windows of other programs beside where the game opens."""
    for name, arguments in (("editor", ["NotesEditor", "Notes - Editor", "780", "80", "480", "420"]),
                            ("palette", ["Palette", "Palette", "800", "620", "200", "150"])):
        window = session.start(name, "tests/windows/quibblo-standin-window.exe", *arguments)
        check(window.wait_for("shown", 1, SHORT_WAIT), f"the {name} window did not open", window)
    return session.programs[-2:]


def check(condition, message, *programs):
    if not condition:
        raise AssertionError(message + "\n" + "\n".join(p.transcript() for p in programs))


def wait_for_exit(program, seconds):
    try:
        return program.process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        return None


def case_play(session):
    bystanders = open_bystanders(session)
    game = session.start("quibblo-sim", "tools/quibblo-sim.exe", "--seed", "5", "--row-every", "1")
    check(game.wait_for("screen splash", 1, SHORT_WAIT), "the game did not open", game)
    play = session.start("quibblo-play", "tools/quibblo-play.exe", "--play", "--speed", "200", "--no-play-again")
    check(game.wait_for("screen playing", 1, LONG_WAIT), "the splash screen was not passed", game, play)
    check(game.wait_for("move ", 3, LONG_WAIT), "no moves reached the game", game, play)
    check(game.wait_for("gameover ", 1, GAME_END_WAIT), "the game did not end", game, play)
    check(play.wait_for("stopped score screen", 1, SHORT_WAIT), "play did not stop at the score screen", game, play)
    check(wait_for_exit(play, SHORT_WAIT) == 0, "quibblo-play did not exit cleanly", play)
    # The splash was on screen when quibblo-play started (waited for above);
    # its printed status is sampled and can miss a splash passed in between.
    check(play.count("move ") >= 3, "quibblo-play did not report its moves", play)
    check(all(b.count("press") == 0 and b.count("key") == 0 for b in bystanders),
          "input reached the other windows", *bystanders)


def case_hint(session):
    bystanders = open_bystanders(session)
    game = session.start("quibblo-sim", "tools/quibblo-sim.exe", "--seed", "1", "--start-playing")
    check(game.wait_for("screen playing", 1, SHORT_WAIT), "the game did not open on its board", game)
    before = game.line_count()
    hint = session.start("quibblo-play", "tools/quibblo-play.exe", "--hint", "--speed", "200", "--seconds", "20")
    check(hint.wait_for("hint ", 1, LONG_WAIT), "no hint was shown", game, hint)
    check(hint.wait_for("stopped", 1, LONG_WAIT), "hint mode did not end at its time limit", hint)
    check(game.count("move ", before) == 0 and game.count("screen ", before) == 0,
          "hint mode sent input to the game", game, hint)
    check(hint.count("move ") == 0 and hint.count("click") == 0, "hint mode played", hint)
    check(all(b.count("press") == 0 and b.count("key") == 0 for b in bystanders),
          "input reached the other windows", *bystanders)


def case_browser(session):
    open_bystanders(session)
    browser = session.start("browser", "tests/windows/quibblo-standin-window.exe", "Chrome_WidgetWin_1",
                            "Column Puzzle - Chromium", "40", "40", "760", "600")
    check(browser.wait_for("shown", 1, SHORT_WAIT), "the browser window did not open", browser)
    hint = session.start("quibblo-play", "tools/quibblo-play.exe", "--hint", "--speed", "200", "--seconds", "15")
    check(hint.wait_for("stopped", 1, LONG_WAIT), "hint mode did not end at its time limit", hint)
    # The reset comes 3 seconds after the window was first seen, once.
    check(browser.count("key 0x30 ctrl") == 1, "the browser window did not get Ctrl+0 exactly once", browser, hint)
    check(browser.count("key ") - browser.count("key 0x11") == 1, "other keys reached the browser window", browser)


# Windows' display scale of 150 %: the dots per inch Wine reports to programs.
SCALED_DPI = 144


def set_dpi(session, dpi):
    """Sets the dpi Wine reports to the programs started after it (the
    LogPixels setting that winecfg's screen resolution writes), or removes
    the setting again when dpi is None."""
    key = "HKCU\\Control Panel\\Desktop"
    args = (["reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f"] if dpi is not None
            else ["reg", "delete", key, "/v", "LogPixels", "/f"])
    return wait_for_exit(session.start("reg", "", *args), SHORT_WAIT) == 0


def case_scaled(session):
    """At 144 dpi, Windows' 150 %, quibblo-sim.exe draws the game one and a
    half times as large, as a browser draws a page on such a display;
    quibblo-play.exe finds the game at that scale, reads it and plays it."""
    check(set_dpi(session, SCALED_DPI), "Wine's dpi could not be set", session.programs[-1])
    try:
        query = session.start("reg", "", "reg", "query", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels")
        wait_for_exit(query, SHORT_WAIT)
        check(any("0x90" in line for line in query.lines), "Wine does not report 144 dpi", query)
        game = session.start("quibblo-sim", "tools/quibblo-sim.exe", "--seed", "1", "--scale", "1.5")
        check(game.wait_for("screen splash", 1, SHORT_WAIT), "the game did not open", game)
        play = session.start("quibblo-play", "tools/quibblo-play.exe", "--play", "--speed", "200")
        check(game.wait_for("screen playing", 1, LONG_WAIT), "the splash screen was not passed", game, play)
        check(game.wait_for("move ", 3, LONG_WAIT), "no moves reached the game", game, play)
        # quibblo-play prints a move once its drag has ended, after the game took it.
        check(play.wait_for("move ", 3, SHORT_WAIT), "quibblo-play did not report its moves", play)
    finally:
        set_dpi(session, None)


def case_main_window(session):
    """quibblo.exe opens its window, finds the game and plays it, and ends
    normally when its window is asked to close, as the close box does."""
    bystanders = open_bystanders(session)
    game = session.start("quibblo-sim", "tools/quibblo-sim.exe", "--seed", "1", "--start-playing")
    check(game.wait_for("screen playing", 1, SHORT_WAIT), "the game did not open on its board", game)
    with tempfile.TemporaryDirectory() as settings_dir:
        settings = os.path.join(settings_dir, "Duzorovi.ini")
        quibblo = session.start("quibblo", "app/quibblo.exe", "--start", "--settings", settings)
        check(game.wait_for("move ", 2, LONG_WAIT), "the main window did not play the game", game, quibblo)
        picture = os.path.join(session.build_dir, "tests", "windows", "quibblo-main-window.png")
        shot = session.start("screenshot", "tools/quibblo-screenshot.exe", picture)
        check(wait_for_exit(shot, SHORT_WAIT) == 0, "no screenshot was taken", shot)
        print("screenshot:", picture)
        check(quibblo.process.poll() is None, "quibblo.exe ended by itself", quibblo)
        # taskkill without /f asks the program's windows to close (WM_CLOSE).
        closer = session.start("taskkill", "", "taskkill", "/im", "quibblo.exe")
        wait_for_exit(closer, SHORT_WAIT)
        check(wait_for_exit(quibblo, LONG_WAIT) == 0, "quibblo.exe did not end cleanly when asked to close",
              quibblo)
    check(all(b.count("press") == 0 and b.count("key") == 0 for b in bystanders),
          "input reached the other windows", *bystanders)


def main():
    cases = {"play": case_play, "hint": case_hint, "browser": case_browser, "scaled": case_scaled,
             "main_window": case_main_window}
    if len(sys.argv) != 3 or sys.argv[2] not in cases:
        print(__doc__, file=sys.stderr)
        return 2
    session = Session(os.path.abspath(sys.argv[1]))
    try:
        cases[sys.argv[2]](session)
        print("passed:", sys.argv[2])
    except AssertionError as failure:
        print("FAILED:", failure, file=sys.stderr)
        return 1
    finally:
        session.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
