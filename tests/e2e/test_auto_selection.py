"""The mask editor's automatic selection through its window: a box dragged round a textured disc
on a textured ground finds it, Shift adds a second disc, the right button takes the first away,
undo gives the grid back, a correcting stroke shows while the tool is chosen, and input made
during the search is dropped."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

W, H = harness.GRID_WIDTH, harness.GRID_HEIGHT
DISCS = {"left": (200, 260, 120), "right": (560, 260, 110)}
# The boxes round them, 5 % of the picture's width beyond the disc on every side.
BOXES = {"left": [(45, 105), (200, 260), (355, 415)], "right": [(415, 115), (560, 260), (705, 405)]}
FIGURE_STROKE = (0, 210, 255)


def in_disc(name, x, y):
    cx, cy, r = DISCS[name]
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def noise(x, y):
    """A speckle of -20 .. 20 that does not repeat along rows or columns."""
    return ((x * 73856093) ^ (y * 19349663) ^ (x * y * 83492791)) % 41 - 20


def pixel(x, y):
    """Reddish cloth in two tones for the discs, greenish grass in two tones for the ground."""
    stripe = (x // 9 + y // 13) % 2 == 0
    if in_disc("left", x, y) or in_disc("right", x, y):
        base = (180, 70, 60) if stripe else (150, 90, 110)
    else:
        base = (80, 140, 70) if stripe else (110, 120, 60)
    n = noise(x, y)
    return tuple(max(0, min(255, c + n)) for c in base)


PICTURES = {harness.SECOND_FIGURE_PICTURE: harness.bmp_bytes(harness.image_of(W, H, pixel))}
CELLS = {name: {(x, y) for x in range(1, W + 1) for y in range(1, H + 1) if in_disc(name, x, y)}
         for name in DISCS}


def saved_cells(program):
    return harness.marked_cells(harness.read_mask_values(program.folder /
                                                         harness.PRIMARY_MASK_FILE))


def overlap(a, b):
    return len(a & b) / len(a | b)


class AutoSelectionTest(unittest.TestCase):
    def assert_found(self, saved, cells, what):
        # Measured 0.98 and more on these discs; 0.9 leaves room for OpenCV's versions.
        self.assertGreaterEqual(overlap(saved, cells), 0.9, what)

    def test_box_shift_right_button_undo_and_strokes(self):
        with harness.Program(files=PICTURES) as p:
            e = p.open_editor()
            e.press_key("s")

            # While the button is down, the box shows dashed black and white; nothing is marked.
            e.drag_pixels(BOXES["left"], release=False)
            shot = e.view_shot(W, H)
            edge = {shot.pixel(x, 105) for x in range(100, 300)}
            self.assertEqual(edge, {(0, 0, 0), (255, 255, 255)})
            self.assertEqual(shot.pixel(200, 260), pixel(200, 260))
            e.release_button()
            e.press_key("ctrl+s")
            self.assertEqual(p.message_boxes(), [])
            self.assert_found(saved_cells(p), CELLS["left"], "the left disc")
            self.assertNotIn((700, 500), saved_cells(p))

            # A correcting stroke shows in its colour while the tool is chosen.
            e.drag_pixels([(150, 260), (250, 260)])
            self.assertEqual(e.view_shot(W, H).pixel(200, 260), FIGURE_STROKE)
            e.press_key("ctrl+s")
            self.assert_found(saved_cells(p), CELLS["left"], "the left disc after the stroke")

            # Choosing the tool again starts over: the stroke goes, Shift adds the right disc.
            e.press_key("s")
            self.assertNotEqual(e.view_shot(W, H).pixel(200, 260), FIGURE_STROKE)
            e.drag_pixels(BOXES["right"], shift=True)
            e.press_key("ctrl+s")
            both = saved_cells(p)
            self.assert_found(both, CELLS["left"] | CELLS["right"], "both discs")

            # The right button takes the left disc away and leaves the right one.
            e.press_key("s")
            e.drag_pixels(BOXES["left"], button=3)
            e.press_key("ctrl+s")
            right = saved_cells(p)
            self.assert_found(right, CELLS["right"], "the right disc alone")
            self.assertLess(len(right & CELLS["left"]), len(CELLS["left"]) // 20)

            # One undo step each.
            e.press_key("ctrl+z")
            e.press_key("ctrl+s")
            self.assertEqual(saved_cells(p), both)

            # A click is a box without area: nothing changes.
            e.press_key("s")
            e.click_pixel(600, 480)
            e.press_key("ctrl+s")
            self.assertEqual(saved_cells(p), both)
            self.assertEqual(p.message_boxes(), [])

    def test_input_queued_behind_the_search_is_dropped(self):
        """The search is a command: a key made while it runs is dropped, the drag that started it
        is not. The program is paused while the input is made, so that it all waits in the queue."""
        with harness.Program(files=PICTURES) as p:
            e = p.open_editor()
            e.press_key("s")
            with p.paused():
                e.drag_pixels(BOXES["left"], wait=False)
                e.key("ctrl+s")
            p.wait_idle()
            self.assertNotIn(harness.PRIMARY_MASK_FILE, p.files(), "Ctrl+S was handled")
            e.press_key("ctrl+s")
            self.assert_found(saved_cells(p), CELLS["left"], "the left disc")


if __name__ == "__main__":
    unittest.main()
