"""The video from the window: Ctrl+Shift+E opens the export dialog, which makes the clean film as
a video while a progress bar grows and shows its folder at the end; "Annuler" stops it and leaves
nothing; meanwhile the film and the mask commands wait, and closing the main window asks before
it cancels the video; the captured film's 101 frames become a video from the menu, through
FLTK's own file chooser, and a folder without them is refused."""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BUILD = pathlib.Path(os.environ["VB_BUILD_DIR"])
# The windows' titles as xdotool's patterns match them: up to their first letter beyond ASCII.
DIALOG_TITLE = "^varbodine1 .+ Exporter la vid"
CHOOSER_TITLE = "^Enregistrer la vid"
# The progress bar's own colour.
BAR = (0x3A, 0x6E, 0xA5)


def hidden_temporaries(folder):
    """The temporaries of a video being written beside its output, ".<name>.XXXXXX"."""
    return [p.name for p in folder.iterdir()
            if p.name.startswith(".") and p.name[-7:-6] == "." and len(p.name) > 8]


class VideoExportTest(unittest.TestCase):
    def setUp(self):
        here = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        scene = here / "scene"
        subprocess.run([str(BUILD / "varbodine1-demo"), str(scene)], check=True,
                       capture_output=True)
        self.scene = {p.name: p for p in scene.iterdir()}
        # "Ouvrir le dossier" runs xdg-open: this one writes down what it was given.
        tools = here / "tools"
        tools.mkdir()
        self.opened = here / "opened"
        opener = tools / "xdg-open"
        opener.write_text(f'#!/bin/sh\nprintf "%s\\n" "$@" > "{self.opened}.new"\n'
                          f'mv "{self.opened}.new" "{self.opened}"\n')
        opener.chmod(0o755)
        self.env = {"VB_FLTK_FILE_CHOOSER": "1", "PATH": f"{tools}:{os.environ['PATH']}"}

    def program(self):
        return self.enterContext(harness.Program(files=self.scene, env=self.env))

    def xdotool(self, p, *args):
        subprocess.run(["xdotool", *map(str, args)], env=dict(os.environ, DISPLAY=p.display),
                       check=True, capture_output=True, timeout=30)

    def windows_titled(self, p, title):
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(p.pid),
                                "--name", title],
                               env=dict(os.environ, DISPLAY=p.display), capture_output=True,
                               text=True).stdout
        return [int(w) for w in found.split()]

    def dialog(self, p):
        harness.wait_until(lambda: self.windows_titled(p, DIALOG_TITLE),
                           "the export dialog did not open")
        dialog = self.windows_titled(p, DIALOG_TITLE)[0]
        p.wait_idle()
        return dialog

    def type_into(self, p, window, *fields):
        """Each (Alt shortcut, text): the field reached by its Alt key gets the text instead of
        what it held."""
        self.xdotool(p, "windowfocus", "--sync", window)
        for shortcut, text in fields:
            self.xdotool(p, "key", "--clearmodifiers", f"alt+{shortcut}", "ctrl+a")
            self.xdotool(p, "type", "--delay", 10, text)
        p.wait_idle()

    def press(self, p, window, *keys):
        self.xdotool(p, "windowfocus", "--sync", window)
        self.xdotool(p, "key", "--clearmodifiers", *keys)
        p.wait_idle()

    def bar(self, p, dialog):
        """How many pixels of the dialog the progress bar has filled."""
        x, y, w, h = p.window_rect(dialog)
        return p.x.get_image(x, y, w, h).count(BAR)

    def test_an_export_grows_its_bar_and_shows_its_folder(self):
        p = self.program()
        p.press_key("ctrl+shift+e")
        dialog = self.dialog(p)
        self.assertEqual(self.bar(p, dialog), 0)
        video = p.folder / "clean.webm"
        self.type_into(p, dialog, ("t", "320x180"), ("i", "10"), ("d", "3"), ("f", str(video)))
        self.press(p, dialog, "Return")
        harness.wait_until(video.exists, "no video was written", timeout=120)
        stream = harness.video_stream(video)
        self.assertEqual((stream["codec_name"], stream["width"], stream["height"],
                          stream["nb_read_frames"], stream["r_frame_rate"]),
                         ("vp9", 320, 180, "30", "10/1"))
        self.assertEqual(hidden_temporaries(p.folder), [])
        # At the end the bar is full and "Ouvrir le dossier" shows the video's folder (it is
        # there once the dialog has seen the end, the next time it looks).
        harness.wait_until(lambda: self.bar(p, dialog) > 0, "the bar shows no progress")

        def shown():
            self.press(p, dialog, "alt+o")
            return self.opened.exists()

        harness.wait_until(shown, "xdg-open was not run")
        self.assertEqual(self.opened.read_text(), f"{p.folder}\n")
        self.assertEqual(p.message_boxes(), [])

    def test_annuler_leaves_nothing_and_the_commands_wait_meanwhile(self):
        p = self.program()
        p.press_key("ctrl+shift+e")
        dialog = self.dialog(p)
        video = p.folder / "long.mp4"
        # Ten minutes of film: it cannot end before it is cancelled.
        self.type_into(p, dialog, ("t", "1280x720"), ("d", "600"), ("f", str(video)))
        self.press(p, dialog, "Return")
        harness.wait_until(lambda: hidden_temporaries(p.folder), "the export began no video")
        # The bar grows as the frames are made.
        first = []
        harness.wait_until(lambda: first.append(self.bar(p, dialog)) or first[-1] > 0,
                           "the bar did not move")
        harness.wait_until(lambda: self.bar(p, dialog) > first[-1], "the bar did not grow",
                           timeout=120)

        # The film and the mask commands wait: the film writes no frame, Ctrl+E no cut-out.
        p.press_button("vision (2 tours)")
        p.press_key("ctrl+e")
        self.assertFalse((p.folder / harness.frame_name(0)).exists())
        self.assertFalse((p.folder / harness.CUTOUT_FILE).exists())
        self.assertEqual(p.message_boxes(), [])

        self.press(p, dialog, "alt+a")
        harness.wait_until(lambda: not hidden_temporaries(p.folder),
                           "the cancelled video was left behind")
        self.assertFalse(video.exists())
        # Once the dialog has seen the end (its bar goes), the commands run again.
        harness.wait_until(lambda: self.bar(p, dialog) == 0, "the bar stayed")
        p.press_key("ctrl+e")
        p.wait_for_file(harness.CUTOUT_FILE)
        self.assertEqual(p.message_boxes(), [])
        self.assertEqual(p.output(), b"")

    def test_closing_the_window_meanwhile_asks_and_cancels_the_video(self):
        p = self.program()
        p.press_key("ctrl+shift+e")
        dialog = self.dialog(p)
        video = p.folder / "long.webm"
        self.type_into(p, dialog, ("d", "600"), ("f", str(video)))
        self.press(p, dialog, "Return")
        harness.wait_until(lambda: hidden_temporaries(p.folder), "the export began no video")
        # Escape, the first answer, goes back to the video; Return cancels it and quits.
        for key, goes_on in (("Escape", True), ("Return", False)):
            with self.subTest(key):
                p.request_close()
                box = p.wait_for_message_boxes(1)[0]
                self.xdotool(p, "windowfocus", "--sync", box)
                self.xdotool(p, "key", "--clearmodifiers", key)
                if goes_on:
                    harness.wait_until(lambda: not p.message_boxes(), "the question stayed")
                    p.wait_idle()
                    self.assertTrue(hidden_temporaries(p.folder))
        self.assertEqual(p.wait_exit(), 0)
        self.assertEqual(hidden_temporaries(p.folder), [])
        self.assertFalse(video.exists())

    def test_the_captured_film_from_the_menu_through_the_chooser(self):
        p = self.program()
        # Before any film the frames are missing: the message box says so, and nothing is made.
        p.choose_menu_item("export_captured_film")
        dialog = self.dialog(p)
        self.press(p, dialog, "Return")
        box = p.wait_for_message_boxes(1)[0]
        p.dismiss_message_box(box)
        self.assertEqual(hidden_temporaries(p.folder), [])
        self.assertFalse((p.folder / "film.mp4").exists())
        self.press(p, dialog, "Escape")

        p.load_and_film()
        width, height = harness.read_bmp(p.folder / harness.frame_name(0)).width, \
            harness.read_bmp(p.folder / harness.frame_name(0)).height
        p.choose_menu_item("export_captured_film")
        dialog = self.dialog(p)
        self.press(p, dialog, "alt+c")
        harness.wait_until(lambda: self.windows_titled(p, CHOOSER_TITLE),
                           "the file chooser did not open")
        chooser = self.windows_titled(p, CHOOSER_TITLE)[0]
        # Its name field holds the offered file's whole path: the name is typed over its end.
        self.xdotool(p, "windowfocus", "--sync", chooser)
        self.xdotool(p, "key", "--clearmodifiers", "End", *["BackSpace"] * len("film.mp4"))
        self.xdotool(p, "type", "--delay", 20, "captured.gif")
        self.xdotool(p, "key", "--clearmodifiers", "Return")
        harness.wait_until(lambda: not self.windows_titled(p, CHOOSER_TITLE),
                           "the file chooser did not close")
        self.press(p, dialog, "Return")
        video = p.folder / "captured.gif"
        harness.wait_until(video.exists, "no video was written", timeout=120)
        stream = harness.video_stream(video)
        self.assertEqual((stream["codec_name"], stream["width"], stream["height"],
                          int(stream["nb_read_frames"])),
                         ("gif", width, height, harness.FRAME_COUNT))
        self.assertEqual(hidden_temporaries(p.folder), [])
        self.assertEqual(p.message_boxes(), [])


if __name__ == "__main__":
    unittest.main()
