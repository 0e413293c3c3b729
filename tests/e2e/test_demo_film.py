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
FIGURE_BACKGROUND = (236, 232, 224)  # the plain colour around the demo figures


class DemoFilmTest(unittest.TestCase):
    def test_film_of_the_demo_scene(self):
        build = pathlib.Path(os.environ["VB_BUILD_DIR"])
        with tempfile.TemporaryDirectory() as scene:
            subprocess.run([str(build / "varbodine1-demo"), scene], check=True)
            files = {p.name: p for p in pathlib.Path(scene).iterdir()}
            figure_colors = set()
            for name in FIGURE_PICTURES:
                figure_colors |= harness.read_bmp(files[name]).colors()
            figure_colors.discard(FIGURE_BACKGROUND)

            with harness.Program(files=files) as p:
                before = p.load_and_film()
                names = [harness.frame_name(i) for i in range(harness.FRAME_COUNT)]
                self.assertEqual(sorted(set(p.files()) - set(files)), sorted(names))
                frames = [harness.read_bmp(p.folder / n) for n in names]

        for i, frame in enumerate(frames):
            self.assertEqual((frame.width, frame.height), (before.width, before.height), names[i])
        # The window accumulates the film: by the last frame the figures cover a good part of it,
        # and every colour the film brought in comes from a figure, never from the plain
        # background the masks leave out.
        painted = harness.painted(before, frames[-1])
        self.assertGreater(len(painted), 20000)
        self.assertEqual(set(painted) - figure_colors, set())
        # The camera turns every frame: the frames are not all alike.
        distinct = len({f.rgb for f in frames})
        self.assertGreater(distinct, 1)


if __name__ == "__main__":
    unittest.main()
