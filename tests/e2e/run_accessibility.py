#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program under Xvfb with an AT-SPI bus of its own, read and driven through that bus
as a screen reader does (pyatspi): the role and name of every control, the spin buttons' values
and actions, the value labels' names after a pass and the events that announce them, the
picture's description, the picture's menu on a right click and on the Menu key and the wheel over a spin
button as the X server delivers them, the deviation-curve window opened by its key with its views and
its plot, a slider that moves the main window's angle, and the failure box found and closed through
the same interface.

    run_accessibility.py PROGRAM REFERENCE RENDER

PROGRAM is the iridella executable, REFERENCE iridella_e2e_reference (the picture the window
must show) and RENDER iridella-render (the values the labels must hold). Runs itself again
inside dbus-run-session, so that the bus, and all it starts, end with it. Exits 77 (skipped)
when Xvfb, xdotool, import, dbus-run-session or pyatspi is missing.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_e2e import SCREEN, Failure, Session, check, run_in_workdir, skipped_without  # noqa: E402

INSIDE_BUS = "IRIDELLA_A11Y_BUS"
BANDS = ["Rosso", "Arancione", "Giallo", "Verde", "Blu", "Indaco", "Viola"]
CAPTION = "Angolo di Uscita:"

# The panel's controls in the order a reader meets them: (role, name). A role is written as
# pyatspi's constant without its ROLE_ prefix and compared by value: the names that AT-SPI gives
# the roles differ between its releases ("push button" became "button").
PANEL = ([("LABEL", "Angolo di Incidenza"), ("TEXT", "Angolo di Incidenza"),
          ("SPIN_BUTTON", "Angolo di Incidenza"), ("LABEL", "Raggio della Goccia"),
          ("TEXT", "Raggio della Goccia"), ("SPIN_BUTTON", "Raggio della Goccia")]
         + [row for band in BANDS for row in
            (("CHECK_BOX", band), ("LABEL", CAPTION), ("LABEL", ""))]
         + [("PUSH_BUTTON", "Start"), ("PUSH_BUTTON", "Cancella")])


def python_with_pyatspi():
    """An interpreter that has pyatspi: this one, or the system's (Debian installs it there)."""
    for python in (sys.executable, "/usr/bin/python3"):
        if python and os.path.exists(python) and subprocess.run(
                [python, "-c", "import pyatspi"], capture_output=True).returncode == 0:
            return python
    return None


class Reader:
    """The screen reader's side: the program's accessible tree and the events it sends."""

    def __init__(self):
        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.events = []
        # A popup menu is met through the events of its showing, not in the tree; it is read
        # as it shows, since it is gone soon after it hides. Its path: its entries, or None.
        self.menus = {}
        pyatspi.Registry.registerEventListener(
            self.events.append, "object:property-change:accessible-name",
            "object:property-change:accessible-value",
            "object:property-change:accessible-description")
        pyatspi.Registry.registerEventListener(self.note_menu, "object:state-changed:showing")

    def note_menu(self, event):
        try:
            if Reader.role(event.source) != "POPUP_MENU":
                return
            entries = [(item.name, item.getState().contains(self.pyatspi.STATE_ENABLED))
                       for item in Reader.descendants(event.source)
                       if Reader.role(item) == "MENU_ITEM" and item.name]
        except Exception:  # already gone
            entries = None
        if event.source.path in self.menus or event.detail1 == 1:
            self.menus[event.source.path] = entries if event.detail1 == 1 else None

    def pump(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if not self.context.iteration(False):
                time.sleep(0.01)

    def wait(self, what, condition, timeout=15):
        deadline = time.monotonic() + timeout
        while True:
            self.pump(0.05)
            try:
                if condition():
                    return
            except Exception:  # the tree may change under a query
                pass
            if time.monotonic() > deadline:
                raise Failure("timed out waiting for " + what)

    def top_levels(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        return [window for app in desktop if app is not None for window in app
                if window is not None]

    @staticmethod
    def role(accessible):
        """The accessible's role as the name of pyatspi's constant of that value ("PUSH_BUTTON")."""
        import pyatspi
        value = int(accessible.getRole())
        return next(name[len("ROLE_"):] for name in dir(pyatspi) if name.startswith("ROLE_")
                    and not isinstance(getattr(pyatspi, name), dict)  # ROLE_NAMES
                    and int(getattr(pyatspi, name)) == value)

    @staticmethod
    def attribute(accessible, read):
        """`read(accessible)`, or None once the object is gone: one vanished object must not hide
        the others from a search."""
        try:
            return read(accessible)
        except Exception:
            return None

    def find_top_level(self, role, name=None, timeout=20):
        found = []

        def present():
            found[:] = [w for w in self.top_levels()
                        if self.attribute(w, Reader.role) == role
                        and (name is None or self.attribute(w, lambda a: a.name) == name)]
            return bool(found)
        self.wait("a top-level %s %r" % (role, name), present, timeout)
        return found[0]

    @staticmethod
    def act(accessible, action):
        actions = accessible.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        check(action in names, "%s %r has no action %s (only %s)"
              % (Reader.role(accessible), accessible.name, action, names))
        actions.doAction(names.index(action))

    @staticmethod
    def descendants(accessible):
        for child in accessible:
            if child is not None:
                yield child
                yield from Reader.descendants(child)

    def named_events(self, kind, name):
        return [e for e in self.events if e.type == "object:property-change:" + kind
                and e.source is not None and self.attribute(e.source, lambda a: a.name) == name]


class AccessibilityRun:
    def __init__(self, program, reference, render, workdir):
        self.session = Session(program, reference, workdir)
        self.render = render
        self.reader = None

    def exit_angle(self, band_key, angle):
        line = subprocess.run([self.render, "--bands", band_key, "--angle", angle],
                              capture_output=True, text=True, check=True).stdout.split()
        return line[1]

    def run(self):
        # An Italian user, whose numbers are written with a point here: Qt's own texts follow
        # the language, the values the separator.
        # The reader listens before the program starts: the program asks the registry once, as
        # it starts, which events anyone listens to, and a listener registered while it does so
        # can be missed for good (a spin button that never announces its value).
        def start_reader():
            os.environ["DISPLAY"] = self.session.env["DISPLAY"]
            self.reader = Reader()
        self.session.start({"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1",
                            "LANG": "it_IT.UTF-8", "LANGUAGE": "", "LC_NUMERIC": "C"},
                           before_program=start_reader)
        frame = self.reader.find_top_level("FRAME", "Iridella")
        window = self.session.find_window("Iridella")
        self.session.left, self.session.top, _, _ = self.session.geometry(window)

        picture, panel = self.check_tree(frame)
        self.check_inputs(panel)
        self.check_value_labels(panel, {})
        self.check_spin_and_button_states(panel)
        self.check_pass_and_step(picture, panel)
        self.check_one_announcement_per_pass(panel)
        self.check_picture_menu(panel, window)
        self.check_wheel(panel)
        self.check_curve_window(panel, window)
        self.check_failure_box(picture, panel)

        self.session.close_window(window)
        status = self.session.app.wait(timeout=10)
        check(status == 0, "the program ended with status %d" % status)

    def check_tree(self, frame):
        children = [(Reader.role(c), c.name) for c in frame]
        check(children == [("IMAGE", "Immagine della goccia"), ("PANEL", "")],
              "the window holds %s" % children)
        picture, panel = frame[0], frame[1]
        check(picture.description == "Nessuna immagine",
              "the empty picture is described as %r" % picture.description)
        shown = [(Reader.role(c), c.name) for c in panel]
        for i, (got, expected) in enumerate(zip(shown, PANEL)):
            check(got == expected, "panel control %d is %s, not %s" % (i, got, expected))
        check(len(shown) == len(PANEL), "%d panel controls, not %d" % (len(shown), len(PANEL)))
        return picture, panel

    def check_inputs(self, panel):
        for edit, spin, text, maximum in ((panel[1], panel[2], "60", 90),
                                          (panel[4], panel[5], "150", 300)):
            check(edit.queryText().getText(0, -1) == text, "%r holds %r" % (edit.name, text))
            labelled = [r for r in edit.getRelationSet()
                        if r.getRelationType() == self.reader.pyatspi.RELATION_LABELLED_BY]
            check(len(labelled) == 1 and labelled[0].getTarget(0).name == edit.name,
                  "%r is not labelled by its caption" % edit.name)
            value = spin.queryValue()
            check((value.currentValue, value.minimumValue, value.maximumValue)
                  == (int(text), 0, maximum),
                  "spin button %r reads %s [%s, %s]" % (spin.name, value.currentValue,
                                                        value.minimumValue, value.maximumValue))

    def check_pass_and_step(self, picture, panel):
        reader = self.reader
        rosso, start = panel[6], panel[-2]
        rosso_value = panel[8]
        reader.act(rosso, "Toggle")
        reader.act(start, "Press")
        name60 = "Rosso, %s %s" % (CAPTION, self.exit_angle("Rosso", "60"))
        reader.wait("the Rosso value label to be named %r" % name60,
                    lambda: rosso_value.name == name60)
        check(reader.named_events("accessible-name", name60),
              "no name-change event for %r" % name60)

        # Increase on the angle's spin button: 61 in the edit, the value announced, new values
        # named, and the picture redrawn for 61.
        edit, spin = panel[1], panel[2]
        reader.act(spin, "Increase")
        reader.wait("the angle edit to hold 61", lambda: edit.queryText().getText(0, -1) == "61")
        check(spin.queryValue().currentValue == 61, "the spin button does not read 61")
        name61 = "Rosso, %s %s" % (CAPTION, self.exit_angle("Rosso", "61"))
        reader.wait("the Rosso value label to be named %r" % name61,
                    lambda: rosso_value.name == name61)
        check(reader.named_events("accessible-name", name61),
              "no name-change event for %r" % name61)
        # Told apart by the object's path, which needs no call to the program: a query of an
        # event's source fails once that object is gone, and must not hide the others.
        reader.wait("a value-change event of the spin button",
                    lambda: [e for e in reader.events
                             if e.type == "object:property-change:accessible-value"
                             and e.source is not None and e.source.path == spin.path])
        described = ("Goccia di raggio 150 pixel con i due assi; raggi delle bande Rosso con "
                     "angolo di incidenza 61°")
        reader.wait("the picture to be described for 61", lambda: picture.description == described)
        check([e for e in reader.events if e.type.endswith("accessible-description")],
              "no description-change event of the picture")
        self.session.wait_for_picture("a11y-angle-61", "61", "150", "1000000")
        tooltip = rosso_value.description
        check(tooltip.startswith(name61 + " rad\n= 21.") and "incidente" in tooltip,
              "the Rosso value label's tooltip reads %r" % tooltip)

    def check_value_labels(self, panel, named):
        """Each value label's (role, name, showing): named and showing while it holds a value
        (`named`: band to name), else nameless and not showing."""
        showing = self.reader.pyatspi.STATE_SHOWING
        for i, band in enumerate(BANDS):
            label = panel[8 + 3 * i]
            got = (Reader.role(label), label.name, label.getState().contains(showing))
            expected = ("LABEL", named.get(band, ""), band in named)
            check(got == expected, "the %s value label is %s, not %s" % (band, got, expected))

    def check_spin_and_button_states(self, panel):
        """The spin buttons can take the focus (the arrow keys give it them) and say so; each
        command button tells its accelerator on its press action and on no other."""
        pyatspi = self.reader.pyatspi
        for spin in (panel[2], panel[5]):
            check(spin.getState().contains(pyatspi.STATE_FOCUSABLE),
                  "spin button %r is not focusable" % spin.name)
        for button, letter in ((panel[-2], "s"), (panel[-1], "c")):
            actions = button.queryAction()
            bindings = {actions.getName(i): actions.getKeyBinding(i)
                        for i in range(actions.nActions)}
            press = bindings.get("Press", "")
            check(letter in press.lower() and "alt" in press.lower(),
                  "%r tells %r on Press" % (button.name, press))
            check(all(not key for name, key in bindings.items() if name != "Press"),
                  "%r tells its accelerator on other actions too: %s" % (button.name, bindings))

    def check_one_announcement_per_pass(self, panel):
        """Cancella, Start, a step down and a step up, one command each: the Rosso value label
        announces each new name once (the empty one included), and the other labels stay
        nameless and unseen."""
        reader = self.reader
        spin, rosso_value, start, cancella = panel[2], panel[8], panel[-2], panel[-1]
        commands = [(cancella, "Press", None), (start, "Press", "61"),
                    (spin, "Decrease", "60"), (spin, "Increase", "61")]
        for control, action, angle in commands:
            heard = len(reader.events)
            reader.act(control, action)
            name = "Rosso, %s %s" % (CAPTION, self.exit_angle("Rosso", angle)) if angle else ""
            reader.wait("the Rosso value label to be named %r" % name,
                        lambda: rosso_value.name == name)
            reader.pump(0.5)  # time for a second announcement, were there one
            # Told apart by the object's path, which needs no call to the program.
            announced = [e for e in reader.events[heard:]
                         if e.type == "object:property-change:accessible-name"
                         and e.source is not None and e.source.path == rosso_value.path]
            check(len(announced) == 1, "%s on %r announced the Rosso value's new name %d times"
                  % (action, control.name, len(announced)))
            self.check_value_labels(panel, {"Rosso": name} if angle else {})

    def open_menus(self):
        """The entries (name, enabled) of every popup menu showing now, one list a menu."""
        return [entries for entries in self.reader.menus.values() if entries is not None]

    def check_picture_menu(self, panel, window):
        """The picture's menu on a right click on the picture and on the Menu key with the
        focus on a button, as the X server delivers them; Esc closes it and clears nothing."""
        # The submenu's entries are read as its children, one per band.
        entries = ([("Copia immagine", True), ("Salva immagine\u2026", True),
                    ("Salva come SVG\u2026", True), ("Copia valori", True),
                    ("Raggio dell'arcobaleno", True)] + [(band, True) for band in BANDS] +
                   [("Curva di deviazione\u2026", True)])
        session, reader = self.session, self.reader
        session.xdotool("windowfocus", "--sync", window)
        opened = [lambda: session.xdotool("mousemove", str(session.left + 200),
                                          str(session.top + 150), "click", "3"),
                  lambda: (reader.act(panel[-1], "SetFocus"), reader.pump(0.3),
                           session.xdotool("key", "Menu"))]
        for how, open_menu in zip(("right click", "Menu key"), opened):
            open_menu()
            reader.wait("the picture's menu on the " + how,
                        lambda: self.open_menus() == [entries])
            session.xdotool("key", "Escape")
            reader.wait("the menu to close", lambda: not self.open_menus())
        check(panel[8].name.startswith("Rosso, "), "closing the menu cleared the window")

        # An edit keeps its own menu, Qt's, in the user's language.
        session.xdotool("mousemove", str(session.left + 560 + 60), str(session.top + 34),
                        "click", "3")
        reader.wait("the angle edit's own menu, in Italian",
                    lambda: [menu for menu in self.open_menus()
                             if {"Incolla", "Seleziona tutto"} <= {n.split("\t")[0] for n, _ in menu}])
        session.xdotool("key", "Escape")
        reader.wait("the edit's menu to close", lambda: not self.open_menus())

    def check_wheel(self, panel):
        """The wheel over the angle's spin button, as the X server sends it (buttons 4 and 5):
        two notches up and one down step 61 to 62, and the values follow."""
        session, reader = self.session, self.reader
        edit, rosso_value = panel[1], panel[8]
        session.xdotool("mousemove", str(session.left + 560 + 193 + 8), str(session.top + 34),
                        "click", "4", "click", "4", "click", "5")
        reader.wait("the wheel to step the angle to 62",
                    lambda: edit.queryText().getText(0, -1) == "62")
        name62 = "Rosso, %s %s" % (CAPTION, self.exit_angle("Rosso", "62"))
        reader.wait("the Rosso value label to be named %r" % name62,
                    lambda: rosso_value.name == name62)

    def check_curve_window(self, panel, window):
        """Ctrl+D opens the deviation-curve window; the reader finds its views and its plot,
        named and described, a slider at the main window's angle, whose Increase moves that
        angle by a degree; Esc closes it."""
        session, reader = self.session, self.reader
        edit = panel[1]
        session.xdotool("windowfocus", "--sync", window)
        session.xdotool("key", "ctrl+d")
        curves = reader.find_top_level("FRAME", "Curva di deviazione")
        def views():
            return [c.name for c in reader.descendants(curves) if Reader.role(c) == "PAGE_TAB"]
        reader.wait("the curve window's views",
                    lambda: views() == ["Curva di deviazione", "Fascio di raggi", "Onde", "Cielo"])
        # The sliders of the view shown: the waves view has its radius's, out of sight.
        showing = reader.pyatspi.STATE_SHOWING
        sliders = [c for c in reader.descendants(curves)
                   if Reader.role(c) == "SLIDER" and c.getState().contains(showing)]
        check([s.name for s in sliders] == ["Grafico della curva di deviazione"],
              "the curve window's sliders are %s" % [s.name for s in sliders])
        plot = sliders[0]
        check("Rosso (primario): \u03b1* 59.55\u00b0, arco 42.43\u00b0" in plot.description
              and "Cursore a 62.00\u00b0" in plot.description,
              "the plot is described as %r" % plot.description)
        value = plot.queryValue()
        check((value.currentValue, value.minimumValue, value.maximumValue) == (62, 0, 90),
              "the plot's cursor reads %s of %s to %s"
              % (value.currentValue, value.minimumValue, value.maximumValue))
        reader.act(plot, "Increase")
        reader.wait("the plot's Increase to set the angle to 63",
                    lambda: edit.queryText().getText(0, -1) == "63.00")
        reader.wait("the cursor to follow", lambda: plot.queryValue().currentValue == 63)
        session.screenshot("curve-window")
        session.xdotool("key", "Escape")
        reader.wait("the curve window to close",
                    lambda: not [w for w in reader.top_levels()
                                 if reader.attribute(w, lambda a: a.name) ==
                                 "Curva di deviazione"])
        check(panel[8].name.startswith("Rosso, "), "closing the curve window cleared the window")

    def check_failure_box(self, picture, panel):
        """A megabyte in the angle edit, then a step of the radius: the failure box, found by
        the reader, small and on the screen; OK pressed through the reader."""
        reader = self.reader
        rosso, edit, radius = panel[6], panel[1], panel[5]
        reader.act(rosso, "Toggle")  # untraced, the huge angle is not read yet
        huge = "5" * (1 << 20)
        edit.queryEditableText().setTextContents(huge)
        reader.wait("the angle edit to hold the megabyte",
                    lambda: edit.queryText().characterCount == len(huge), timeout=60)
        reader.act(rosso, "Toggle")
        pressed = time.monotonic()
        reader.act(radius, "Increase")
        alert = reader.find_top_level("ALERT", timeout=30)
        print("failure box after %.2f s" % (time.monotonic() - pressed))
        text = " ".join(c.name for c in reader.descendants(alert) if Reader.role(c) == "LABEL")
        visible = text.replace("\u200b", "")
        check("\u2026" in visible and len(visible) < 300,
              "the box's text is not shortened: %d characters" % len(visible))
        extents = alert.queryComponent().getExtents(reader.pyatspi.DESKTOP_COORDS)
        check(0 <= extents.x and extents.x + extents.width <= SCREEN[0]
              and 0 <= extents.y and extents.y + extents.height <= SCREEN[1],
              "the box at %d,%d %dx%d is not on the %dx%d screen"
              % (extents.x, extents.y, extents.width, extents.height, *SCREEN))
        self.session.screenshot("failure-box")
        reader.wait("the picture to be described with the failure",
                    lambda: "disegno interrotto alla banda Rosso: '" in picture.description)
        buttons = [c for c in reader.descendants(alert) if Reader.role(c) == "PUSH_BUTTON"]
        check(len(buttons) == 1, "the box has %d buttons" % len(buttons))
        reader.act(buttons[0], "Press")
        reader.wait("the box to close",
                    lambda: not [w for w in reader.top_levels()
                                 if reader.attribute(w, Reader.role) == "ALERT"])


def run_on_a_bus_of_its_own(script, argument_count, inside_bus, make_run, workdir_prefix, what):
    """Runs `make_run(arguments..., workdir).run()` under Xvfb with an AT-SPI bus of its own: the
    script starts itself again inside dbus-run-session, with the Python that has pyatspi. Returns
    the exit status: 2 for a wrong argument count, 77 (skipped) without the tools."""
    if len(sys.argv) != argument_count + 1:
        print(sys.modules["__main__"].__doc__, file=sys.stderr)
        return 2
    python = python_with_pyatspi()
    skipped = skipped_without(("Xvfb", "xdotool", "import", "dbus-run-session"),
                              () if python else ("pyatspi",))
    if skipped is not None:
        return skipped
    if os.environ.get(inside_bus) != "1" or python != sys.executable:
        env = dict(os.environ, **{inside_bus: "1"})
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "DISPLAY"):
            env.pop(name, None)
        # A runtime directory of its own: the accessibility bus puts its socket there, and
        # without one it takes a path in the home directory that another run at the same
        # time would take too.
        with tempfile.TemporaryDirectory(prefix=workdir_prefix + "runtime-") as runtime:
            env["XDG_RUNTIME_DIR"] = runtime
            return subprocess.run(["dbus-run-session", "--", python, os.path.abspath(script),
                                   *sys.argv[1:]], env=env).returncode

    def run(workdir):
        session_run = make_run(*(os.path.abspath(a) for a in sys.argv[1:]), workdir)
        try:
            session_run.run()
        finally:
            session_run.session.stop()

    return run_in_workdir(workdir_prefix, run, what)


def main():
    return run_on_a_bus_of_its_own(
        __file__, 3, INSIDE_BUS, AccessibilityRun, "iridella-a11y-",
        "names and roles, spin values and actions, value label events, picture description, "
        "picture menu, wheel, failure box")


if __name__ == "__main__":
    sys.exit(main())
