"""The main window on a bare X server: title, stored geometry, buttons, focus order, closing."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BACKGROUND = (192, 192, 192)  # FLTK's button-face colour



def focused_buttons(shot):
    """Captions of the buttons that show FLTK's dotted focus line along their top inner edge."""
    result = []
    for caption, (x, y, w, h) in harness.BUTTONS.items():
        dots = [shot.pixel(x + i, y + 2)[0] < 100 for i in range(2, 22)]
        if dots == [i % 2 == 0 for i in range(20)]:
            result.append(caption)
    return result


class WindowTest(unittest.TestCase):
    def test_title_geometry_and_buttons(self):
        with harness.Program() as p:
            found = harness._xdotool(["getwindowname", p.window], p.display).strip()
            self.assertEqual(found, "varbodine1")
            self.assertEqual(p.outer_rect(), (202, 116, 696, 480))
            self.assertEqual(p.client_origin(), (202, 116))
            # One 32 x 32 icon of at most 16 colours.
            icon = p.x.cardinals(p.window, "_NET_WM_ICON")
            self.assertEqual(icon[:2], [32, 32])
            self.assertEqual(len(icon), 2 + 32 * 32)
            self.assertLessEqual(len({argb & 0xFFFFFF for argb in icon[2:]}), 16)
            shot = p.client_shot()
            for caption, (x, y, w, h) in harness.BUTTONS.items():
                with self.subTest(caption=caption):
                    # The face's light top-left edge and dark bottom-right edge, with the
                    # background right around it.
                    self.assertEqual(shot.pixel(x + 4, y), (245, 245, 245))
                    self.assertEqual(shot.pixel(x, y + 10), (245, 245, 245))
                    self.assertEqual(shot.pixel(x + 4, y + h - 1), (0, 0, 0))
                    self.assertEqual(shot.pixel(x + w - 1, y + 10), (0, 0, 0))
                    for outside in ((x + 4, y - 1), (x + 4, y + h), (x - 1, y + 10),
                                    (x + w, y + 10)):
                        self.assertEqual(shot.pixel(*outside), BACKGROUND, outside)
            # Nothing but the background above the buttons, left of the scroll bar.
            above = shot.crop(0, 0, 660, 420)
            self.assertEqual(above.count(BACKGROUND), 660 * 420)

    def test_focus_starts_on_vision_and_tab_follows_tab_order(self):
        with harness.Program() as p:
            self.assertEqual(focused_buttons(p.client_shot()), ["vision (2 tours)"])
            for key, expected in (("Tab", "Fond"), ("Tab", "acces fichier"),
                                  ("Tab", "vision (2 tours)"), ("shift+Tab", "acces fichier")):
                p.press_key(key)
                self.assertEqual(focused_buttons(p.client_shot()), [expected], key)

    def test_enter_and_space_click_the_focused_button(self):
        red = (255, 0, 0)
        picture = harness.bmp_bytes(harness.solid_image(4, 4, red))
        with harness.Program(files={harness.BACKGROUND_PICTURE: picture}) as p:
            p.press_key("Tab")  # onto "Fond", whose zoom paints the whole client area red
            for key in ("Return", "KP_Enter", "space"):
                with self.subTest(key=key):
                    with p.cover(300, 100, 50, 50):
                        pass  # back to the background there
                    self.assertEqual(p.client_shot().pixel(320, 120), BACKGROUND)
                    p.press_key(key)
                    self.assertEqual(p.client_shot().pixel(320, 120), red)
            self.assertEqual(p.message_boxes(), [])
            self.assertEqual(p.close(), 0)

    def test_enter_right_after_start_runs_the_film(self):
        with harness.Program() as p:
            p.press_key("Return")
            # An empty folder: the film stops at its first picture, with one message box.
            p.wait_for_message_boxes(1)
            self.assertEqual(p.files(), [])

    def test_closing_right_after_start_exits_0_and_writes_nothing(self):
        with harness.Program() as p:
            # Escape closes FLTK windows by default; this one stays.
            p.press_key("Escape")
            self.assertTrue(p.running())
            self.assertEqual(p.close(), 0)
            self.assertEqual(p.files(), [])
            self.assertEqual(p.output(), b"")


if __name__ == "__main__":
    unittest.main()
