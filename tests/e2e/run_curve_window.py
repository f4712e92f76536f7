#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The deviation-curve window of the real program under Xvfb, opened and closed as a person does
it (xdotool: the picture's menu entry, Ctrl+D, Esc, the window manager's close request) and read
and driven through an AT-SPI bus of its own as a screen reader does (pyatspi): its views, the
plot's name, description and cursor, which follows the main window's spin button and moves the
main window's angle by a degree a step, and the bundle view's picture, histogram and number of
rays.

    run_curve_window.py PROGRAM REFERENCE

PROGRAM is the iridella executable, REFERENCE iridella_e2e_reference (the picture the main
window must show). Runs itself again inside dbus-run-session, so that the bus, and all it
starts, end with it. Exits 77 (skipped) when Xvfb, xdotool, import, dbus-run-session or pyatspi
is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_e2e import PANEL_LEFT, Session, check  # noqa: E402
from run_accessibility import Reader, run_on_a_bus_of_its_own  # noqa: E402

INSIDE_BUS = "IRIDELLA_CURVE_WINDOW_BUS"
TITLE = "Curva di deviazione"
VIEWS = ["Curva di deviazione", "Fascio di raggi", "Onde", "Cielo"]


class CurveWindowRun:
    def __init__(self, program, reference, workdir):
        self.session = Session(program, reference, workdir)
        self.reader = None

    def run(self):
        # The reader listens before the program starts, as a screen reader already running does.
        def start_reader():
            os.environ["DISPLAY"] = self.session.env["DISPLAY"]
            self.reader = Reader()
        session = self.session
        session.start({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1",
                       "LANG": "it_IT.UTF-8", "LANGUAGE": "", "LC_NUMERIC": "C"},
                      before_program=start_reader)
        window = session.find_window("Iridella")
        check(window is not None, "the main window did not appear")
        session.left, session.top, _, _ = session.geometry(window)
        frame = self.reader.find_top_level("FRAME", "Iridella")
        edit = [c for c in Reader.descendants(frame) if Reader.role(c) == "TEXT"][0]

        # Rosso ticked (Tab from the angle edit to the first check box, Space) and a pass.
        session.xdotool("windowfocus", "--sync", window)
        session.xdotool("key", "--delay", "40", "Tab", "Tab", "Tab", "Tab", "space", "alt+s")
        session.wait_for_picture("rosso-60", "60", "150", "1000000")

        curves = self.open_by_menu(window)
        self.close_by_window_manager(curves, window)
        curves = self.open_by_key(window)
        plot = self.check_views_and_plot(curves)
        self.check_cursor(plot, edit)
        self.check_bundle_view(curves)

        session.xdotool("windowfocus", "--sync", curves)
        session.xdotool("key", "Escape")
        self.wait_closed()
        # The main picture, no longer under the curve window, is the pass at the angle the
        # slider set.
        session.wait_for_picture("rosso-62", "62.00", "150", "1000000")
        session.close_window(window)
        status = session.app.wait(timeout=10)
        check(status == 0, "the program ended with status %d" % status)

    # --- opening and closing -----------------------------------------------------------------
    def curve_windows(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % TITLE],
                               env=self.session.env, capture_output=True, text=True)
        return found.stdout.split()

    def shows_something(self, curves, what, timeout=10):
        """The curve window on the screen, not one flat colour: its plot is drawn (polled, as a
        window may be mapped a moment before it is painted)."""
        deadline = time.monotonic() + timeout
        while True:
            left, top, width, height = self.session.geometry(curves)
            region = self.session.screenshot(what).region(left, top, width, height)
            colours = {region[i:i + 3] for i in range(0, len(region), 3 * 7)}
            if len(colours) > 3:
                return
            check(time.monotonic() < deadline,
                  "the curve window shows %d colours" % len(colours))
            time.sleep(0.2)

    def open_by_menu(self, window):
        """A right click on the picture, then the menu's last entry by the keyboard (Up from
        the top wraps to the bottom): the curve window opens."""
        session, reader = self.session, self.reader
        session.xdotool("mousemove", str(session.left + 200), str(session.top + 150),
                        "click", "3")
        reader.wait("the picture's menu with the curve window's entry",
                    lambda: any(entries and entries[-1] == ("Curva di deviazione\u2026", True)
                                for entries in reader.menus.values()))
        check(not self.curve_windows(), "the curve window opened before its entry was chosen")
        session.xdotool("key", "--delay", "60", "Up", "Return")
        curves = session.find_window(TITLE, timeout=10)
        check(curves is not None, "the menu entry did not open the curve window")
        self.shows_something(curves, "curve-window-from-menu")
        return curves

    def close_by_window_manager(self, curves, window):
        """WM_DELETE_WINDOW, as a window manager sends it for the close button: the curve
        window goes, the program and its main window stay."""
        self.session.close_window(curves)
        self.wait_closed()
        check(self.session.app.poll() is None, "closing the curve window ended the program")
        check(self.session.find_window("Iridella", timeout=2) == window,
              "the main window went with the curve window")

    def open_by_key(self, window):
        """Ctrl+D in the main window opens the curve window; asked again, the same one."""
        session = self.session
        session.xdotool("windowfocus", "--sync", window)
        session.xdotool("key", "ctrl+d")
        curves = session.find_window(TITLE, timeout=10)
        check(curves is not None, "Ctrl+D did not open the curve window")
        session.xdotool("windowfocus", "--sync", window)
        session.xdotool("key", "ctrl+d")
        self.reader.pump(0.5)
        check(self.curve_windows() == [curves],
              "asked twice, the curve windows are %s" % self.curve_windows())
        self.shows_something(curves, "curve-window-from-key")
        return curves

    def wait_closed(self):
        deadline = time.monotonic() + 10
        while self.curve_windows() and time.monotonic() < deadline:
            time.sleep(0.1)
        check(not self.curve_windows(), "the curve window did not close")
        self.reader.wait("the reader to lose the curve window",
                         lambda: not [w for w in self.reader.top_levels()
                                      if Reader.attribute(w, lambda a: a.name) == TITLE])

    # --- what the reader finds ---------------------------------------------------------------
    def check_views_and_plot(self, curves):
        reader = self.reader
        frame = reader.find_top_level("FRAME", TITLE)
        reader.wait("the curve window's views",
                    lambda: [c.name for c in Reader.descendants(frame)
                             if Reader.role(c) == "PAGE_TAB"] == VIEWS)
        # The sliders of the view shown: the waves view has its radius's, out of sight.
        showing = reader.pyatspi.STATE_SHOWING
        sliders = [c for c in Reader.descendants(frame)
                   if Reader.role(c) == "SLIDER" and c.getState().contains(showing)]
        check([s.name for s in sliders] == ["Grafico della curva di deviazione"],
              "the curve window's sliders are %s" % [s.name for s in sliders])
        plot = sliders[0]
        # Rosso's rainbow ray by the closed form: cos²α* = (n² − 1) / 3 with n = 1.331 /
        # 1.000292 gives α* = 59.55°, and the bow at 4β − 2α = 42.43°.
        check("Rosso" in plot.description and "59.55" in plot.description
              and "42.43" in plot.description, "the plot is described as %r" % plot.description)
        self.frame = frame
        return plot

    def check_cursor(self, plot, edit):
        """The cursor follows a click on the main window's angle spin button, and the slider's
        Decrease and Increase move the main window's angle by one degree each."""
        session, reader = self.session, self.reader
        value = plot.queryValue()
        check((value.currentValue, value.minimumValue, value.maximumValue) == (60, 0, 90),
              "the cursor reads %s of %s to %s"
              % (value.currentValue, value.minimumValue, value.maximumValue))
        session.xdotool("mousemove", str(session.left + PANEL_LEFT + 193 + 8),
                        str(session.top + 24 + 4), "click", "1")
        reader.wait("the angle edit to hold 61", lambda: edit.queryText().getText(0, -1) == "61")
        reader.wait("the cursor to follow the spin button to 61",
                    lambda: plot.queryValue().currentValue == 61)
        check("61" in plot.description, "the plot's description %r has no 61" % plot.description)
        for action, text, angle in (("Decrease", "60.00", 60), ("Increase", "61.00", 61),
                                    ("Increase", "62.00", 62)):
            reader.act(plot, action)
            reader.wait("%s to set the angle to %s" % (action, text),
                        lambda: edit.queryText().getText(0, -1) == text)
            reader.wait("the cursor to read %d" % angle,
                        lambda: plot.queryValue().currentValue == angle)

    def check_bundle_view(self, curves):
        """The bundle view chosen as a reader chooses a tab: its picture and histogram named
        and described, its number of rays a spin button of 5 to 200, stepped by one, that redraws the bundle."""
        reader, frame = self.reader, self.frame
        tab = [c for c in Reader.descendants(frame)
               if Reader.role(c) == "PAGE_TAB" and c.name == VIEWS[1]][0]
        actions = tab.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        reader.act(tab, "Press" if "Press" in names else names[0])
        showing = reader.pyatspi.STATE_SHOWING

        def named(role, name):
            found = [c for c in Reader.descendants(frame)
                     if Reader.role(c) == role and c.name == name
                     and c.getState().contains(showing)]
            return found[0] if found else None
        # A picture shown by a label: a reader meets it as a label or as an image.
        def bundle_picture():
            return (named("LABEL", "Fascio di raggi nella goccia")
                    or named("IMAGE", "Fascio di raggi nella goccia"))
        reader.wait("the bundle's picture to show", lambda: bundle_picture() is not None)
        picture = bundle_picture()
        described = ("20 raggi paralleli per banda (Rosso) attraverso la goccia, "
                     "con una riflessione.")
        check(picture.description == described,
              "the bundle's picture is described as %r" % picture.description)
        spins = [c for c in Reader.descendants(frame)
                 if Reader.role(c) == "SPIN_BUTTON" and c.name == "Numero di raggi"]
        check(len(spins) == 1, "%d spin buttons named 'Numero di raggi'" % len(spins))
        rays = spins[0].queryValue()
        check((rays.minimumValue, rays.maximumValue) == (5, 200),
              "the number of rays runs from %s to %s" % (rays.minimumValue, rays.maximumValue))
        check(rays.minimumIncrement == 1,
              "the number of rays steps by %s" % rays.minimumIncrement)
        # Increase and Decrease as a reader presses them: one ray a press, as the arrows step.
        for action, count in (("Increase", 21), ("Decrease", 20), ("Decrease", 19)):
            reader.act(spins[0], action)
            reader.wait("%s to make the number of rays %d" % (action, count),
                        lambda: spins[0].queryValue().currentValue == count)
        reader.wait("the picture to be described with 19 rays",
                    lambda: picture.description.startswith("19 raggi paralleli per banda"))
        # A value set through the reader, as a screen reader's own spin control sets it.
        rays.currentValue = 33
        reader.wait("the number of rays to be 33",
                    lambda: spins[0].queryValue().currentValue == 33)
        reader.wait("the picture to be described with 33 rays",
                    lambda: picture.description.startswith("33 raggi paralleli per banda"))
        histograms = [c for c in Reader.descendants(frame)
                      if Reader.attribute(c, lambda a: a.name) == "Luce del fascio per direzione"]
        check(len(histograms) == 1, "%d histograms" % len(histograms))
        # Rosso's primary bow at 42.43° by the closed form above: its light in the degree from 42.
        reader.wait("the histogram to tell Rosso's brightest degree",
                    lambda: "Rosso: più luce tra 42.0° e 43.0°" in histograms[0].description)
        self.session.screenshot("bundle-view")


def main():
    return run_on_a_bus_of_its_own(
        __file__, 2, INSIDE_BUS, CurveWindowRun, "iridella-curve-window-",
        "curve window by menu entry and key, closed by the window manager and Esc; its views, "
        "plot, cursor and bundle view as a reader finds them")


if __name__ == "__main__":
    sys.exit(main())
