#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program's first place under a real window manager (Openbox, under Xvfb): centred on
the desktop by its outer frame, as soon as the window manager has framed it, on desktops of a
few sizes.

    run_centring.py PROGRAM

Exits 77 (skipped) when Xvfb, openbox, xprop or xwininfo is missing. Set IRIDELLA_E2E_KEEP to a
folder to keep the screenshots there.
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_e2e import CLIENT, Failure, Session, check, run_in_workdir, skipped_without  # noqa: E402

DESKTOPS = [(1920, 1080), (1024, 768), (800, 600)]


def client_and_frame(session, window):
    """The client area's rectangle on the screen and the frame's extents (left, right, top,
    bottom); no extents yet while the window manager has not framed the window."""
    info = subprocess.run(["xwininfo", "-id", window], env=session.env, capture_output=True,
                          text=True, check=True).stdout
    field = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
    client = (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
              field("Height"))
    extents = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], env=session.env,
                             capture_output=True, text=True).stdout
    found = re.search(r"= (\d+), (\d+), (\d+), (\d+)", extents)
    return client, tuple(int(n) for n in found.groups()) if found else None


def check_desktop(program, workdir, desktop):
    session = Session(program, None, workdir)
    try:
        session.start(screen=desktop, window_manager=["openbox", "--sm-disable"])
        window = session.find_window("Iridella")
        check(window is not None, "the window did not appear")
        # The frame comes as the window is mapped; the window is placed by it right after.
        deadline, placed, last = time.monotonic() + 10, None, None
        while time.monotonic() < deadline:
            client, extents = client_and_frame(session, window)
            if extents and (client, extents) == last:
                placed = (client, extents)
                break
            last = (client, extents)
            time.sleep(0.3)
        check(placed is not None, "no frame on %dx%d" % desktop)
        (x, y, width, height), (left, right, top, bottom) = placed
        check((width, height) == CLIENT, "client area %dx%d" % (width, height))
        frame = (x - left, y - top, width + left + right, height + top + bottom)
        expected = (max(0, (desktop[0] - frame[2]) // 2), max(0, (desktop[1] - frame[3]) // 2))
        session.screenshot("%dx%d" % desktop)
        check(frame[:2] == expected, "on %dx%d the %dx%d frame is at %d,%d, not %d,%d"
              % (*desktop, frame[2], frame[3], frame[0], frame[1], *expected))
    finally:
        session.stop()


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    skipped = skipped_without(("Xvfb", "openbox", "xprop", "xwininfo", "xdotool", "import"))
    if skipped is not None:
        return skipped
    def run(workdir):
        for desktop in DESKTOPS:
            check_desktop(os.path.abspath(sys.argv[1]), workdir, desktop)

    return run_in_workdir("iridella-centring-", run, "centred by the frame on %s"
                          % ", ".join("%dx%d" % d for d in DESKTOPS))

if __name__ == "__main__":
    sys.exit(main())
