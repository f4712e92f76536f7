#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Asks an X window to close as a window manager's close button does.

    close_window.py WINDOW_ID                  (DISPLAY names the X server)
    close_window.py --curve-window WINDOW_ID

With --curve-window, the main window WINDOW_ID first opens its deviation-curve window by its key
(Ctrl+D), which must appear and then close on the same request, before the main window is asked
to close. Each problem is printed on standard error and makes the status 1; the main window is
asked to close whatever became of the other.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from x_close import send_close_request  # noqa: E402

CURVE_WINDOW_TITLE = "Curva di deviazione"


def visible_windows(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                           capture_output=True, text=True)
    return [int(line) for line in found.stdout.split()]


def wait_for(condition, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.1)
    return False


def open_and_close_curve_window(display, main_window):
    """Returns an error text, or None when the curve window opened and closed again."""
    # Without a window manager the key goes where the input focus is: set it on the window.
    subprocess.run(["xdotool", "windowfocus", "--sync", str(main_window)], check=False)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+d"], check=False)
    if not wait_for(lambda: visible_windows(CURVE_WINDOW_TITLE)):
        return "Ctrl+D opened no window named %r" % CURVE_WINDOW_TITLE
    curve_windows = visible_windows(CURVE_WINDOW_TITLE)
    if len(curve_windows) != 1:
        return "%d windows named %r" % (len(curve_windows), CURVE_WINDOW_TITLE)
    problem = send_close_request(display, curve_windows[0])
    if problem:
        return problem
    if not wait_for(lambda: not visible_windows(CURVE_WINDOW_TITLE)):
        return "the window named %r stayed open" % CURVE_WINDOW_TITLE
    if main_window not in visible_windows("Iridella"):
        return "the main window went with the curve window"
    return None


def main(arguments):
    curve_window = arguments[:1] == ["--curve-window"]
    main_window = int(arguments[-1], 0)
    display = os.environ["DISPLAY"]
    problems = []
    if curve_window:
        problems.append(open_and_close_curve_window(display, main_window))
    problems.append(send_close_request(display, main_window))
    problems = [problem for problem in problems if problem]
    for problem in problems:
        print("close_window: %s" % problem, file=sys.stderr)
    return 1 if problems else 0


sys.exit(main(sys.argv[1:]))
