"""The film through the window: masks loaded with "acces fichier", a click on "vision (2 tours)",
the 101 frame files; every frame's client area against the same film rendered on the memory
canvas (tests/film/film_reference), and the frames under a window manager."""

import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

WIDTH, HEIGHT = 736, 533
# The tags of the coded pictures, as tests/film/film_reference expects them.
TAGS = {harness.FIRST_FIGURE_PICTURE: 0, harness.BACK_PICTURE: 1, harness.SECOND_FIGURE_PICTURE: 2}
REFERENCE = pathlib.Path(os.environ.get("VB_BUILD_DIR", ".")) / "tests" / "film" / "film_reference"
FILM_TIMEOUT = 120


def secondary_cell(x, y):
    """Layer 1: a large figure with holes, reaching past the layer's last column and row."""
    if not (30 <= x <= 736 and 20 <= y <= 533):
        return 0
    return 0 if (x // 25 + y // 25) % 5 == 0 else 1


def primary_cell(x, y):
    """Layer 2: a checkerboard of 20-pixel squares, with cells of 2 and -1 that paint nothing."""
    if not (100 <= x <= 650 and 60 <= y <= 480):
        return 0
    if x % 50 == 7:
        return 2
    if y % 45 == 3:
        return -1
    return 1 if (x // 20 + y // 20) % 2 == 0 else 0


def scene_files():
    files = {name: harness.bmp_bytes(harness.coded_image(WIDTH, HEIGHT, tag))
             for name, tag in TAGS.items()}
    files[harness.PRIMARY_MASK_FILE] = harness.mask_text(harness.grid_values(primary_cell))
    files[harness.SECONDARY_MASK_FILE] = harness.mask_text(harness.grid_values(secondary_cell))
    return files


def read_size(path):
    """Width and height from a bitmap file's header."""
    with open(path, "rb") as f:
        head = f.read(26)
    return struct.unpack_from("<ii", head, 18)


def controls(shot):
    """The client rectangles (x, y, w, h) of the buttons and of the scroll bar: their looks
    change by themselves (a pressed button) and the film never paints them."""
    rects = list(harness.BUTTONS.values())
    background = shot.pixel(300, 200)
    bar = next(x for x in range(300, shot.width) if shot.pixel(x, 200) != background)
    rects.append((bar, 0, shot.width - bar, shot.height))
    return rects


def run_film(p):
    p.press_button("acces fichier")
    if p.message_boxes():
        raise AssertionError("acces fichier failed")
    start = p.client_shot()
    p.film(timeout=FILM_TIMEOUT)
    return start


class FilmTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = scene_files()

    def test_frames_are_the_film_rendered_on_the_memory_canvas(self):
        with harness.Program(files=self.files) as p:
            start = run_film(p)
            self.assertEqual(p.message_boxes(), [])
            frames = [harness.frame_name(k) for k in range(harness.FRAME_COUNT)]
            self.assertEqual(sorted(set(p.files()) - set(self.files)), sorted(frames))
            for name in frames:
                self.assertEqual(read_size(p.folder / name), (696, 480), name)

            x, y, _, _ = p.outer_rect()
            cx, cy = p.client_origin()
            origin = (cx - x, cy - y)
            rects = controls(start)
            with tempfile.TemporaryDirectory() as work:
                work = pathlib.Path(work)
                (work / "start.bmp").write_bytes(harness.bmp_bytes(start))
                r = subprocess.run([str(REFERENCE), str(p.folder), str(work / "start.bmp"),
                                    str(origin[0]), str(origin[1]), str(work / "reference")]
                                   + ["%d,%d,%d,%d" % rect for rect in rects],
                                   capture_output=True, text=True, timeout=300)
                self.assertEqual(r.returncode, 0, r.stderr)
                for k in range(harness.FRAME_COUNT):
                    with self.subTest(frame=k):
                        name = harness.frame_name(k)
                        real = client(harness.read_bmp(p.folder / name), origin, start)
                        reference = client(harness.read_bmp(work / "reference" / name), origin,
                                           start)
                        self.assertTrue(same_outside(real, reference, rects),
                                        f"frame {k} differs from the reference "
                                        f"(amplitudes {r.stdout.strip()})")
            # The last frame, captured after layer 1, left layer 2 to the window: the film
            # painted after its last capture.
            self.assertFalse(same_outside(p.client_shot(), client(
                harness.read_bmp(p.folder / harness.frame_name(100)), origin, start), rects))
            self.assertEqual(p.close(), 0)

    def test_under_a_window_manager_the_frames_show_the_frame_and_caption(self):
        with harness.own_display(window_manager=True) as display:
            with harness.Program(files=self.files, display=display) as p:
                run_film(p)
                self.assertEqual(p.message_boxes(), [])
                for k in (0, 26, 100):
                    self.assertEqual(read_size(p.folder / harness.frame_name(k)), (696, 480))
                x, y, w, h = p.outer_rect()
                self.assertEqual((w, h), (696, 480))
                cx, cy = p.client_origin()
                top = cy - y
                self.assertGreater(top, 0)
                # The decoration in the last frame is the one on the screen: the caption bar
                # with its title, not the window's background.
                last = harness.read_bmp(p.folder / harness.frame_name(100))
                screen = p.x.get_image(x, y, w, h)
                self.assertEqual(last.crop(0, 0, w, top), screen.crop(0, 0, w, top))
                caption = last.crop(0, 0, w, top)
                self.assertGreater(len(set(caption.rows()[top // 2][i:i + 3]
                                           for i in range(0, w * 3, 3))), 2)
                self.assertEqual(p.close(), 0)


def client(frame, origin, like):
    return frame.crop(origin[0], origin[1], like.width, like.height)


def same_outside(a, b, rects):
    """Whether two images of the same size agree on every pixel outside the rectangles."""
    for y, (row_a, row_b) in enumerate(zip(a.rows(), b.rows())):
        x = 0
        for left, right in sorted((rx, rx + rw) for rx, ry, rw, rh in rects
                                  if ry <= y < ry + rh):
            if left > x and row_a[x * 3:left * 3] != row_b[x * 3:left * 3]:
                return False
            x = max(x, right)
        if x < a.width and row_a[x * 3:] != row_b[x * 3:]:
            return False
    return True


if __name__ == "__main__":
    unittest.main()
