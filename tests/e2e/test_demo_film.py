"""The demo scene filmed by the real program: the generator's masks load without a message, and
the film writes 101 frames that show the demo figures, moving, and nothing of the pictures'
background around them."""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

FIGURE_PICTURES = (harness.FIRST_FIGURE_PICTURE, harness.BACK_PICTURE,
                   harness.SECOND_FIGURE_PICTURE)
FIGURE_BACKGROUND = bytes((236, 232, 224))  # the plain colour around the demo figures


def colors(image):
    return {image.rgb[i:i + 3] for i in range(0, len(image.rgb), 3)}


class DemoFilmTest(unittest.TestCase):
    def test_film_of_the_demo_scene(self):
        build = pathlib.Path(os.environ["VB_BUILD_DIR"])
        with tempfile.TemporaryDirectory() as scene:
            subprocess.run([str(build / "varbodine1-demo"), scene], check=True)
            files = {p.name: p for p in pathlib.Path(scene).iterdir()}
            figure_colors = set()
            for name in FIGURE_PICTURES:
                figure_colors |= colors(harness.read_bmp(files[name]))
            figure_colors.discard(FIGURE_BACKGROUND)

            with harness.Program(files=files) as p:
                p.press_button("acces fichier")
                self.assertEqual(p.message_boxes(), [], "the demo masks did not load")
                x, y, w, h = p.outer_rect()
                before = p.x.get_image(x, y, w, h)
                p.press_button("vision (2 tours)", timeout=300)
                self.assertEqual(p.message_boxes(), [], "the film reported an error")

                names = [harness.frame_name(i) for i in range(harness.FRAME_COUNT)]
                self.assertEqual(sorted(set(p.files()) - set(files)), sorted(names))
                frames = [harness.read_bmp(p.folder / n) for n in names]

        for i, frame in enumerate(frames):
            self.assertEqual((frame.width, frame.height), (w, h), names[i])
        # The window accumulates the film: by the last frame the figures cover a good part of it,
        # and every colour the film brought in comes from a figure, never from the plain
        # background the masks leave out.
        window_colors = colors(before)
        last = frames[-1].rgb
        painted = [last[i:i + 3] for i in range(0, len(last), 3)
                   if last[i:i + 3] not in window_colors]
        self.assertGreater(len(painted), 20000)
        self.assertEqual(set(painted) - figure_colors, set())
        # The camera turns every frame: the frames are not all alike.
        distinct = len({f.rgb for f in frames})
        self.assertGreater(distinct, 1)


if __name__ == "__main__":
    unittest.main()
