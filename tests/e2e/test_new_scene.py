"""The dialog "Nouvelle scène depuis des photos…" (Ctrl+Shift+N, or the start window's choice)
driven as a user would, with FLTK's own file chooser: a new scene from two PNGs and a JPEG, ending
with the program in the new folder and the mask editor open on the first figure; an existing scene
refused without "Remplacer", a picture the scene maker cannot read refused with nothing written,
then the scene replaced once "Remplacer" is ticked."""

import os
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402
from harness import _xdotool  # noqa: E402

W, H = harness.GRID_WIDTH, harness.GRID_HEIGHT
CLEAR = (236, 232, 224)          # made transparent in the PNGs
GREY = (128, 128, 128)           # what the scene maker puts under transparent pixels
FIRST = (200, 40, 60)
SECOND = (40, 60, 200)
FIRST_CELLS = (300, 380, 50, 200)    # x from, x to, y from, y to
SECOND_CELLS = (100, 200, 100, 250)
DIALOG = "Nouvelle sc"           # the dialog's title, as far as xdotool's patterns read it
CHOOSER = "Choisir l"            # a picture chooser's


def tinted(color):
    tint = (40, 220, 40)
    return tuple((c + t) // 2 for c, t in zip(color, tint))


def cut_out_png(color, cells):
    """A 736 x 533 PNG: a block of `color`, transparent around it."""
    x0, x1, y0, y1 = cells
    image = harness.image_of(W, H, lambda x, y: color if x0 <= x < x1 and y0 <= y < y1 else CLEAR)
    with tempfile.TemporaryDirectory() as scratch:
        bmp = pathlib.Path(scratch) / "in.bmp"
        png = pathlib.Path(scratch) / "out.png"
        bmp.write_bytes(harness.bmp_bytes(image))
        harness.convert(bmp, "-transparent", "rgb(%d,%d,%d)" % CLEAR, f"PNG32:{png}")
        return png.read_bytes()


def jpeg(width, height, color):
    with tempfile.TemporaryDirectory() as scratch:
        bmp = pathlib.Path(scratch) / "in.bmp"
        out = pathlib.Path(scratch) / "out.jpg"
        bmp.write_bytes(harness.bmp_bytes(harness.solid_image(width, height, color)))
        harness.convert(bmp, "-quality", "92", out)
        return out.read_bytes()


PHOTOS = {
    "anna.png": cut_out_png(FIRST, FIRST_CELLS),
    "ben.png": cut_out_png(SECOND, SECOND_CELLS),
    "plage.jpg": jpeg(640, 480, (30, 120, 200)),
}


def windows(p, name):
    return p.windows_named(name)


def wait_window(p, name):
    return p.wait_for_window(name)


def wait_gone(p, window, name):
    harness.wait_until(lambda: window not in windows(p, name), f"{name!r} stayed up")


def keys_to(p, window, *keys):
    _xdotool(["windowfocus", "--sync", window], p.display)
    if keys:
        _xdotool(["key", "--clearmodifiers", "--delay", 30] + list(keys), p.display)


def open_dialog(p):
    p.press_key("ctrl+shift+n")
    return wait_window(p, DIALOG)


def choose_picture(p, dialog, tabs, name):
    """From the first picture's "Choisir…", `tabs` buttons on; the chooser opens in the
    program's folder, where the name is typed."""
    keys_to(p, dialog, *(["Tab"] * tabs), "space")
    chooser = wait_window(p, CHOOSER)
    _xdotool(["windowfocus", "--sync", chooser], p.display)
    _xdotool(["type", "--clearmodifiers", "--delay", 40, name], p.display)
    _xdotool(["key", "--clearmodifiers", "Return"], p.display)
    wait_gone(p, chooser, CHOOSER)
    p.wait_idle()
    # Back on the first picture's button, for the next one.
    keys_to(p, dialog, *(["shift+Tab"] * tabs))


def type_folder(p, dialog, folder):
    # From the first picture's button: the three others and the mask choice come first (the key
    # colour and its tolerance are inactive).
    keys_to(p, dialog, *(["Tab"] * 5), "End", "shift+Home")
    _xdotool(["type", "--clearmodifiers", "--delay", 20, str(folder)], p.display)
    p.wait_idle()


def scene_files(folder):
    return {f.name: f.read_bytes() for f in folder.iterdir()}


class NewSceneTest(unittest.TestCase):
    def setUp(self):
        # The recent folders go to a configuration of the test's own.
        config = tempfile.TemporaryDirectory(prefix="vb-new-scene-")
        self.addCleanup(config.cleanup)
        self.config = pathlib.Path(config.name)
        self.env = {"XDG_CONFIG_HOME": config.name, "VB_FLTK_FILE_CHOOSER": "1"}

    def test_two_pngs_and_a_jpeg_become_a_scene_open_in_the_editor(self):
        with harness.Program(files=PHOTOS, env=self.env) as p:
            dialog = open_dialog(p)
            choose_picture(p, dialog, 0, "anna.png")
            choose_picture(p, dialog, 1, "ben.png")
            choose_picture(p, dialog, 3, "plage.jpg")
            # The folder proposed beside the first picture; Return makes the scene.
            keys_to(p, dialog, "Return")
            wait_gone(p, dialog, DIALOG)
            harness.wait_until(lambda: p.editor_windows(), "the editor did not open")
            p.wait_idle()
            self.assertEqual(p.message_boxes(), [])

            scene = p.folder / "scène"
            self.assertEqual(sorted(os.listdir(scene)), sorted([
                harness.FIRST_FIGURE_PICTURE, harness.SECOND_FIGURE_PICTURE,
                harness.BACKGROUND_PICTURE, harness.PRIMARY_MASK_FILE,
                harness.SECONDARY_MASK_FILE]))
            x0, x1, y0, y1 = FIRST_CELLS
            self.assertEqual(
                harness.marked_cells(harness.read_mask_values(scene / harness.SECONDARY_MASK_FILE)),
                {(x, y) for x in range(x0, x1) for y in range(y0, y1)})
            # The program works in the new folder now.
            self.assertEqual(p.current_folder(), scene)
            self.assertEqual((self.config / "varbodine1" / "recent-folders").read_text(),
                             f"{scene}\n")
            # The editor shows the first figure with its mask loaded: its block tinted, and grey
            # where the second figure has its block.
            e = harness.Editor(p, min(p.editor_windows()))
            shot = e.view_shot(W, H)
            self.assertEqual(shot.pixel(340, 120), tinted(FIRST))
            self.assertEqual(shot.pixel(150, 150), GREY)
            self.assertEqual(harness.read_bmp(scene / harness.BACKGROUND_PICTURE).width, 640)
            self.assertEqual(p.close(), 0)

    def test_an_existing_scene_needs_remplacer_and_a_bad_picture_writes_nothing(self):
        files = dict(PHOTOS, **{"notes.png": b"not a picture\n"})
        with harness.Program(files=files, env=self.env) as p:
            # A scene whose second figure is to be replaced; its first stays.
            scene = p.folder / "old"
            scene.mkdir()
            old_picture = harness.bmp_bytes(harness.solid_image(W, H, (9, 9, 9)))
            old_mask = harness.mask_text(harness.grid_values(lambda x, y: 0))
            for name in (harness.FIRST_FIGURE_PICTURE, harness.SECOND_FIGURE_PICTURE):
                (scene / name).write_bytes(old_picture)
            for name in (harness.PRIMARY_MASK_FILE, harness.SECONDARY_MASK_FILE):
                (scene / name).write_bytes(old_mask)
            before = scene_files(scene)

            dialog = open_dialog(p)
            choose_picture(p, dialog, 0, "anna.png")
            choose_picture(p, dialog, 1, "ben.png")
            type_folder(p, dialog, scene)
            keys_to(p, dialog, "Return")
            box, = p.wait_for_message_boxes(1)
            p.dismiss_message_box(box)
            self.assertEqual(windows(p, DIALOG), [dialog], "the dialog stays open")
            self.assertEqual(scene_files(scene), before)
            self.assertEqual(p.editor_windows(), [])

            # "Remplacer" (after the folder's "Choisir…"), with a picture the scene maker cannot
            # read as the back: its refusal, and still nothing written.
            keys_to(p, dialog, "Tab", "Tab", "space")
            keys_to(p, dialog, *(["shift+Tab"] * 7))
            choose_picture(p, dialog, 2, "notes.png")
            keys_to(p, dialog, "Return")
            box, = p.wait_for_message_boxes(1)
            p.dismiss_message_box(box)
            self.assertEqual(windows(p, DIALOG), [dialog])
            self.assertEqual(scene_files(scene), before)

            # Without it, the scene is replaced: the files chosen, the others left.
            keys_to(p, dialog, "Escape")
            wait_gone(p, dialog, DIALOG)
            self.assertEqual(p.current_folder(), p.folder)
            dialog = open_dialog(p)
            choose_picture(p, dialog, 1, "ben.png")
            type_folder(p, dialog, scene)
            keys_to(p, dialog, "Tab", "Tab", "space", "Return")
            wait_gone(p, dialog, DIALOG)
            harness.wait_until(lambda: p.editor_windows(), "the editor did not open")
            p.wait_idle()
            self.assertEqual(p.message_boxes(), [])
            after = scene_files(scene)
            self.assertEqual(sorted(after), sorted(before))
            self.assertEqual(harness.read_bmp(scene / harness.SECOND_FIGURE_PICTURE).pixel(150, 150),
                             SECOND)
            x0, x1, y0, y1 = SECOND_CELLS
            self.assertEqual(
                harness.marked_cells(harness.read_mask_values(scene / harness.PRIMARY_MASK_FILE)),
                {(x, y) for x in range(x0, x1) for y in range(y0, y1)})
            for name in (harness.FIRST_FIGURE_PICTURE, harness.SECONDARY_MASK_FILE):
                self.assertEqual(after[name], before[name], name)
            self.assertEqual(p.current_folder(), scene)
            self.assertEqual(p.close(), 0)

    def test_a_close_request_meanwhile_waits_for_the_dialog(self):
        with harness.Program(files=PHOTOS, env=self.env) as p:
            dialog = open_dialog(p)
            # As during any command: the main window's close is held, not lost.
            p.request_close()
            p.wait_idle()
            self.assertTrue(p.running())
            self.assertEqual(windows(p, DIALOG), [dialog])
            keys_to(p, dialog, "Escape")
            self.assertEqual(p.wait_exit(), 0)
            self.assertEqual(p.files(), sorted(PHOTOS))

    def test_unsaved_masks_are_settled_before_the_dialog(self):
        """The editor's unsaved changes are asked about before the dialog opens: going back opens
        nothing and keeps them; dropping them opens the dialog."""
        with harness.Program(files=PHOTOS, env=self.env) as p:
            e = p.open_editor()
            e.click_control("Tout marquer")
            p.key("ctrl+shift+n")
            e.answer("back")
            p.wait_idle()
            self.assertEqual(windows(p, DIALOG), [])
            self.assertTrue(e.shown())
            p.key("ctrl+shift+n")
            e.answer("drop")
            dialog = wait_window(p, DIALOG)
            keys_to(p, dialog, "Escape")
            wait_gone(p, dialog, DIALOG)
            self.assertEqual(p.files(), sorted(PHOTOS))
            self.assertEqual(p.close(), 0)

    def test_the_start_window_offers_it(self):
        with harness.Program(args=["--from-desktop"], env=self.env) as p:
            start = p.wait_for_window("Bienvenue")
            # Its second choice, by its key.
            keys_to(p, start, "n")
            dialog = wait_window(p, DIALOG)
            keys_to(p, dialog, "Escape")
            wait_gone(p, dialog, DIALOG)
            self.assertEqual(p.windows_named("Bienvenue"), [start])
            self.assertEqual(p.current_folder(), p.folder)
            self.assertEqual(p.close(), 0)


if __name__ == "__main__":
    unittest.main()
