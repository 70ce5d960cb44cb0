#!/usr/bin/env python3
"""Measures where quibblo-play finds the demo game's anchor in a real browser
window: the page is opened with the canvas at a grid of places (and scrolled,
in a wide window, with a bookmarks bar), and for each one quibblo-play --play
runs a few seconds. "found" means it recognised a game screen; "missed" that
it never did; the moves column counts the moves it played. Prints a Markdown
table. Slow (about 10 s a place), so it is not
part of the test suite.

usage: anchor_coverage.py BUILD-DIR   (a release build with the web page)
"""

import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

CHROMIUM = "/usr/bin/chromium"
FOUND_PREFIXES = ("status Showing", "status Playing", "move ", "click")


class Desktop:
    """Xvfb on a free display with openbox; ended with the object."""

    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            self.display = ":" + f.readline().strip()
        self.env = {**os.environ, "DISPLAY": self.display}
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)

    def close(self):
        for p in (self.wm, self.server):
            p.terminate()
            p.wait(timeout=10)


def open_page(desktop, home, url, size, bookmarks):
    profile = home / "profile"
    if bookmarks:
        (profile / "Default").mkdir(parents=True, exist_ok=True)
        (profile / "Default" / "Preferences").write_text(
            json.dumps({"bookmark_bar": {"show_on_all_tabs": True}}))
    env = {**desktop.env, "HOME": str(home)}
    return subprocess.Popen(
        [CHROMIUM, "--no-sandbox", "--test-type", f"--user-data-dir={profile}",
         "--force-device-scale-factor=1", "--force-color-profile=srgb", "--no-first-run",
         "--no-default-browser-check", "--password-store=basic", "--window-position=0,0",
         f"--window-size={size}", url],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def measure(build, desktop, server_url, query, size="1000,800", bookmarks=False):
    home = pathlib.Path(tempfile.mkdtemp(prefix="quibblo-coverage-"))
    browser = open_page(desktop, home, server_url + "?" + query, size, bookmarks)
    try:
        time.sleep(4)
        play = subprocess.run(
            [str(build / "tools" / "quibblo-play"), "--play", "--speed", "200", "--seconds", "8"],
            env=desktop.env, capture_output=True, text=True, timeout=30)
        lines = play.stdout.splitlines()
        found = any(line.startswith(FOUND_PREFIXES) for line in lines)
        moves = sum(1 for line in lines if line.startswith("move "))
        statuses = [line for line in lines if line.startswith("status ")]
        return found, moves, statuses[-1] if statuses else "(no status)"
    finally:
        browser.terminate()
        browser.wait(timeout=15)
        # Chromium's helper processes may still write a moment after it ends.
        for _ in range(5):
            shutil.rmtree(home, ignore_errors=True)
            if not home.exists():
                break
            time.sleep(1)


def main():
    build = pathlib.Path(sys.argv[1]).resolve()
    page = build / "web-page" / "tools" / "quibblo-web"
    desktop = Desktop()
    server = subprocess.Popen([sys.executable, str(page / "serve.py"), str(page)],
                              stdout=subprocess.PIPE, text=True)
    server_url = server.stdout.readline().split()[1]
    cases = []
    for top in (0, 150, 300, 450, 600):
        for left in (0, 150, 300, 375, 450):
            cases.append((f"1000x800 window, canvas at ({left}, {top})", f"left={left}&top={top}", {}))
    for scroll in (20, 40, 60, 300):
        cases.append((f"1000x800 window, canvas at (24, 0), page scrolled {scroll} px",
                      f"top=0&scroll={scroll}", {}))
    cases.append(("1280x1024 window, canvas centred (left 290)", "left=290&top=200", {"size": "1280,1024"}))
    cases.append(("1280x1024 window, canvas centred, top 400", "left=290&top=400", {"size": "1280,1024"}))
    for top in (0, 300):
        cases.append((f"bookmarks bar, canvas at (24, {top})", f"top={top}", {"bookmarks": True}))
    print("| page | anchor | moves | last status |")
    print("|---|---|---|---|")
    try:
        for label, query, options in cases:
            found, moves, status = measure(build, desktop, server_url, query, **options)
            print(f"| {label} | {'found' if found else 'missed'} | {moves} | {status} |", flush=True)
    finally:
        server.terminate()
        desktop.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
