"""scripts/film-export.sh: the 101 frames of a folder, whatever their prefix, become one MP4
(H.264), WebM (VP9) or GIF, picked by the output's extension, in frame order at twelve frames a
second; odd frame sizes still make a video; a failure leaves nothing behind."""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

SCRIPT = pathlib.Path(os.environ["VB_SOURCE_DIR"]) / "scripts" / "film-export.sh"


def frame_color(i):
    """A colour of its own for every frame, apart enough to survive lossy video."""
    return (i * 2, 250 - i * 2, 40 + (i % 5) * 40)


def run(*args, cwd=None):
    return subprocess.run([str(SCRIPT), *map(str, args)], capture_output=True, text=True,
                          timeout=300, cwd=cwd)


def decoded_frames(path, width, height):
    """Every frame of the video as RGB bytes, each one once."""
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", str(path), "-fps_mode", "passthrough",
                          "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                         capture_output=True, check=True).stdout
    size = width * height * 3
    return [harness.Image(width, height, raw[i:i + size]) for i in range(0, len(raw), size)]


class FilmExportTest(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))

    def write_frames(self, width, height):
        for i in range(harness.FRAME_COUNT):
            picture = harness.solid_image(width, height, frame_color(i))
            (self.folder / harness.frame_name(i)).write_bytes(harness.bmp_bytes(picture))

    def test_every_format_holds_the_frames_in_film_order(self):
        self.write_frames(64, 48)
        # A stray frame under the other prefix must not be taken: frame 30 is "imagesfilm30.bmp".
        (self.folder / "film30.bmp").write_bytes(
            harness.bmp_bytes(harness.solid_image(64, 48, (255, 255, 255))))
        for extension, codec in [("mp4", "h264"), ("webm", "vp9"), ("gif", "gif")]:
            with self.subTest(extension):
                output = self.folder / f"out.{extension}"
                r = run(self.folder, output)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual(r.stdout, f"{output}\n")
                stream = harness.video_stream(output)
                self.assertEqual((stream["codec_name"], stream["width"], stream["height"]),
                                 (codec, 64, 48))
                self.assertEqual(int(stream["nb_read_frames"]), harness.FRAME_COUNT)
                frames = decoded_frames(output, 64, 48)
                self.assertEqual(len(frames), harness.FRAME_COUNT)
                for i, frame in enumerate(frames):
                    got = frame.pixel(32, 24)
                    self.assertTrue(all(abs(a - b) <= 6 for a, b in zip(got, frame_color(i))),
                                    f"frame {i} is {got}, expected {frame_color(i)}")
                if extension != "gif":
                    self.assertEqual(stream["pix_fmt"], "yuv420p")
                    self.assertEqual(stream["r_frame_rate"], "12/1")
        # The MP4 plays while it downloads: its index comes before its pictures.
        data = (self.folder / "out.mp4").read_bytes()
        self.assertLess(data.find(b"moov"), data.find(b"mdat"))

    def test_the_default_is_an_mp4_in_the_folder_and_odd_sizes_are_made_even(self):
        self.write_frames(65, 49)
        r = run(cwd=self.folder)
        self.assertEqual(r.returncode, 0, r.stderr)
        stream = harness.video_stream(self.folder / "film.mp4")
        self.assertEqual((stream["width"], stream["height"]), (66, 50))

    def test_failures_leave_nothing_behind(self):
        self.write_frames(64, 48)
        r = run(self.folder, self.folder / "film.avi")
        self.assertEqual(r.returncode, 2)
        self.assertIn("name the video .mp4, .webm or .gif", r.stderr)

        (self.folder / harness.frame_name(12)).write_bytes(b"BM not really")
        before = sorted(os.listdir(self.folder))
        r = run(self.folder, self.folder / "film.mp4")
        self.assertNotEqual(r.returncode, 0)
        self.assertEqual(sorted(os.listdir(self.folder)), before)

        missing = [harness.frame_name(i) for i in (0, 26, 100)]
        for name in missing:
            (self.folder / name).unlink()
        r = run(self.folder, self.folder / "film.webm")
        self.assertEqual(r.returncode, 1)
        self.assertIn("lacks 3 of the 101 frames", r.stderr)
        for name in missing:
            self.assertIn(name, r.stderr)
        self.assertEqual(sorted(os.listdir(self.folder)), sorted(set(before) - set(missing)))


if __name__ == "__main__":
    unittest.main()
