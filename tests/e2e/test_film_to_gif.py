"""scripts/film-to-gif.sh: the 101 frames of a folder, whatever their prefix, become one GIF in
frame order; a folder that lacks frames, or holds one unlike the others, is refused with their
names."""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

SCRIPT = pathlib.Path(os.environ["VB_SOURCE_DIR"]) / "scripts" / "film-to-gif.sh"


def frame_color(i):
    """A colour of its own for every frame, so the GIF's order can be read back."""
    return (i * 2, 250 - i * 2, 60 + (i % 4) * 40)


def write_bmp(path, width, height, rgb):
    path.write_bytes(harness.bmp_bytes(harness.solid_image(width, height, rgb)))


def run(*args):
    return subprocess.run([str(SCRIPT), *map(str, args)], capture_output=True, text=True,
                          timeout=300)


class FilmToGifTest(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.folder = pathlib.Path(self._dir.name)
        for i in range(harness.FRAME_COUNT):
            write_bmp(self.folder / harness.frame_name(i), 8, 6, frame_color(i))

    def tearDown(self):
        self._dir.cleanup()

    def test_frames_in_order_whatever_their_prefix(self):
        # A stray frame under the other prefix must not be taken: frame 30 is "imagesfilm30.bmp".
        write_bmp(self.folder / "film30.bmp", 8, 6, (255, 255, 255))
        r = run(self.folder)
        self.assertEqual(r.returncode, 0, r.stderr)
        gif = self.folder / "film.gif"
        self.assertEqual(r.stdout.strip(), str(gif))
        info = subprocess.run(["convert", str(gif), "-coalesce", "-format",
                               "%w %h %[pixel:p{0,0}]\n", "info:"],
                              capture_output=True, text=True, check=True).stdout.split("\n")
        frames = [line.split(" ", 2) for line in info if line]
        self.assertEqual(len(frames), harness.FRAME_COUNT)
        for i, (w, h, color) in enumerate(frames):
            with self.subTest(frame=i):
                self.assertEqual((w, h), ("8", "6"))
                self.assertEqual(color, "srgb(%d,%d,%d)" % frame_color(i))

    def test_output_where_asked(self):
        target = self.folder / "elsewhere.gif"
        r = run(self.folder, target)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertTrue(target.is_file())
        self.assertFalse((self.folder / "film.gif").exists())

    def test_missing_frames_are_named(self):
        missing = [harness.frame_name(i) for i in (0, 26, 100)]
        for name in missing:
            (self.folder / name).unlink()
        r = run(self.folder)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("lacks 3 of the 101 frames", r.stderr)
        for name in missing:
            self.assertIn(name, r.stderr)
        self.assertFalse((self.folder / "film.gif").exists())

    def test_a_frame_of_another_size_is_named_and_no_gif_made(self):
        """Before, the GIF kept only the frames after it, with exit 0."""
        write_bmp(self.folder / harness.frame_name(60), 9, 6, (0, 0, 0))
        r = run(self.folder)
        self.assertEqual(r.returncode, 1)
        self.assertIn("film60.bmp: 9 x 6, 24-bit", r.stderr)
        self.assertFalse((self.folder / "film.gif").exists())


if __name__ == "__main__":
    unittest.main()
