"""The mask tools through their shortcuts: start afresh, move, mark runs, mark at the mouse, show
the marks, save the mask and export the cut-out, on a picture made here."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BACKGROUND = (192, 192, 192)
RED = (255, 0, 0)
BLUE = (0, 0, 255)
BLACK = (0, 0, 0)
WIDTH, HEIGHT = 736, 533  # the mask grid, 1-based
# Window pixels above the buttons and left of the scroll bar: what a screenshot can check.
SEEN_WIDTH, SEEN_HEIGHT = 640, 420


def picture_color(x, y):
    """Every pixel of its own colour, never the background, red, blue or black: the tag puts blue
    between 0x40 and 0x7F."""
    return harness.coded_color(x, y, tag=1)


def mask_file(marked):
    """The mask text file of a grid whose cells in `marked` hold 1: x outer, CR LF lines."""
    return harness.mask_text(harness.grid_values(lambda x, y: int((x, y) in marked)))


class Cursor:
    """Moves the mask cursor with its keys and keeps the places of its red dots."""

    def __init__(self, program, at):
        self.program, self.at, self.dots = program, at, []

    def move(self, key, times, step):
        for _ in range(times):
            self.program.press_key(key)
            self.at = (self.at[0] + step[0], self.at[1] + step[1])
            self.dots.append(self.at)

    def jump(self, key, to):
        self.program.press_key(key)
        self.at = to


class ToolsTest(unittest.TestCase):
    def test_marking_saving_and_exporting_through_the_shortcuts(self):
        picture = harness.bmp_bytes(harness.image_of(WIDTH, HEIGHT, picture_color))
        with harness.Program(files={harness.SECOND_FIGURE_PICTURE: picture}) as p:
            p.press_key("ctrl+n")
            shot = p.client_shot()
            expected_rows = []
            for y in range(SEEN_HEIGHT):
                row = bytearray()
                for x in range(SEEN_WIDTH):
                    row += bytes(BACKGROUND if x == 0 or y == 0 else picture_color(x, y))
                expected_rows.append(bytes(row))
            self.assertEqual(shot.crop(0, 0, SEEN_WIDTH, SEEN_HEIGHT).rows(), expected_rows,
                             "the picture 1:1 from window pixel (1, 1)")

            cursor = Cursor(p, (1, 1))  # where Ctrl+N put it
            cursor.move("ctrl+shift+Right", 2, (38, 0))  # (77, 1)
            cursor.move("ctrl+shift+Down", 1, (0, 38))   # (77, 39)
            cursor.move("ctrl+Down", 2, (0, 1))          # (77, 41)
            p.press_key("ctrl+b")
            cursor.move("ctrl+Right", 3, (1, 0))         # (80, 41)
            p.press_key("ctrl+k")                        # marks row 41, 77..80
            cursor.move("ctrl+Down", 1, (0, 1))          # (80, 42)
            cursor.move("ctrl+Left", 3, (-1, 0))         # (77, 42)
            p.press_key("ctrl+b")
            cursor.move("ctrl+Right", 3, (1, 0))         # (80, 42)
            p.press_key("ctrl+k")                        # marks row 42, 77..80
            cursor.move("ctrl+Down", 1, (0, 1))          # (80, 43)
            cursor.move("ctrl+Left", 3, (-1, 0))         # (77, 43)
            p.press_key("ctrl+b")
            cursor.move("ctrl+Right", 3, (1, 0))         # (80, 43)
            p.press_key("ctrl+k")                        # marks row 43, 77..80
            cursor.move("ctrl+Left", 1, (-1, 0))         # (79, 43)
            cursor.move("ctrl+Down", 5, (0, 1))          # (79, 48): runs keep to the start's row
            p.press_key("ctrl+shift+k")                  # clears row 43, 77..79
            shot = p.client_shot()
            for dot in cursor.dots:
                self.assertEqual(shot.pixel(*dot), RED, dot)
            self.assertEqual(shot.pixel(1, 1), picture_color(1, 1))

            # The jumps to the run's start and end draw nothing; the next move shows where they
            # went.
            cursor.jump("ctrl+Home", (77, 43))
            self.assertEqual(p.client_shot(), shot)
            cursor.move("ctrl+shift+Down", 1, (0, 38))   # (77, 81)
            self.assertEqual(p.client_shot().pixel(77, 81), RED)
            shot = p.client_shot()
            cursor.jump("ctrl+End", (79, 48))
            self.assertEqual(p.client_shot(), shot)
            cursor.move("ctrl+shift+Right", 1, (38, 0))  # (117, 48)
            cursor.move("ctrl+shift+Up", 1, (0, -38))    # (117, 10)
            cursor.move("ctrl+Up", 1, (0, -1))           # (117, 9)
            cursor.move("ctrl+shift+Left", 1, (-38, 0))  # (79, 9)
            shot = p.client_shot()
            for dot in cursor.dots:
                self.assertEqual(shot.pixel(*dot), RED, dot)

            # The mouse's screen position is taken as window pixel and cell unchanged: the dot
            # does not land under the mouse, which stands at client (98, 84).
            origin = p.client_origin()
            mouse = (300, 200)
            harness._xdotool(["mousemove", "--sync", *mouse], p.display)
            p.press_key("ctrl+p", timeout=120)
            shot = p.client_shot()
            self.assertEqual(shot.pixel(*mouse), RED)
            self.assertEqual(shot.pixel(mouse[0] - origin[0], mouse[1] - origin[1]),
                             picture_color(mouse[0] - origin[0], mouse[1] - origin[1]))

            marked = ({(x, 41) for x in range(77, 81)} | {(x, 42) for x in range(77, 81)}
                      | {(80, 43), mouse})
            p.press_key("ctrl+m")
            shot = p.client_shot()
            for y in range(35, 60):
                for x in range(70, 90):
                    if (x, y) in marked:
                        self.assertEqual(shot.pixel(x, y), BLUE, (x, y))
                    else:
                        self.assertNotEqual(shot.pixel(x, y), BLUE, (x, y))
            self.assertEqual(shot.pixel(*mouse), BLUE)

            p.press_key("ctrl+s")
            self.assertEqual(p.message_boxes(), [])
            self.assertEqual((p.folder / harness.PRIMARY_MASK_FILE).read_bytes(), mask_file(marked))

            p.press_key("ctrl+e")
            self.assertEqual(p.message_boxes(), [])
            expected = harness.expected_cutout(marked, picture_color)
            saved = harness.read_bmp(p.folder / harness.CUTOUT_FILE)
            self.assertEqual((saved.width, saved.height), (WIDTH, HEIGHT))
            self.assertEqual(saved.rows(), expected.rows())
            # The copied pixels are drawn on the window too, over the blue dots.
            shot = p.client_shot()
            for x in range(77, 80):
                self.assertEqual(shot.pixel(x, 41), picture_color(x, 41))
            self.assertEqual(shot.pixel(80, 41), BLUE)

            # A redraw covers every dot; the marks stay, as the export shows once more.
            p.press_key("ctrl+r")
            shot = p.client_shot()
            for dot in cursor.dots + [mouse]:
                self.assertEqual(shot.pixel(*dot), picture_color(*dot), dot)
            os.remove(p.folder / harness.CUTOUT_FILE)
            p.press_key("ctrl+e")
            self.assertEqual(harness.read_bmp(p.folder / harness.CUTOUT_FILE).rows(),
                             expected.rows())
            self.assertEqual(p.close(), 0)

    def test_a_missing_picture_shows_one_message_and_writes_nothing(self):
        with harness.Program() as p:
            for key in ("ctrl+n", "ctrl+r", "ctrl+m", "ctrl+e"):
                with self.subTest(key=key):
                    p.press_key(key)
                    box, = p.wait_for_message_boxes(1)
                    p.dismiss_message_box(box)
            self.assertEqual(p.files(), [])
            self.assertEqual(p.close(), 0)


if __name__ == "__main__":
    unittest.main()
