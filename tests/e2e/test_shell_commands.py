"""The commands as the user reaches them: the three buttons, the popup menu, the shortcuts, and
the one message box of a failed command."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

RED = (255, 0, 0)
GREEN = (0, 128, 0)


def covers(p, window, caption):
    """Whether the window lies over the middle of the button."""
    x, y, w, h = harness.BUTTONS[caption]
    ox, oy = p.client_origin()
    cx, cy = ox + x + w // 2, oy + y + h // 2
    wx, wy = p.x.origin(window)
    size = p.x.attributes(window)
    return wx <= cx < wx + size.width and wy <= cy < wy + size.height


class CommandTest(unittest.TestCase):
    def test_each_button_in_an_empty_folder(self):
        with harness.Program() as p:
            for caption in ("Fond", "acces fichier", "vision (2 tours)"):
                with self.subTest(button=caption):
                    p.press_button(caption)
                    # Its file is missing: one box, titled with the application title.
                    box, = p.wait_for_message_boxes(1)
                    title = harness._xdotool(["getwindowname", box], p.display).strip()
                    self.assertEqual(title, "varbodine1")
                    # Modal, and no command runs meanwhile: a click on a button the box does not
                    # cover does nothing (the box comes up under the pointer, so its OK button
                    # may lie right over the button just clicked).
                    uncovered = [c for c in harness.BUTTONS if not covers(p, box, c)]
                    if uncovered:
                        p.click_button(uncovered[0])
                        # Idle with the box up: a command the click started would have ended.
                        p.wait_idle()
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

    def test_shortcut_and_menu_reach_saving_the_mask(self):
        with harness.Program() as p:
            p.press_key("ctrl+s")
            self.assertEqual(p.message_boxes(), [])
            saved = (p.folder / harness.PRIMARY_MASK_FILE).read_bytes()
            self.assertEqual(saved, b"0\r\n" * (736 * 533))
            (p.folder / harness.PRIMARY_MASK_FILE).unlink()
            p.choose_menu_item("save_primary_mask")
            self.assertEqual((p.folder / harness.PRIMARY_MASK_FILE).read_bytes(), saved)
            self.assertEqual(p.close(), 0)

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

    def test_menu_lines_reach_their_operations_and_what_they_draw_stays(self):
        picture = harness.bmp_bytes(harness.solid_image(737, 534, GREEN))
        with harness.Program(files={harness.SECOND_FIGURE_PICTURE: picture}) as p:
            # "Nouveau marquage" draws the picture over the whole client area, where the menu
            # stood too: the menu's place is repainted before the command, not over its drawing.
            p.choose_menu_item("start_marking_afresh", 100, 100)
            shot = p.client_shot()
            for x, y in ((150, 200), (300, 400), (500, 50)):
                self.assertEqual(shot.pixel(x, y), GREEN, (x, y))
            # "Curseur à droite": from (1, 1) to (2, 1), a red dot.
            p.choose_menu_item("cursor_right", 100, 100)
            self.assertEqual(p.client_shot().pixel(2, 1), RED)
            # "Exporter le découpage" writes the cut-out.
            p.choose_menu_item("export_cutout", 100, 100)
            self.assertEqual(p.message_boxes(), [])
            self.assertEqual(p.files(), [harness.CUTOUT_FILE, harness.SECOND_FIGURE_PICTURE])
            self.assertEqual(p.close(), 0)


if __name__ == "__main__":
    unittest.main()
