"""Scene folders: the folder given on the command line, Ctrl+O's folder chooser (FLTK's own),
the recent folders kept from one start to the next, and the start window that a start from the
desktop's menu opens in a folder without a scene."""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402
from harness import _xdotool  # noqa: E402

# Titles as xdotool matches them: a dash or an accented letter is several bytes ("[^ ]+").
FILM_TIMEOUT = 120
_XA_WINDOW = 33

CHOOSER = "^varbodine1 [^ ]+ Ouvrir un dossier de sc"
DEMO_CHOOSER = "^varbodine1 [^ ]+ Dossier pour la sc"
START = "^varbodine1 [^ ]+ Bienvenue"
DEMO_QUESTION = "^varbodine1 [^ ]+ Sc[^ ]+ne de d"


def gone_line(folder):
    return (f"varbodine1: the recent folder '{folder}' is gone; it leaves the list of recent "
            f"folders\n").encode()


class FoldersTest(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory(prefix="vb-folders-")
        self.addCleanup(scratch.cleanup)
        self.root = pathlib.Path(os.path.realpath(scratch.name))
        self.config = self.root / "config"
        # The home folder is the scratch folder, so titles show its folders as "~/...".
        self.env = {"XDG_CONFIG_HOME": str(self.config), "HOME": str(self.root),
                    "VB_FLTK_FILE_CHOOSER": "1"}

    def folder(self, name):
        path = self.root / name
        path.mkdir()
        return path

    def recent(self):
        """The recent folders as kept on disk, newest first."""
        path = self.config / "varbodine1" / "recent-folders"
        return [pathlib.Path(line) for line in path.read_text().splitlines()] if path.exists() \
            else []

    def program(self, *args, **kwargs):
        return harness.Program(args=args, env=self.env, **kwargs)

    def title(self, p, window):
        return _xdotool(["getwindowname", window], p.display).strip()

    def press(self, p, window, *keys):
        """Keys typed into one of the program's other windows, then idle."""
        _xdotool(["windowfocus", "--sync", window], p.display)
        _xdotool(["key", "--clearmodifiers", *keys], p.display)
        p.wait_idle()


class OpenFolderTest(FoldersTest):
    def test_ctrl_o_works_in_the_folder_chosen(self):
        with self.program() as p:
            start = p.current_folder()
            beach = start / "beach"
            beach.mkdir()
            # Cancelled: nothing changes, nothing is kept.
            p.key("ctrl+o")
            chooser = p.wait_for_window(CHOOSER)
            self.assertTrue(self.title(p, chooser).endswith(str(start)), self.title(p, chooser))
            self.press(p, chooser, "Escape")
            self.assertEqual(p.windows_named(CHOOSER), [])
            self.assertEqual(p.current_folder(), start)
            self.assertEqual(self.recent(), [])

            p.key("ctrl+o")
            p.choose_folder(p.wait_for_window(CHOOSER), beach)
            self.assertEqual(p.windows_named(CHOOSER), [])
            self.assertEqual(p.current_folder(), beach)
            self.assertEqual(self.recent(), [beach])
            # The program works there: the mask the tools save lands there.
            p.press_key("ctrl+s")
            self.assertTrue((beach / harness.PRIMARY_MASK_FILE).exists())
            self.assertEqual(p.files(), ["beach"])
            # The editor's title shows the folder; the main window's stays.
            editor = p.open_editor()
            self.assertEqual(self.title(p, editor.window), f"varbodine1 – masques – {beach}")
            self.assertEqual(self.title(p, p.window), "varbodine1")
            self.assertEqual(p.message_boxes(), [])
            self.assertEqual(p.close(), 0)
            self.assertEqual(p.output(), b"")

    def test_unsaved_changes_in_the_editor_are_settled_first(self):
        with self.program() as p:
            start = p.current_folder()
            beach = start / "beach"
            beach.mkdir()
            editor = p.open_editor()
            editor.press_key("b")  # the brush
            editor.click_pixel(100, 100, notice=True)
            for answer, folder in (("back", start), ("drop", beach)):
                with self.subTest(answer=answer):
                    p.key("ctrl+o")
                    p.choose_folder(p.wait_for_window(CHOOSER), beach)
                    editor.answer(answer)
                    p.wait_idle()
                    self.assertEqual(p.current_folder(), folder)
            # Dropped, the editor closed with its changes: nothing was written anywhere.
            self.assertFalse(editor.shown())
            self.assertEqual(p.files(), ["beach"])
            self.assertEqual(os.listdir(beach), [])
            # A new editor on the new folder.
            self.assertTrue(self.title(p, p.open_editor().window).endswith(str(beach)))
            self.assertEqual(p.close(), 0)

    def test_the_folder_on_the_command_line(self):
        beach = self.folder("beach")
        (beach / harness.SECOND_FIGURE_PICTURE).write_bytes(b"")
        for given in (beach, beach / harness.SECOND_FIGURE_PICTURE):
            with self.subTest(given=given), self.program(given) as p:
                self.assertEqual(p.current_folder(), beach)
                self.assertEqual(self.recent(), [beach])
                self.assertEqual(p.close(), 0)
                self.assertEqual(p.output(), b"")
        # One that cannot be entered: a line and exit 1, before any window.
        for given, reason in ((self.root / "nowhere", "No such file or directory"),
                              (beach / harness.SECOND_FIGURE_PICTURE / "x", "Not a directory")):
            with self.subTest(given=given):
                r = subprocess.run([os.environ["VB_PROGRAM"], str(given)], cwd=self.root,
                                   env=dict(os.environ, **self.env), capture_output=True,
                                   text=True, timeout=30)
                self.assertEqual((r.returncode, r.stdout), (1, ""))
                self.assertEqual(r.stderr, f"varbodine1: cannot work in the folder "
                                           f"'{given}': {reason}\n")
        self.assertEqual(self.recent(), [beach])


class RecentFoldersTest(FoldersTest):
    def open_recent_from_the_menu(self, p, index):
        """Right-clicks, opens the submenu "Dossiers récents" (the pointer over its line) and
        clicks its line `index`; returns the submenu's lines' count."""
        lines = harness.menu_lines()
        p.click(400, 150, button=3)
        harness.wait_until(lambda: len(p.popups()) == 1, "the popup menu did not open")
        menu, = p.popups()
        mx, my = p.x.origin(menu)
        size = p.x.attributes(menu)
        line = size.height // len(lines)
        border = (size.height - line * len(lines)) // 2
        row = lines.index("open_recent_folder")
        _xdotool(["mousemove", "--sync", mx + size.width // 2,
                  my + border + row * line + line // 2], p.display)
        harness.wait_until(lambda: len(p.popups()) == 2, "the submenu did not open")
        submenu, = [w for w in p.popups() if w != menu]
        sx, sy = p.x.origin(submenu)
        sub_size = p.x.attributes(submenu)
        count = round((sub_size.height - 2 * border) / line)
        _xdotool(["mousemove", "--sync", sx + sub_size.width // 2,
                  sy + border + index * line + line // 2, "click", 1], p.display)
        p.wait_idle()
        return count

    def test_the_list_survives_a_restart_and_drops_a_gone_folder(self):
        a, b, c = self.folder("a"), self.folder("b"), self.folder("c")
        for folder in (a, b, c):
            with self.program(folder) as p:
                self.assertEqual(p.close(), 0)
        self.assertEqual(self.recent(), [c, b, a])
        b.rmdir()
        with self.program() as p:
            # Gone: left out of the menu, and of the list, with a line.
            self.assertEqual(self.open_recent_from_the_menu(p, 1), 2)
            self.assertEqual(p.current_folder(), a)
            self.assertEqual(self.recent(), [a, c])
            self.assertEqual(p.output(), gone_line(b))
            # Ctrl+Shift+O: the same list under the pointer, for the keyboard.
            p.move_pointer(300, 200)
            p.key("ctrl+shift+o")
            harness.wait_until(lambda: len(p.popups()) == 1, "the list did not open")
            p.key("Down", "Down", "Return", focus=False)
            p.wait_idle()
            self.assertEqual(p.current_folder(), c)
            self.assertEqual(self.recent(), [c, a])
            # One that goes while the program runs is dropped when chosen: no message box.
            a.rmdir()
            p.key("ctrl+shift+o")
            harness.wait_until(lambda: len(p.popups()) == 1, "the list did not open")
            p.key("Down", "Down", "Return", focus=False)
            p.wait_idle()
            self.assertEqual(p.message_boxes(), [])
            self.assertEqual(p.current_folder(), c)
            self.assertEqual(self.recent(), [c])
            self.assertEqual(p.output(), gone_line(b) + gone_line(a))
            self.assertEqual(p.close(), 0)


class StartWindowTest(FoldersTest):
    def test_a_desktop_start_in_a_folder_without_a_scene(self):
        with self.program("--from-desktop") as p:
            # Made beforehand: FLTK's chooser, driven by its keys, takes the name of a new folder
            # badly.
            demo = p.folder / "demo"
            demo.mkdir()
            start = p.wait_for_window(START)
            self.assertEqual(self.title(p, start), f"varbodine1 – Bienvenue – {p.folder}")
            # Its third choice, by its key: the demo scene, into a folder chosen.
            self.press(p, start, "d")
            p.choose_folder(p.wait_for_window(DEMO_CHOOSER), demo)
            self.assertEqual(p.windows_named(START), [])
            self.assertEqual(p.current_folder(), demo)
            self.assertEqual(self.recent(), [demo])
            self.assertEqual(sorted(os.listdir(demo)), sorted(
                [harness.FIRST_FIGURE_PICTURE, harness.BACK_PICTURE, harness.SECOND_FIGURE_PICTURE,
                 harness.BACKGROUND_PICTURE, harness.PRIMARY_MASK_FILE,
                 harness.SECONDARY_MASK_FILE]))
            # A whole scene: its masks load without a message box.
            p.press_button("acces fichier")
            self.assertEqual(p.message_boxes(), [])
            self.assertEqual(p.close(), 0)

    def test_the_demo_replaces_a_scene_only_when_told(self):
        with self.program("--from-desktop") as p:
            scene = p.folder / "scene"
            scene.mkdir()
            (scene / harness.PRIMARY_MASK_FILE).write_text("mine")
            start = p.wait_for_window(START)
            for key, replaced in (("Escape", False), ("Return", True)):
                with self.subTest(key=key):
                    self.press(p, start, "d")
                    p.choose_folder(p.wait_for_window(DEMO_CHOOSER), scene)
                    question = p.wait_for_window(DEMO_QUESTION)
                    self.press(p, question, key)
                    self.assertEqual(p.windows_named(DEMO_QUESTION), [])
                    mask = (scene / harness.PRIMARY_MASK_FILE).read_text()
                    self.assertEqual(mask != "mine", replaced)
                    self.assertEqual(len(os.listdir(scene)), 6 if replaced else 1)
                    self.assertEqual(p.current_folder(), scene if replaced else p.folder)
                    self.assertEqual(p.windows_named(START), [] if replaced else [start])
            self.assertEqual(p.close(), 0)

    def test_no_start_window_in_a_scene_nor_from_a_terminal(self):
        for args, files in ((["--from-desktop"], {harness.BACKGROUND_PICTURE: b""}), ([], {})):
            with self.subTest(args=args), self.program(*args, files=files) as p:
                # Idle with the main window up: a start window would be up by now.
                self.assertEqual(p.windows_named(START), [])
                self.assertEqual(p.close(), 0)
                self.assertEqual(p.output(), b"")
        self.assertFalse(self.config.exists())

    def test_its_recent_folders(self):
        a, b = self.folder("a"), self.folder("b")
        (self.config / "varbodine1").mkdir(parents=True)
        (self.config / "varbodine1" / "recent-folders").write_text(
            f"{self.root / 'gone'}\n{a}\n{b}\n")
        with self.program("--from-desktop") as p:
            start = p.wait_for_window(START)
            self.assertEqual(p.output(), gone_line(self.root / "gone"))
            # Gone since the window opened: it says so in a line of its own, no message box.
            a.rmdir()
            self.press(p, start, "Tab", "Tab", "Tab", "space")
            self.assertEqual(p.message_boxes(), [])
            self.assertEqual(p.windows_named(START), [start])
            self.assertEqual(self.recent(), [b])
            self.assertEqual(p.current_folder(), p.folder)
            # The next one opens.
            self.press(p, start, "Tab", "space")
            self.assertEqual(p.windows_named(START), [])
            self.assertEqual(p.current_folder(), b)
            self.assertEqual(p.close(), 0)

    def test_closing_it_or_the_main_window(self):
        # Its own close: the main window stays, as started from a terminal.
        with self.program("--from-desktop") as p:
            start = p.wait_for_window(START)
            p.request_close(start)
            p.wait_idle()
            self.assertEqual(p.windows_named(START), [])
            self.assertTrue(p.running())
            self.assertEqual(p.close(), 0)
        # The main window's ends the program, the start window with it.
        with self.program("--from-desktop") as p:
            p.wait_for_window(START)
            self.assertEqual(p.close(), 0)


    def test_a_film_leaves_it_out_of_its_frames(self):
        """Under a window manager the start window opens over the main window; a film started
        from the keyboard raises the main window above it, so that its frames are those of a
        film without it. Both films start from a bare window: another window over the whole
        client area makes it repaint its background."""
        demo = pathlib.Path(tempfile.mkdtemp(prefix="vb-demo-", dir=self.root))
        subprocess.run([str(pathlib.Path(os.environ["VB_BUILD_DIR"]) / "varbodine1-demo"),
                        str(demo)], check=True)
        with harness.own_display(window_manager=True) as display, \
                self.program("--from-desktop", display=display) as p:
            start = p.wait_for_window(START)
            # The scene arrives in the folder meanwhile.
            for path in demo.iterdir():
                (p.folder / path.name).write_bytes(path.read_bytes())
            # The keyboard focus goes to the main window without raising it: "vision (2 tours)"
            # has it, Tab twice reaches "acces fichier", once more comes back.
            p.press_key("Tab", "Tab", "Return")
            p.press_key("Tab")
            films = []
            for start_window_up in (True, False):
                with p.cover(0, 0, *p.client_size()):
                    pass
                stacking = p.x.cardinals(p.x.root, "_NET_CLIENT_LIST_STACKING", _XA_WINDOW)
                self.assertEqual(start in stacking, start_window_up)
                if start_window_up:
                    self.assertGreater(stacking.index(start), stacking.index(p.window))
                p.press_key("Return", timeout=FILM_TIMEOUT)
                self.assertEqual(p.message_boxes(), [])
                films.append([(p.folder / harness.frame_name(k)).read_bytes()
                              for k in (0, 50, 100)])
                if start_window_up:
                    stacking = p.x.cardinals(p.x.root, "_NET_CLIENT_LIST_STACKING", _XA_WINDOW)
                    self.assertGreater(stacking.index(p.window), stacking.index(start))
                    p.request_close(start)
                    p.wait_idle()
            for k, (with_it, without) in enumerate(zip(*films)):
                self.assertTrue(with_it == without,
                                f"frame {k * 50} differs from the film without the start window")
            self.assertEqual(p.close(), 0)

if __name__ == "__main__":
    unittest.main()
