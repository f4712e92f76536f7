#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program as a Wayland client of weston (its X11 backend inside Xvfb, so that xdotool
can type into it), with no X server of its own to fall back to: it starts on Qt's Wayland
platform without a word on standard error, wherever the compositor places it, and typing an
angle and ticking a band show the picture that the same passes make without a window.

    run_wayland.py PROGRAM REFERENCE

Exits 77 (skipped) when weston, Xvfb, xdotool or import is missing.
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_e2e import (BANDS, PICTURE, SCREEN, Failure, Session, check,  # noqa: E402
                     end_with_this_test, run_in_workdir, skipped_without)

SOCKET = "iridella-wayland"


class WaylandSession(Session):
    def start(self):
        number = self.start_xvfb(SCREEN)
        runtime = tempfile.mkdtemp(prefix="runtime-", dir=self.workdir)  # 0700, as Wayland wants
        base = {name: value for name, value in os.environ.items()
                if not name.startswith(("QT_", "WAYLAND_", "XDG_", "DISPLAY"))}
        self.env = dict(base, DISPLAY=":" + number, XDG_RUNTIME_DIR=runtime)
        # No on-screen keyboard over the picture: /bin/true as the input method ends at once.
        config = os.path.join(self.workdir, "weston.ini")
        with open(config, "w") as ini:
            ini.write("[input-method]\npath=/bin/true\n")
        # Pixman, not GL, so that the client's pixels reach the X server unchanged.
        self.compositor = subprocess.Popen(
            ["weston", "--config=" + config, "--backend=x11-backend.so", "--use-pixman",
             "--idle-time=0",
             "--socket=" + SOCKET, "--width=%d" % SCREEN[0], "--height=%d" % SCREEN[1],
             "--log=" + os.path.join(self.workdir, "weston.log")],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT,
            preexec_fn=end_with_this_test)
        deadline = time.monotonic() + 30
        while not os.path.exists(os.path.join(runtime, SOCKET)):
            if self.compositor.poll() is not None or time.monotonic() > deadline:
                raise Failure("weston did not start (see weston.log)")
            time.sleep(0.1)
        # The desktop alone, once weston's output window is on the X screen with the keyboard
        # and its shell has drawn the panel there, to tell when the program's window comes: the
        # keyboard given to weston before the program starts, so that weston hands it to the
        # window as it maps it and nothing takes it away after.
        compositor_window, self.desktop = None, None
        while True:
            if compositor_window is None:
                with open(os.path.join(self.workdir, "weston.log")) as log:
                    found = re.search(r"x11 output \d+x\d+, window id (\d+)", log.read())
                if found and "IsViewable" in subprocess.run(
                        ["xwininfo", "-id", found.group(1)], env=self.env, capture_output=True,
                        text=True).stdout:
                    compositor_window = found.group(1)
                    self.xdotool("windowfocus", "--sync", compositor_window)
                    # The pointer, which weston draws, to a corner of the desktop's background.
                    self.xdotool("mousemove", "0", str(SCREEN[1] - 1))
            else:
                shown = self.screenshot("desktop")
                if (self.desktop is not None and shown.pixels == self.desktop.pixels
                        and len(set(shown.pixels[i:i + 3] for i in range(0, len(shown.pixels),
                                                                         3 * 101))) > 1):
                    break
                self.desktop = shown
            if self.compositor.poll() is not None or time.monotonic() > deadline:
                raise Failure("weston did not show its desktop (see weston.log)")
            time.sleep(0.2)
        # No DISPLAY: the program has no X server to fall back to.
        program_env = dict(base, XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=SOCKET,
                           QT_QPA_PLATFORM="wayland", LC_ALL="", LC_NUMERIC="C")
        self.stderr_path = os.path.join(self.workdir, "program.log")
        self.app = subprocess.Popen([self.program], env=program_env, cwd=self.workdir,
                                    stdout=subprocess.DEVNULL, stderr=open(self.stderr_path, "w"))

    def stop(self):
        for process in (self.app, getattr(self, "compositor", None), self.xvfb):
            self.stop_process(process)

    def wait_for_window(self, desktop, timeout=30):
        """Until the program's window is on the screen, still, over at least half its height:
        weston gives a window the keyboard as it maps it."""
        deadline, last = time.monotonic() + timeout, None
        while True:
            screen = self.screenshot("program-window")
            rows = sum(1 for y in range(screen.height)
                       if screen.region(0, y, screen.width, 1) != desktop.region(0, y, screen.width, 1))
            if rows >= PICTURE[1] // 2 and last is not None and screen.pixels == last.pixels:
                return
            if self.app.poll() is not None:
                raise Failure("the program ended with status %d" % self.app.returncode)
            if time.monotonic() > deadline:
                raise Failure("the program's window did not appear")
            last = screen
            time.sleep(0.2)

    def locate_picture(self, screen, expected):
        """Where on the screen the expected picture is shown whole, or None: the compositor
        places the window, so it is looked for by the pixels of the band's stroke."""
        anchor_colour = bytes(BANDS["Rosso"])
        anchor = expected.find(anchor_colour)
        while anchor % 3:
            anchor = expected.find(anchor_colour, anchor + 1)
        ax, ay = (anchor // 3) % PICTURE[0], (anchor // 3) // PICTURE[0]
        position = screen.pixels.find(anchor_colour)
        while position >= 0:
            if position % 3 == 0:
                sx, sy = (position // 3) % screen.width, (position // 3) // screen.width
                left, top = sx - ax, sy - ay
                if (0 <= left <= screen.width - PICTURE[0] and 0 <= top <= screen.height - PICTURE[1]
                        and screen.region(left, top, *PICTURE) == expected):
                    return left, top
            position = screen.pixels.find(anchor_colour, position + 1)
        return None

    def run(self):
        self.start()
        self.wait_for_window(self.desktop)
        check(self.app.poll() is None, "the program ended with status %s" % self.app.poll())
        # Not an X client: no X window of the program's.
        mine = subprocess.run(["xdotool", "search", "--name", "^Iridella$"], env=self.env,
                              capture_output=True, text=True).stdout.split()
        check(not mine, "the program opened X windows %s" % mine)

        # From the angle edit, which has the keyboard at start: Tab to the first check box and
        # tick it, back to the angle edit, and type 45 over its text.
        self.xdotool("key", "--delay", "60", "Tab", "Tab", "Tab", "Tab", "space",
                     "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "ctrl+a", "4", "5")
        expected = self.expected_picture("45", "150", "1000000")
        deadline = time.monotonic() + 15
        while True:
            screen = self.screenshot("angle-45-rosso")
            place = self.locate_picture(screen, expected)
            if place or time.monotonic() > deadline:
                break
            time.sleep(0.3)
        check(place is not None, "the picture of 45 degrees with Rosso is nowhere on the screen")
        print("picture shown at %d,%d, where weston placed the window" % place)

        self.app.send_signal(signal.SIGTERM)
        try:
            self.app.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end on SIGTERM")
        with open(self.stderr_path) as log:
            said = log.read()
        check(said == "", "the program wrote to standard error: %r" % said[:2000])


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    skipped = skipped_without(("weston", "Xvfb", "xdotool", "import"))
    if skipped is not None:
        return skipped

    def run(workdir):
        session = WaylandSession(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]),
                                 workdir)
        try:
            session.run()
        finally:
            session.stop()

    return run_in_workdir("iridella-wayland-", run,
                          "Wayland platform, no warning, typed angle and ticked band as headless")


if __name__ == "__main__":
    sys.exit(main())
