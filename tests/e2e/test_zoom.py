"""The background zoom ("Fond") on a bare X server: the last frame on the window, a window that
covers part of it and goes away, and the failure when the picture is missing."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BACKGROUND = (192, 192, 192)  # FLTK's button-face colour
LAST_FRAME = (-2027, -1520, 3051, 2288)  # Left, Top, Right, Bottom of frame 100
SCROLL_BAR_WIDTH = 16


def block_picture(width, height, block=16):
    """Blocks of `block` pixels, each its own colour."""
    def color(x, y):
        bx, by = x // block, y // block
        return ((bx * 37) % 256, (by * 53) % 256, ((bx + 2 * by) * 11) % 256)
    return harness.image_of(width, height, color)


def expected_pixel(picture, rect, x, y):
    """Nearest neighbour: client (x, y) takes source ((x - Left) W / width, (y - Top) H / height)."""
    left, top, right, bottom = rect
    return picture.pixel((x - left) * picture.width // (right - left),
                         (y - top) * picture.height // (bottom - top))


def controls(client_width, client_height):
    """The rectangles (x, y, w, h) drawing leaves alone: the buttons and the scroll bar."""
    return list(harness.BUTTONS.values()) + [
        (client_width - SCROLL_BAR_WIDTH, 0, SCROLL_BAR_WIDTH, client_height)]


def points(rect):
    x, y, w, h = rect
    return {(px, py) for py in range(y, y + h) for px in range(x, x + w)}


class BackgroundZoomTest(unittest.TestCase):
    def assert_pixels(self, shot, wanted, where, what):
        """Every pixel (x, y) in `where` equals wanted(x, y); reports the first few that do not."""
        want = bytearray(shot.rgb)
        for x, y in where:
            i = (y * shot.width + x) * 3
            want[i:i + 3] = bytes(wanted(x, y))
        if want == shot.rgb:
            return
        wrong = [(x, y, shot.pixel(x, y), wanted(x, y)) for x, y in where
                 if shot.pixel(x, y) != wanted(x, y)]
        self.fail(f"{what}: {len(wrong)} pixels differ (x, y, seen, wanted): {wrong[:5]}")

    def cover_and_uncover(self, p, rect):
        """Covers client rectangle (x, y, w, h) with another client's window, takes it away, and
        returns the client area once the window has repainted there: the program answers the
        ping that ends the cover only once it has drawn what the exposure asked for."""
        x, y, w, h = rect
        probe = (x + w // 2, y + 2)  # on the background in every rectangle used here
        with p.cover(x, y, w, h, color=0x204080):
            self.assertEqual(p.client_shot().pixel(*probe), (0x20, 0x40, 0x80))
        shot = p.client_shot()
        self.assertEqual(shot.pixel(*probe), BACKGROUND, f"{rect} was not repainted once uncovered")
        return shot

    def test_fails_once_without_its_picture_then_zooms_and_survives_an_expose(self):
        picture = block_picture(1024, 768)
        with harness.Program() as p:
            width, height = p.client_size()
            covered_by_controls = set().union(*map(points, controls(width, height)))
            free = [(x, y) for y in range(height) for x in range(width)
                    if (x, y) not in covered_by_controls]

            # Without its picture: one message box, nothing drawn.
            p.click_button("Fond")
            box = p.wait_for_message_boxes(1)
            # Idle with the box up: a second box would have come first.
            p.wait_idle()
            self.assertEqual(p.message_boxes(), box, "exactly one message box")
            p.dismiss_message_box(box[0])
            self.assertEqual(p.message_boxes(), [], "no second message box")
            untouched = p.client_shot()
            self.assert_pixels(untouched, lambda x, y: BACKGROUND, free, "after the failure")

            # With the picture put in place, the next click plays the zoom to its last frame.
            (p.folder / harness.BACKGROUND_PICTURE).write_bytes(harness.bmp_bytes(picture))
            # xdotool's "mousemove --sync" waits for a motion that never comes when the pointer
            # is already on the spot: leave the button first.
            harness._xdotool(["mousemove", 0, 0], p.display)
            p.press_button("Fond")
            self.assertEqual(p.message_boxes(), [])
            zoomed = p.client_shot()
            self.assert_pixels(zoomed, lambda x, y: expected_pixel(picture, LAST_FRAME, x, y),
                               free, "the last frame")

            # Another window over part of the zoom and of the first two buttons, then gone:
            # the window repaints only there.
            cover = (60, 380, 200, 70)
            repainted = self.cover_and_uncover(p, cover)

            # Last, the whole client area covered and uncovered: the window as it repaints
            # itself, the buttons in their present state (the focus moved to "Fond").
            clean = self.cover_and_uncover(p, (0, 0, width, height))
            self.assert_pixels(clean, lambda x, y: BACKGROUND, free, "a full repaint")

            self.assert_pixels(zoomed, clean.pixel, covered_by_controls,
                               "the buttons and the scroll bar after the zoom")
            in_cover = points(cover)
            self.assert_pixels(repainted, clean.pixel, in_cover, "the uncovered part")
            self.assert_pixels(repainted, zoomed.pixel, [q for q in free if q not in in_cover],
                               "the rest of the zoom")
            self.assertEqual(p.close(), 0)


if __name__ == "__main__":
    unittest.main()
