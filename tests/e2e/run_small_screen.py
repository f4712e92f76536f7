#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The deviation-curve window of the real program on a 1366 x 768 laptop screen, under a real
window manager (Openbox, under Xvfb), driven with xdotool: it opens on the screen and off the
main window's panel, shrinks to 480 x 400 and still shows its plot, its keys stop the angle at
the nearest angle the main window can trace (never a failure box), its wheel zooms and Home
fits the plot again, and its bundle view shows.

    run_small_screen.py PROGRAM REFERENCE

Exits 77 (skipped) when Xvfb, openbox, xprop, xwininfo, xdotool or import is missing. Set
IRIDELLA_E2E_KEEP to a folder to keep the screenshots there.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_centring import client_and_frame  # noqa: E402
from run_e2e import (CLIENT, PANEL_LEFT, PICTURE, Failure, Session,  # noqa: E402
                     application_title, check, run_in_workdir, skipped_without)

SCREEN = (1366, 768)
TITLE = "Curva di deviazione"
SMALLEST = (480, 400)


def placed(session, window, timeout=10):
    """The client area and the frame (x, y, width, height) once the window manager has framed
    the window and it has stopped moving."""
    deadline, last = time.monotonic() + timeout, None
    while time.monotonic() < deadline:
        client, extents = client_and_frame(session, window)
        if extents and (client, extents) == last:
            (x, y, width, height), (left, right, top, bottom) = client, extents
            return client, (x - left, y - top, width + left + right, height + top + bottom)
        last = (client, extents)
        time.sleep(0.3)
    raise Failure("the window was not framed")


def region_of(session, window, what):
    (x, y, width, height), _ = placed(session, window)
    return session.screenshot(what).region(x, y, width, height)


def wait_for_uncovered_picture(session, what, angle, ticks, covered_to, timeout=10):
    """Polls screenshots until the picture control, right of `covered_to` where the curve
    window lies over it, shows what the passes make."""
    expected = session.expected_picture(angle, "150", ticks)
    first = max(0, covered_to - session.left)
    width = PICTURE[0] - first
    wanted = b"".join(expected[3 * (y * PICTURE[0] + first):3 * (y * PICTURE[0] + PICTURE[0])]
                      for y in range(PICTURE[1]))
    deadline = time.monotonic() + timeout
    while True:
        shown = session.screenshot(what).region(session.left + first, session.top, width,
                                                PICTURE[1])
        if shown == wanted:
            return
        check(time.monotonic() < deadline,
              "%s: the uncovered picture is not the passes' picture at %s" % (what, angle))
        time.sleep(0.2)


def colours_in(region, step=7):
    return {region[i:i + 3] for i in range(0, len(region), 3 * step)}


def run_on_small_screen(session):
    session.start(screen=SCREEN, window_manager=["openbox", "--sm-disable"])
    window = session.find_window("Iridella")
    check(window is not None, "the main window did not appear")
    (session.left, session.top, width, height), main_frame = placed(session, window)
    check((width, height) == CLIENT, "the main window's client area is %dx%d" % (width, height))

    # Rosso ticked (Tab from the angle edit to the first check box, Space) and a pass.
    session.xdotool("windowfocus", "--sync", window)
    session.xdotool("key", "--delay", "40", "Tab", "Tab", "Tab", "Tab", "space", "alt+s")
    session.wait_for_picture("rosso-60", "60", "150", "1000000")

    session.xdotool("key", "ctrl+d")
    curves = session.find_window(TITLE, timeout=10)
    check(curves is not None, "Ctrl+D did not open the curve window")
    _, frame = placed(session, curves)
    check(frame[0] >= 0 and frame[1] >= 0 and frame[0] + frame[2] <= SCREEN[0]
          and frame[1] + frame[3] <= SCREEN[1],
          "the curve window's frame %s runs off the %dx%d screen" % (frame, *SCREEN))
    panel = (session.left + PANEL_LEFT, session.left + CLIENT[0])
    check(frame[0] + frame[2] <= panel[0] or frame[0] >= panel[1],
          "the curve window's frame %s covers the main window's panel at x %d to %d"
          % (frame, *panel))
    session.screenshot("opened")

    # At its smallest the window keeps its size and shows its plot.
    session.xdotool("windowsize", "--sync", curves, *map(str, SMALLEST))
    deadline = time.monotonic() + 10
    while True:
        (x, y, width, height), _ = placed(session, curves)
        if (width, height) == SMALLEST or time.monotonic() > deadline:
            break
        time.sleep(0.2)
    check((width, height) == SMALLEST,
          "asked for %dx%d, the curve window is %dx%d" % (*SMALLEST, width, height))
    # Away from the plot, so that no tooltip shows in the screenshots.
    session.xdotool("mousemove", str(x + width - 5), str(y + height - 5))
    time.sleep(0.5)
    fitted = region_of(session, curves, "smallest")
    reds = sum(1 for i in range(0, len(fitted), 3) if fitted[i:i + 3] == b"\xff\x00\x00")
    check(len(colours_in(fitted)) > 3 and reds > 50,
          "at its smallest the plot shows %d colours, %d red pixels"
          % (len(colours_in(fitted)), reds))

    # Left held from 60°: the angle stops at 0.01°, the nearest to 0° that traces; no box.
    session.xdotool("windowfocus", "--sync", curves)
    session.xdotool("key", "--delay", "15", *(["Left"] * 65))
    _, frame = placed(session, curves)
    covered_to = frame[0] + frame[2]
    wait_for_uncovered_picture(session, "left-held", "0.01", "1000000", covered_to)
    check(session.find_window(application_title(session.program), timeout=1) is None,
          "a failure box came up")

    # The wheel zooms the plot about the pointer; Home fits it again.
    session.xdotool("key", "--delay", "15", *(["Right"] * 60))
    wait_for_uncovered_picture(session, "back-to-60", "60.01", "1000000", covered_to)
    session.xdotool("mousemove", str(x + width - 5), str(y + height - 5))
    time.sleep(0.3)
    before = region_of(session, curves, "before-zoom")
    session.xdotool("mousemove", str(x + width // 2), str(y + height // 3), "click", "4",
                    "click", "4", "click", "4")
    session.xdotool("mousemove", str(x + width - 5), str(y + height - 5))
    time.sleep(0.5)
    zoomed = region_of(session, curves, "zoomed")
    check(zoomed != before, "the wheel did not zoom the plot")
    session.xdotool("key", "Home")
    time.sleep(0.5)
    check(region_of(session, curves, "fitted-again") == before,
          "Home did not bring the fitted plot back")

    # The bundle view, by its tab's key.
    session.xdotool("key", "alt+f")
    time.sleep(1)
    bundle = region_of(session, curves, "bundle-view")
    check(len(colours_in(bundle)) > 10, "the bundle view shows %d colours"
          % len(colours_in(bundle)))

    session.close_window(window)
    status = session.app.wait(timeout=10)
    check(status == 0, "the program ended with status %d" % status)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    skipped = skipped_without(("Xvfb", "openbox", "xprop", "xwininfo", "xdotool", "import"))
    if skipped is not None:
        return skipped

    def run(workdir):
        session = Session(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), workdir)
        try:
            run_on_small_screen(session)
        finally:
            session.stop()

    return run_in_workdir("iridella-small-screen-", run,
                          "curve window on a 1366x768 screen: placed, shrunk, keys, wheel, bundle")


if __name__ == "__main__":
    sys.exit(main())
