"""The program as a terminal user meets it: --help, --version, mistakes on the command line, no
display to open, and FLTK's X options (-display, -iconic, and the layout ones it leaves unused)."""

import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

PROGRAM = os.environ["VB_PROGRAM"]


def free_display():
    """A display name no X server answers at."""
    for number in range(4000, 4100):
        if not any(os.path.exists(p) for p in (f"/tmp/.X11-unix/X{number}",
                                                 f"/tmp/.X{number}-lock")):
            return f":{number}"
    raise AssertionError("no free display number")


def run(args, display="keep", timeout=20, folder=None):
    """Runs the program in `folder`, or in a scratch folder; display: "keep" (the test's), None
    (unset) or a name. Returns its outcome and what is in the folder afterwards."""
    env = dict(os.environ)
    if display is None:
        env.pop("DISPLAY", None)
    elif display != "keep":
        env["DISPLAY"] = display
    if folder is not None:
        r = subprocess.run([PROGRAM, *args], cwd=folder, env=env, capture_output=True, text=True,
                           timeout=timeout)
        return r, os.listdir(folder)
    with tempfile.TemporaryDirectory() as scratch:
        return run(args, display, timeout, scratch)


class OptionsTest(unittest.TestCase):
    def test_help_and_version_print_and_need_no_display(self):
        with tempfile.TemporaryDirectory() as folder:
            help_text, _ = run(["--help"], display=None, folder=folder)
            short, _ = run(["-h"], display=None, folder=folder)
        self.assertEqual((help_text.returncode, help_text.stderr), (0, ""))
        # It names the folder it would work in.
        self.assertIn(f"folder it is started in, now:\n  {os.path.realpath(folder)}\n",
                      help_text.stdout)
        self.assertTrue(help_text.stdout.startswith("Usage: varbodine1 [OPTION]... [FOLDER]\n"))
        for part in ("folder it is started in", harness.SECOND_FIGURE_PICTURE,
                     harness.PRIMARY_MASK_FILE, harness.frame_name(0), harness.frame_name(100),
                     "--version", "-display", "README", "man varbodine1"):
            self.assertIn(part, help_text.stdout)
        self.assertEqual((short.returncode, short.stdout, short.stderr), (0, help_text.stdout, ""))

        version, written = run(["--version"], display=None)
        self.assertEqual((version.returncode, version.stderr), (0, ""))
        self.assertEqual(version.stdout, f"varbodine1 {harness.project_version()}\n")
        self.assertEqual(written, [])

    def test_a_mistake_names_the_word_then_prints_the_usage_and_exits_2(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        usage = run(["--help"], folder=folder.name)[0].stdout
        cases = [
            (["--frames=10"], "varbodine1: unknown option '--frames=10'"),
            (["-x"], "varbodine1: unknown option '-x'"),
            (["-iconic", "--verbose"], "varbodine1: unknown option '--verbose'"),
            (["-display"], "varbodine1: option '-display' needs a value"),
            (["-geometry", "big"], "varbodine1: invalid value 'big' for option '-geometry'"),
            (["one", "two"], 'varbodine1: one FOLDER only, not "one" and "two"'),
        ]
        for args, line in cases:
            with self.subTest(args=args):
                # With a display at hand the program still opens no window.
                r, written = run(args, folder=folder.name)
                self.assertEqual(r.returncode, 2)
                self.assertEqual(r.stdout, "")
                self.assertEqual(r.stderr, line + "\n" + usage)
                self.assertEqual(written, [])


class NoDisplayTest(unittest.TestCase):
    def assert_one_line(self, r):
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stdout, "")
        self.assertEqual(r.stderr.count("\n"), 1, r.stderr)
        self.assertTrue(r.stderr.startswith("varbodine1: "), r.stderr)
        self.assertNotIn("Can't open display", r.stderr)
        self.assertIn("-display", r.stderr)  # what to do

    def test_display_unset(self):
        r, written = run([], display=None)
        self.assert_one_line(r)
        self.assertIn("DISPLAY is not set", r.stderr)
        self.assertEqual(written, [])

    def test_no_server_at_the_display_named(self):
        nowhere = free_display()
        for args, display in (([], nowhere), (["-display", nowhere], "keep"),
                              (["-di", nowhere, "-iconic"], None)):
            with self.subTest(args=args, display=display):
                r, _ = run(args, display=display)
                self.assert_one_line(r)
                self.assertIn(f"'{nowhere}'", r.stderr)


class XOptionsTest(unittest.TestCase):
    def test_display_option_opens_the_display_it_names(self):
        display = os.environ["DISPLAY"]
        with harness.Program(args=["-display", display], env={"DISPLAY": free_display()}) as p:
            self.assertEqual(p.outer_rect(), (202, 116, 696, 480))
            self.assertEqual(p.close(), 0)

    def test_layout_options_are_accepted_and_leave_the_stored_layout(self):
        args = ["-geometry", "300x200+10+10", "-title", "other", "-name", "other", "-bg", "red",
                "-fg", "blue", "-bg2", "green", "-kbd", "-dnd", "-tooltips"]
        with harness.Program(args=args) as p:
            self.assertEqual(harness._xdotool(["getwindowname", p.window], p.display).strip(),
                             "varbodine1")
            self.assertEqual(p.outer_rect(), (202, 116, 696, 480))
            shot = p.client_shot()
            self.assertEqual(shot.pixel(300, 200), (192, 192, 192))
            # The class desktops match to the installed desktop entry.
            wm_class = subprocess.run(["xprop", "-display", p.display, "-id", str(p.window),
                                       "WM_CLASS"], capture_output=True, text=True).stdout
            self.assertIn('"varbodine1", "Varbodine1"', wm_class)
            self.assertEqual(p.output(), b"")
            self.assertEqual(p.close(), 0)

    def test_iconic_starts_minimised_and_opens_at_the_stored_place(self):
        with harness.own_display(window_manager=True) as display, \
                tempfile.TemporaryDirectory() as folder:
            env = dict(os.environ, DISPLAY=display)
            process = subprocess.Popen([PROGRAM, "-iconic"], cwd=folder, env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            x = harness.X(display)
            try:
                found = harness._xdotool(["search", "--sync", "--pid", process.pid, "--name",
                                          "^varbodine1$"], display)
                window = int(found.split()[0])
                wm_state = x.atom("WM_STATE")
                state = None
                end = time.monotonic() + 10
                while time.monotonic() < end:
                    state = (x.cardinals(window, "WM_STATE", wm_state) or [None])[0]
                    if state == 3:  # IconicState
                        break
                    time.sleep(0.1)
                self.assertEqual(state, 3)
                # It stays minimised once it has settled, focus given and frame placed.
                time.sleep(6)
                self.assertEqual(x.cardinals(window, "WM_STATE", wm_state)[0], 3)

                harness._xdotool(["windowactivate", "--sync", window], display)

                def outer_rect():
                    left, right, top, bottom = x.cardinals(window, "_NET_FRAME_EXTENTS")
                    ox, oy = x.origin(window)
                    a = x.attributes(window)
                    return ox - left, oy - top, a.width + left + right, a.height + top + bottom

                rect = None
                end = time.monotonic() + 10
                while rect != (202, 116, 696, 480) and time.monotonic() < end:
                    time.sleep(0.1)
                    rect = outer_rect()
                self.assertEqual(rect, (202, 116, 696, 480))
            finally:
                x.close()
                process.kill()
                process.wait(timeout=10)


if __name__ == "__main__":
    unittest.main()
