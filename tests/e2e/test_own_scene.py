"""A film of one's own pictures, the whole way as the README shows it: a PNG cut-out, a photo
before a green screen, a back and a landscape become a scene through varbodine1-scene; the real
program loads it ("acces fichier") and films it ("vision (2 tours)"); the frames show only the
figures' marked pixels; film-export.sh turns them into an MP4 and a WebM of 101 frames."""

import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402
from pictures import convert  # noqa: E402

BUILD = pathlib.Path(os.environ["VB_BUILD_DIR"])
SOURCE = pathlib.Path(os.environ["VB_SOURCE_DIR"])
CUTOUT_PURPLE = (0x80, 0x30, 0xc0)
FRAME = re.compile(r"^(images)?film\d+\.bmp$")


def marked_colours(picture, mask_path):
    """The colours of the picture's pixels whose cells the mask marks (cell (x, y) is pixel
    (x, y))."""
    values = pathlib.Path(mask_path).read_bytes().split(b"\r\n")
    colours = set()
    for x in range(1, 736):
        column = values[(x - 1) * 533:x * 533]
        for y in range(1, 533):
            if column[y - 1] == b"1":
                colours.add(picture.pixel(x, y))
    return colours


def stream_of(video):
    return subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                           "-show_entries",
                           "stream=codec_name,width,height,pix_fmt,nb_read_frames",
                           "-of", "csv=p=0", str(video)],
                          capture_output=True, text=True, check=True).stdout.strip()


class OwnSceneTest(unittest.TestCase):
    def test_from_pictures_to_a_video(self):
        with tempfile.TemporaryDirectory() as work:
            here = pathlib.Path(work)
            convert("-size", "500x800", "xc:none", "-fill", "#8030c0", "-draw",
                    "ellipse 250,520 170,260 0,360", "-fill", "#f0d020", "-draw",
                    "circle 250,170 250,70", here / "cutout.png")
            convert("-size", "1200x900", "xc:#00ff00", "-fill", "#2050c0", "-draw",
                    "rectangle 450,300 750,880", "-fill", "#e08040", "-draw",
                    "circle 600,200 600,100", "-quality", "92", here / "greenscreen.jpg")
            convert("-size", "600x800", "gradient:#603020-#c08040", here / "back.jpg")
            convert("-size", "3000x2000", "gradient:#4080ff-#208020", here / "landscape.jpg")
            scene_program = str(BUILD / "varbodine1-scene")
            for args in (["--first", "cutout.png", "--back", "back.jpg", "--background",
                          "landscape.jpg"],
                         ["--second", "greenscreen.jpg", "--mask-from", "key:00FF00:80"]):
                r = subprocess.run([scene_program, "scene", *args], cwd=here, capture_output=True,
                                   text=True, timeout=120)
                self.assertEqual(r.returncode, 0, r.stderr)
            scene = here / "scene"
            files = {p.name: p for p in scene.iterdir()}
            self.assertEqual(sorted(files), ["corvinel.txt", "corvinels.txt", "dos.bmp",
                                             "ecranpartielplein.bmp", "moi_nu.bmp",
                                             "tresbellenueblonde.bmp"])
            first = harness.read_bmp(files["tresbellenueblonde.bmp"])
            second = harness.read_bmp(files["moi_nu.bmp"])
            back = harness.read_bmp(files["dos.bmp"])
            allowed = (marked_colours(first, files["corvinels.txt"])
                       | marked_colours(back, files["corvinels.txt"])
                       | marked_colours(second, files["corvinel.txt"])
                       | marked_colours(back, files["corvinel.txt"]))

            with harness.Program(files=files) as p:
                p.press_button("acces fichier")
                self.assertEqual(p.message_boxes(), [], "the imported masks did not load")
                x, y, w, h = p.outer_rect()
                before = p.x.get_image(x, y, w, h)
                p.press_button("vision (2 tours)", timeout=300)
                self.assertEqual(p.message_boxes(), [], "the film reported an error")
                names = [n for n in p.files() if FRAME.match(n)]
                self.assertEqual(len(names), 101)
                last = harness.read_bmp(p.folder / "imagesfilm100.bmp")

                # The film brought in only the figures' marked pixels: none of the border, the
                # green screen or the transparent surroundings.
                window = {before.rgb[i:i + 3] for i in range(0, len(before.rgb), 3)}
                painted = [tuple(last.rgb[i:i + 3]) for i in range(0, len(last.rgb), 3)
                           if last.rgb[i:i + 3] not in window]
                self.assertGreater(len(painted), 20000)
                self.assertEqual(set(painted) - allowed, set())
                self.assertIn(CUTOUT_PURPLE, painted)
                self.assertNotIn((0, 255, 0), painted)

                export = SOURCE / "scripts" / "film-export.sh"
                for video, expected in [("film.mp4", "h264,696,480,yuv420p,101"),
                                        ("film.webm", "vp9,696,480,yuv420p,101")]:
                    with self.subTest(video):
                        r = subprocess.run([str(export), str(p.folder), str(p.folder / video)],
                                           capture_output=True, text=True, timeout=300)
                        self.assertEqual(r.returncode, 0, r.stderr)
                        self.assertEqual(stream_of(p.folder / video), expected)


if __name__ == "__main__":
    unittest.main()
