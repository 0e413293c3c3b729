"""A film of one's own pictures, the whole way as the README shows it: a PNG cut-out, a photo
before a green screen, a back and a landscape become a scene through varbodine1-scene; the real
program loads it ("acces fichier") and films it ("vision (2 tours)"); the frames show only the
figures' marked pixels; film-export.sh turns them into an MP4 and a WebM of 101 frames."""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BUILD = pathlib.Path(os.environ["VB_BUILD_DIR"])
SOURCE = pathlib.Path(os.environ["VB_SOURCE_DIR"])
CUTOUT_PURPLE = (0x80, 0x30, 0xc0)
SCENE_FILES = [harness.FIRST_FIGURE_PICTURE, harness.BACK_PICTURE, harness.SECOND_FIGURE_PICTURE,
               harness.BACKGROUND_PICTURE, harness.PRIMARY_MASK_FILE, harness.SECONDARY_MASK_FILE]


def marked_colors(picture, mask_path):
    """The colours of the picture's pixels whose cells the mask marks (cell (x, y) is pixel
    (x, y))."""
    values = harness.read_mask_values(mask_path)
    colors = set()
    for x in range(1, 736):
        column = values[(x - 1) * 533:x * 533]
        for y in range(1, 533):
            if column[y - 1] == 1:
                colors.add(picture.pixel(x, y))
    return colors


class OwnSceneTest(unittest.TestCase):
    def test_from_pictures_to_a_video(self):
        with tempfile.TemporaryDirectory() as work:
            here = pathlib.Path(work)
            harness.convert("-size", "500x800", "xc:none", "-fill", "#8030c0", "-draw",
                            "ellipse 250,520 170,260 0,360", "-fill", "#f0d020", "-draw",
                            "circle 250,170 250,70", here / "cutout.png")
            harness.convert("-size", "1200x900", "xc:#00ff00", "-fill", "#2050c0", "-draw",
                            "rectangle 450,300 750,880", "-fill", "#e08040", "-draw",
                            "circle 600,200 600,100", "-quality", "92", here / "greenscreen.jpg")
            harness.convert("-size", "600x800", "gradient:#603020-#c08040", here / "back.jpg")
            harness.convert("-size", "3000x2000", "gradient:#4080ff-#208020",
                            here / "landscape.jpg")
            scene_program = str(BUILD / "varbodine1-scene")
            for args in (["--first", "cutout.png", "--back", "back.jpg", "--background",
                          "landscape.jpg"],
                         ["--second", "greenscreen.jpg", "--mask-from", "key:00FF00:80"]):
                r = subprocess.run([scene_program, "scene", *args], cwd=here, capture_output=True,
                                   text=True, timeout=120)
                self.assertEqual(r.returncode, 0, r.stderr)
            scene = here / "scene"
            files = {p.name: p for p in scene.iterdir()}
            self.assertEqual(sorted(files), sorted(SCENE_FILES))
            first = harness.read_bmp(files[harness.FIRST_FIGURE_PICTURE])
            second = harness.read_bmp(files[harness.SECOND_FIGURE_PICTURE])
            back = harness.read_bmp(files[harness.BACK_PICTURE])
            primary = files[harness.PRIMARY_MASK_FILE]
            secondary = files[harness.SECONDARY_MASK_FILE]
            allowed = (marked_colors(first, secondary) | marked_colors(back, secondary)
                       | marked_colors(second, primary) | marked_colors(back, primary))

            with harness.Program(files=files) as p:
                before = p.load_and_film()
                names = [harness.frame_name(i) for i in range(harness.FRAME_COUNT)]
                self.assertEqual(sorted(set(p.files()) - set(files)), sorted(names))
                last = harness.read_bmp(p.folder / names[-1])

                # The film brought in only the figures' marked pixels: none of the border, the
                # green screen or the transparent surroundings.
                painted = harness.painted(before, last)
                self.assertGreater(len(painted), 20000)
                self.assertEqual(set(painted) - allowed, set())
                self.assertIn(CUTOUT_PURPLE, painted)
                self.assertNotIn((0, 255, 0), painted)

                export = SOURCE / "scripts" / "film-export.sh"
                for video, codec in [("film.mp4", "h264"), ("film.webm", "vp9")]:
                    with self.subTest(video):
                        r = subprocess.run([str(export), str(p.folder), str(p.folder / video)],
                                           capture_output=True, text=True, timeout=300)
                        self.assertEqual(r.returncode, 0, r.stderr)
                        stream = harness.video_stream(p.folder / video)
                        self.assertEqual((stream["codec_name"], stream["width"], stream["height"],
                                          stream["pix_fmt"], int(stream["nb_read_frames"])),
                                         (codec, 696, 480, "yuv420p", harness.FRAME_COUNT))


if __name__ == "__main__":
    unittest.main()
