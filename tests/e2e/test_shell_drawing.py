"""What commands draw on the real window: straight to the screen, never over the buttons or the
scroll bar, lost where the window repaints, moved by scrolling, at fixed client coordinates.

"Fond" with a one-colour picture is the drawing command: its zoom covers the whole client area.
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

RED = (255, 0, 0)
BACKGROUND = (192, 192, 192)
SCROLL_BAR = (680, 0, 16, 480)  # FLTK's 16-pixel bar along the right edge of the 696 x 480 client


def inside(x, y, rects):
    return any(rx <= x < rx + w and ry <= y < ry + h for rx, ry, w, h in rects)


def moved(rects, dy):
    return [(x, y + dy, w, h) for x, y, w, h in rects]


# Client y of the buttons' top edge at the stored scroll position.
STORED_TOP = harness.BUTTONS["Fond"][1]


def button_top(shot):
    """Client y of the top edge of "Fond" (its light top-left edge in column 12)."""
    for y in range(shot.height):
        if shot.pixel(12, y) == (245, 245, 245):
            return y
    raise AssertionError("no button face found")


class DrawingTest(unittest.TestCase):
    def assert_drawn_except(self, shot, controls):
        """Every pixel outside `controls` is red, and none inside them (they have no red)."""
        wrong = [(x, y) for y in range(shot.height) for x in range(shot.width)
                 if (shot.pixel(x, y) == RED) == inside(x, y, controls)]
        self.assertEqual(wrong[:10], [], f"{len(wrong)} pixels wrong")

    def test_drawing_repaint_and_scrolling(self):
        picture = harness.bmp_bytes(harness.solid_image(4, 4, RED))
        with harness.Program(files={harness.BACKGROUND_PICTURE: picture}) as p:
            buttons = list(harness.BUTTONS.values())
            p.press_button("Fond")
            self.assertEqual(p.message_boxes(), [])
            drawn = p.client_shot()
            self.assert_drawn_except(drawn, buttons + [SCROLL_BAR])

            # Covering and uncovering brings back the background there, and only there.
            with p.cover(100, 100, 200, 100):
                pass
            repainted = p.client_shot()
            for x, y, expected in ((100, 100, BACKGROUND), (299, 199, BACKGROUND),
                                   (99, 150, RED), (300, 150, RED), (150, 99, RED),
                                   (150, 200, RED)):
                self.assertEqual(repainted.pixel(x, y), expected, (x, y))

            # One notch up: the content moves down, drawings with it; the strip scrolled into
            # view at the top is background.
            p.wheel(400, 300, -1)
            scrolled = p.client_shot()
            dy = button_top(scrolled) - STORED_TOP
            self.assertGreater(dy, 0)
            for y in range(0, 480 - dy, 7):
                for x in range(0, 680, 5):
                    if y < dy:
                        self.assertEqual(scrolled.pixel(x, y), BACKGROUND, (x, y))
                    else:
                        self.assertEqual(scrolled.pixel(x, y), repainted.pixel(x, y - dy), (x, y))

            # Drawing again uses the same client coordinates, and keeps off the buttons where
            # they stand now.
            x, y, w, h = harness.BUTTONS["Fond"]
            p.click(x + w // 2, y + dy + h // 2)
            p.wait_idle()
            self.assertEqual(p.message_boxes(), [])
            self.assert_drawn_except(p.client_shot(),
                                     moved(buttons, dy) + [SCROLL_BAR])

            # Back to the stored position, the end of the range: the buttons return to client
            # y STORED_TOP and stay there.
            p.wheel(400, 300, 1)
            self.assertEqual(button_top(p.client_shot()), STORED_TOP)
            p.wheel(400, 300, 1)
            self.assertEqual(button_top(p.client_shot()), STORED_TOP)
            self.assertEqual(p.close(), 0)
            self.assertEqual(p.files(), [harness.BACKGROUND_PICTURE])


if __name__ == "__main__":
    unittest.main()
