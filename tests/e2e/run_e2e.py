#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program in a real X server (Xvfb), driven with xdotool as a person would, and checked
on screenshots taken with ImageMagick's import.

    run_e2e.py PROGRAM REFERENCE

PROGRAM is the iridella executable; REFERENCE is iridella_e2e_reference, which makes with the
same command passes, and without a window, the picture the window must show. Exits 77 (skipped)
when Xvfb, xdotool or import is missing. Set IRIDELLA_E2E_KEEP to a folder to keep the
screenshots there.
"""
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x_close import send_close_request  # noqa: E402

SKIPPED = 77
SCREEN = (1280, 800)
CLIENT = (796, 536)
PICTURE = (560, 536)
PANEL_LEFT = 560
BANDS = {  # the draw colours of the band table, Rosso to Viola
    "Rosso": (255, 0, 0), "Arancio": (255, 160, 0), "Giallo": (255, 255, 0),
    "Verde": (0, 128, 0), "Blu": (0, 255, 255), "Indaco": (0, 0, 255), "Viola": (128, 0, 128),
}


class Failure(Exception):
    pass


def end_with_this_test():
    """Run in a server's or a window manager's process before it starts: it gets SIGTERM when
    the test ends in any way, killed by CTest's timeout too, instead of staying behind."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def application_title(program):
    """The caption of the program's message boxes, by the rule the program follows."""
    name = os.path.basename(program).split(".", 1)[0]
    return name[:1] + name[1:].lower()


def read_ppm(data):
    """(width, height, rows of (r, g, b)) from a binary PPM with maxval 255."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise Failure("not a binary PPM of 8-bit samples")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + 3 * width * height]
    return width, height, pixels


class Screen:
    def __init__(self, data):
        self.width, self.height, self.pixels = read_ppm(data)

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def region(self, left, top, width, height):
        rows = []
        for y in range(top, top + height):
            i = 3 * (y * self.width + left)
            rows.append(self.pixels[i:i + 3 * width])
        return b"".join(rows)


class Session:
    def __init__(self, program, reference, workdir):
        self.program = program
        self.reference = reference
        self.workdir = workdir
        self.shots = 0
        self.xvfb = None
        self.app = None

    # --- the X server and the program -------------------------------------------------------
    def start_xvfb(self, screen, attempts=3):
        """An X server of `screen`'s size on a display number it picks itself, once it accepts
        clients on a socket of its own; returns the number. Another server on this machine (a
        test beside this one, a chroot with a /tmp of its own) cannot take the same number
        while this one listens, and a server that lost its socket is replaced by a new one."""
        log = open(os.path.join(self.workdir, "xvfb.log"), "a")
        for _ in range(attempts):
            read_end, write_end = os.pipe()
            self.xvfb = subprocess.Popen(
                # No reset when the last client leaves: the check below is a client, and a
                # server resetting as the program connects refuses it.
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % screen,
                 "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                stderr=log, preexec_fn=end_with_this_test)
            os.close(write_end)
            with os.fdopen(read_end) as pipe:
                number = pipe.readline().strip()
            if number and self.accepts(number, screen):
                return number
            self.stop_process(self.xvfb)
        log.close()
        with open(os.path.join(self.workdir, "xvfb.log")) as said:
            raise Failure("Xvfb did not start on a display of its own, saying: %s"
                          % said.read().strip()[-2000:])

    def accepts(self, number, screen, timeout=20):
        """Whether the server just started listens for display `number` itself and answers a
        client there with the screen it was given."""
        deadline = time.monotonic() + timeout
        env = dict(os.environ, DISPLAY=":" + number)
        while self.xvfb.poll() is None and time.monotonic() < deadline:
            if serves_display(self.xvfb.pid, number):
                answer = subprocess.run(["xdotool", "getdisplaygeometry"], env=env,
                                        capture_output=True, text=True, timeout=20)
                if answer.returncode == 0:
                    return answer.stdout.split() == [str(screen[0]), str(screen[1])]
            time.sleep(0.05)
        return False

    def start(self, environment=None, screen=SCREEN, window_manager=None, before_program=None):
        """Xvfb of `screen`'s size, the window manager command if one is given, `before_program()`
        if given, then the program."""
        number = self.start_xvfb(screen)
        self.env = dict(os.environ, DISPLAY=":" + number, QT_QPA_PLATFORM="xcb")
        for name in ("WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"):
            self.env.pop(name, None)
        # In a sanitizer build, the system libraries' own leaks must not change the exit status.
        self.env.setdefault("LSAN_OPTIONS", "suppressions=" + os.path.join(
            os.path.dirname(os.path.abspath(__file__)), "lsan.supp"))
        self.env.update(environment or {})
        self.window_manager = None
        if window_manager:
            self.window_manager = subprocess.Popen(
                window_manager, env=self.env, stdout=subprocess.DEVNULL,
                stderr=open(os.path.join(self.workdir, "window-manager.log"), "w"),
                preexec_fn=end_with_this_test)
            self.wait_for_window_manager()
        if before_program:
            before_program()
        self.app = subprocess.Popen([self.program], env=self.env, cwd=self.workdir,
                                    stdout=subprocess.DEVNULL,
                                    stderr=open(os.path.join(self.workdir, "program.log"), "w"))

    def wait_for_window_manager(self, timeout=60):
        """Until this session's window manager says on the root window that it manages the
        screen: Openbox by its process id, any other by the window it names there."""
        deadline = time.monotonic() + timeout
        sign = ("_OPENBOX_PID(CARDINAL) = %d" % self.window_manager.pid
                if os.path.basename(self.window_manager.args[0]) == "openbox" else "window id #")
        while sign not in subprocess.run(
                ["xprop", "-root", "_OPENBOX_PID", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                capture_output=True, text=True, timeout=20).stdout:
            if self.window_manager.poll() is not None or time.monotonic() > deadline:
                with open(os.path.join(self.workdir, "window-manager.log")) as log:
                    said = log.read().strip()[-2000:]
                raise Failure("the window manager %s, saying: %s" % (
                    "did not start" if self.window_manager.poll() is None else
                    "ended with status %d" % self.window_manager.returncode, said))
            time.sleep(0.05)

    @staticmethod
    def stop_process(process):
        """Ends `process`, asking first, so that a server takes its socket and lock with it."""
        if process and process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def stop(self):
        for process in (self.app, getattr(self, "window_manager", None), self.xvfb):
            self.stop_process(process)

    def xdotool(self, *args, timeout=20):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                                timeout=timeout)
        if result.returncode != 0:
            raise Failure("xdotool %s failed: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout

    def find_window(self, name, timeout=20):
        """A visible window whose title is exactly `name` (xdotool matches without case)."""
        deadline = time.monotonic() + timeout
        while True:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                    "^%s$" % name], env=self.env, capture_output=True, text=True)
            for window in found.stdout.split():
                title = subprocess.run(["xdotool", "getwindowname", window], env=self.env,
                                       capture_output=True, text=True).stdout.rstrip("\n")
                if title == name:
                    return window
            if self.app.poll() is not None:
                with open(os.path.join(self.workdir, "program.log")) as log:
                    said = log.read().strip()[-2000:]
                raise Failure("the program ended with status %d, saying: %s"
                              % (self.app.returncode, said))
            if time.monotonic() > deadline:
                return None
            time.sleep(0.1)

    def geometry(self, window):
        fields = dict(line.split("=", 1) for line in
                      self.xdotool("getwindowgeometry", "--shell", window).split())
        return int(fields["X"]), int(fields["Y"]), int(fields["WIDTH"]), int(fields["HEIGHT"])

    def screenshot(self, what):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                              capture_output=True, check=True, timeout=20).stdout
        self.shots += 1
        with open(os.path.join(self.workdir, "%02d-%s.ppm" % (self.shots, what)), "wb") as f:
            f.write(data)
        return Screen(data)

    def expected_picture(self, angle, radius, ticks):
        out = os.path.join(self.workdir, "expected-%s-%s-%s.ppm" % (angle, radius, ticks))
        subprocess.run([self.reference, str(PICTURE[0]), str(PICTURE[1]), angle, radius, ticks,
                        out], check=True)
        with open(out, "rb") as f:
            width, height, pixels = read_ppm(f.read())
        return pixels

    def wait_for_picture(self, what, angle, radius, ticks, timeout=10):
        """Polls screenshots until the picture control shows what the passes make."""
        expected = self.expected_picture(angle, radius, ticks)
        deadline = time.monotonic() + timeout
        while True:
            screen = self.screenshot(what)
            shown = screen.region(self.left, self.top, *PICTURE)
            if shown == expected:
                return screen
            if time.monotonic() > deadline:
                wrong = sum(1 for i in range(0, len(expected), 3)
                            if shown[i:i + 3] != expected[i:i + 3])
                raise Failure("%s: %d pixels of the picture differ from the passes' picture"
                              % (what, wrong))
            time.sleep(0.2)

    def close_window(self, window):
        """WM_DELETE_WINDOW, as a window manager sends it for the close button."""
        problem = send_close_request(self.env["DISPLAY"], window)
        if problem:
            raise Failure(problem)

    # --- the run -----------------------------------------------------------------------------
    def run(self):
        self.start()
        window = self.find_window("Iridella")
        if window is None:
            raise Failure("the window did not appear")
        self.left, self.top, width, height = self.geometry(window)
        check((width, height) == CLIENT, "client area %dx%d, not %dx%d" % (width, height, *CLIENT))
        check((self.left, self.top) == ((SCREEN[0] - width) // 2, (SCREEN[1] - height) // 2),
              "window at %d,%d, not centred" % (self.left, self.top))
        self.xdotool("windowfocus", "--sync", window)

        screen = self.screenshot("start")
        background = screen.pixel(self.left + 5, self.top + 5)
        check(len(set(screen.region(self.left, self.top, *PICTURE)[i:i + 3]
                      for i in range(0, 3 * PICTURE[0] * PICTURE[1], 3 * 97))) == 1,
              "the picture control is not empty at start")
        check(background != (255, 255, 255), "the empty picture control is not the background")

        # Tab from the angle edit to the first check box, then tick all seven by Space, each
        # reached by Down; Alt+S runs the recompute.
        self.xdotool("key", "--delay", "40", "Tab", "Tab", "Tab", "Tab", "space",
                     *(["Down", "space"] * 6), "alt+s")
        screen = self.wait_for_picture("all-bands", "60", "150", "1111111")
        self.check_known_pixels(screen, bands=True)

        # A click on the upper arrow of the angle's spin button: 61 and a recompute.
        self.xdotool("mousemove", str(self.left + PANEL_LEFT + 193 + 8), str(self.top + 24 + 4),
                     "click", "1")
        self.wait_for_picture("angle-61", "61", "150", "1111111")

        # Esc clears: the bare drop with its axes.
        self.xdotool("key", "Escape")
        screen = self.wait_for_picture("cleared", "61", "150", "0000000")
        self.check_known_pixels(screen, bands=False)

        # From the last check box Tab wraps to the angle edit, then to the radius edit, where a
        # letter makes the radius malformed: the failure shows in a message box.
        self.xdotool("key", "--delay", "40", "Tab", "Tab", "x")
        title = application_title(self.program)
        box = self.find_window(title, timeout=10)
        check(box is not None, "no message box captioned %r" % title)
        self.screenshot("message-box")
        # With no window manager here, the box gets the keyboard as a window manager gives it
        # to a new dialog; Enter then presses its one button.
        self.xdotool("windowfocus", "--sync", box)
        self.xdotool("key", "Return")
        deadline = time.monotonic() + 10
        while self.find_window(title, timeout=0.5) and time.monotonic() < deadline:
            time.sleep(0.1)
        check(not self.find_window(title, timeout=0.5), "the message box did not close")

        # The focus is back in the radius edit: select its text and type a radius again.
        self.xdotool("key", "--delay", "40", "ctrl+a", "1", "5", "0")
        self.wait_for_picture("after-failure", "61", "150", "1111111")

        self.close_window(window)
        try:
            status = self.app.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end when its window was closed")
        check(status == 0, "the program ended with status %d" % status)

    def check_known_pixels(self, screen, bands):
        cx, cy = PICTURE[0] // 2, PICTURE[1] // 2
        at = lambda x, y: screen.pixel(self.left + x, self.top + y)
        check(at(5, 5) == (255, 255, 255), "the field is not white at its top-left")
        check(at(0, cy) == (0, 0, 0) and at(PICTURE[0] - 1, cy) == (0, 0, 0),
              "the horizontal axis does not span the picture")
        check(at(cx, 0) == (0, 0, 0) and at(cx, PICTURE[1] - 1) == (0, 0, 0),
              "the vertical axis does not span the picture")
        check(at(cx + 150, cy + 40) != (255, 255, 255) or at(cx - 150, cy) == (0, 0, 0),
              "no drop outline")
        picture = screen.region(self.left, self.top, *PICTURE)
        colours = {tuple(picture[i:i + 3]) for i in range(0, len(picture), 3)}
        for name, colour in BANDS.items():
            check((colour in colours) == bands,
                  "%s band %s" % (name, "missing" if bands else "still drawn"))


def serves_display(pid, number):
    """Whether process `pid` listens on the socket that clients of display `number` reach: the
    abstract one where anyone listens there (clients try it first, and a chroot with a /tmp of
    its own shares it), else the file in /tmp/.X11-unix."""
    try:
        mine = {os.readlink("/proc/%d/fd/%s" % (pid, fd))[8:-1]
                for fd in os.listdir("/proc/%d/fd" % pid)}
    except OSError:
        return False
    listeners = {}
    with open("/proc/net/unix") as table:
        next(table)
        for fields in (line.split() for line in table):
            # Num RefCount Protocol Flags Type St Inode Path; flag 00010000 is listening.
            if len(fields) == 8 and fields[3] == "00010000":
                listeners.setdefault(fields[7], set()).add(fields[6])
    path = "/tmp/.X11-unix/X" + number
    return bool(listeners.get("@" + path, listeners.get(path, set())) & mine) and \
        not listeners.get("@" + path, set()) - mine


def check(condition, message):
    if not condition:
        raise Failure(message)


def skipped_without(tools, also_missing=()):
    """SKIPPED, said with what is missing, where a tool is not on the PATH; else None."""
    missing = [tool for tool in tools if shutil.which(tool) is None] + list(also_missing)
    if not missing:
        return None
    print("skipped: %s not installed" % ", ".join(missing))
    return SKIPPED


def run_in_workdir(prefix, run, passed):
    """Runs run(workdir) in a fresh folder for its screenshots, kept only when it fails or when
    IRIDELLA_E2E_KEEP names a folder to use instead. Returns the exit status."""
    keep = os.environ.get("IRIDELLA_E2E_KEEP")
    workdir = keep or tempfile.mkdtemp(prefix=prefix)
    os.makedirs(workdir, exist_ok=True)
    try:
        run(workdir)
    except (Failure, subprocess.SubprocessError) as failure:
        print("FAILED: %s (screenshots in %s)" % (failure, workdir))
        return 1
    print("passed: " + passed)
    if not keep:
        shutil.rmtree(workdir, ignore_errors=True)
    return 0


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    skipped = skipped_without(("Xvfb", "xdotool", "import"))
    if skipped is not None:
        return skipped
    def run(workdir):
        session = Session(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), workdir)
        try:
            session.run()
        finally:
            session.stop()

    return run_in_workdir("iridella-e2e-", run,
                          "window, keyboard, spin button, clear, failure box and close")


if __name__ == "__main__":
    sys.exit(main())
