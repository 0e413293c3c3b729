"""The commands as the user reaches them: the three buttons, the popup menu, the shortcuts, and
the one message box of a failed command."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

RED = (255, 0, 0)


def landed(subsystem):
    """Whether the subsystem's commands are real (its placeholder file is gone)."""
    return not os.path.exists(os.path.join(os.environ["VB_SOURCE_DIR"], "src", subsystem,
                                           "pending.cpp"))


# Each button, the subsystem behind it, and the first file it misses in an empty folder.
BUTTON_COMMANDS = (("Fond", "zoom"), ("acces fichier", "masks"), ("vision (2 tours)", "film"))


class CommandTest(unittest.TestCase):
    def test_each_button_in_an_empty_folder(self):
        with harness.Program() as p:
            for caption, subsystem in BUTTON_COMMANDS:
                with self.subTest(button=caption):
                    p.press_button(caption)
                    if not landed(subsystem):
                        self.assertEqual(p.message_boxes(), [])
                        continue
                    # The file is missing: one box, titled with the application title.
                    box, = p.wait_for_message_boxes(1)
                    title = harness._xdotool(["getwindowname", box], p.display).strip()
                    self.assertEqual(title, "varbodine1")
                    # Modal, and no command runs meanwhile: a click on the window does nothing.
                    # (The box comes up with its button under the pointer, which may be right
                    # over the command's button, so the click goes beside the box.)
                    p.click(600, 50)
                    time.sleep(0.3)
                    self.assertEqual(p.message_boxes(), [box])
                    p.dismiss_message_box(box)
                    self.assertEqual(p.message_boxes(), [])
            # The window is still usable: each button ran after the previous failure.
            self.assertEqual(p.close(), 0)
            self.assertEqual(p.files(), [])
            self.assertEqual(p.output(), b"")

    def test_right_click_opens_the_menu_of_the_operations(self):
        with harness.Program() as p:
            p.click(400, 150)  # the left button opens nothing
            p.wait_idle()
            self.assertEqual(p.popups(), [])
            p.click(400, 150, button=3)
            deadline = time.monotonic() + 10
            while not p.popups() and time.monotonic() < deadline:
                time.sleep(0.05)
            menu, = p.popups()
            ox, oy = p.client_origin()
            mx, my = p.x.origin(menu)
            size = p.x.attributes(menu)
            # Under the pointer, and tall enough for 19 lines of an 11-pixel font.
            self.assertTrue(mx <= ox + 400 < mx + size.width, (mx, size.width))
            self.assertTrue(my <= oy + 150 < my + size.height, (my, size.height))
            self.assertGreater(size.height, 19 * 13)
            p.key("Escape")
            p.wait_idle()
            self.assertEqual(p.popups(), [])
            self.assertTrue(p.running())
            self.assertEqual(p.close(), 0)

    @unittest.skipUnless(landed("masks"), "the mask files have not landed")
    def test_shortcut_and_menu_reach_saving_the_mask(self):
        with harness.Program() as p:
            # From the menu: "Enregistrer le masque" is the 18th line; the first is selected
            # (the menu opens on the line last picked, so this comes before the shortcut).
            p.click(400, 150, button=3)
            deadline = time.monotonic() + 10
            while not p.popups() and time.monotonic() < deadline:
                time.sleep(0.05)
            p.key(*["Down"] * 17, "Return")
            p.wait_idle()
            self.assertEqual(p.message_boxes(), [])
            saved = (p.folder / "corvinel.txt").read_bytes()
            self.assertEqual(saved, b"0\r\n" * (736 * 533))
            (p.folder / "corvinel.txt").unlink()
            p.press_key("ctrl+s")
            self.assertEqual((p.folder / "corvinel.txt").read_bytes(), saved)
            self.assertEqual(p.close(), 0)

    @unittest.skipUnless(landed("tools"), "the mask tools have not landed")
    def test_cursor_shortcuts_reach_their_operations(self):
        with harness.Program() as p:
            # From (0, 0): Ctrl+Right paints window pixel (1, 0) red; Ctrl+Shift+Down then moves
            # it 38 down and paints (1, 38).
            p.press_key("ctrl+Right")
            p.press_key("ctrl+shift+Down")
            shot = p.client_shot()
            self.assertEqual(shot.pixel(1, 0), RED)
            self.assertEqual(shot.pixel(1, 38), RED)
            self.assertEqual(shot.pixel(2, 0), (192, 192, 192))
            self.assertEqual(p.close(), 0)
            self.assertEqual(p.files(), [])


if __name__ == "__main__":
    unittest.main()
