"""The README's run command on a machine without a display, from a fresh folder: it writes the
demo scene, films it on a display of its own and leaves the film as a 101-frame GIF and MP4, and
the clean film as an HD MP4."""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

SOURCE = pathlib.Path(os.environ["VB_SOURCE_DIR"])
SCENE_FILES = {harness.FIRST_FIGURE_PICTURE, harness.BACK_PICTURE, harness.SECOND_FIGURE_PICTURE,
               harness.BACKGROUND_PICTURE, harness.PRIMARY_MASK_FILE, harness.SECONDARY_MASK_FILE}


class RunCommandTest(unittest.TestCase):
    def test_headless_run_from_a_fresh_folder(self):
        with tempfile.TemporaryDirectory() as here:
            env = dict(os.environ)
            env.pop("DISPLAY", None)
            r = subprocess.run([str(SOURCE / "scripts" / "run.sh")], cwd=here, env=env,
                               capture_output=True, text=True, timeout=600)
            self.assertEqual(r.returncode, 0, r.stdout[-3000:] + r.stderr[-3000:])
            # Everything is installed: nothing to fetch.
            self.assertNotIn("Installing:", r.stdout)

            scene = pathlib.Path(here) / "demo-scene"
            gif = scene / "film.gif"
            self.assertIn(str(gif), r.stdout)
            names = {p.name for p in scene.iterdir()}
            self.assertLessEqual(SCENE_FILES, names)
            self.assertEqual(len([n for n in names if n.endswith(".bmp") and "film" in n]), 101)
            self.assertLessEqual({harness.frame_name(k) for k in range(harness.FRAME_COUNT)}, names)

            # One GIF frame per film frame, each of the window's outer size.
            pages = subprocess.run(["identify", "-format", "%W %H\n", str(gif)],
                                   capture_output=True, text=True, check=True).stdout.split("\n")
            pages = [p for p in pages if p]
            self.assertEqual(len(pages), 101)
            self.assertEqual(set(pages), {"696 480"})
            # And as a video of as many frames.
            video = scene / "film.mp4"
            self.assertIn(str(video), r.stdout)
            stream = harness.video_stream(video)
            self.assertEqual((stream["codec_name"], stream["width"], stream["height"],
                              int(stream["nb_read_frames"])),
                             ("h264", 696, 480, harness.FRAME_COUNT))
            # And the clean film as an HD video beside them.
            clean = scene / "film-hd.mp4"
            self.assertIn(f"Video written to {clean} (", r.stdout)
            stream = harness.video_stream(clean)
            self.assertEqual((stream["codec_name"], stream["width"], stream["height"],
                              stream["nb_read_frames"]), ("h264", 1280, 720, "240"))
            # Nothing was put into the folder it ran from but the scene folder.
            self.assertEqual(os.listdir(here), ["demo-scene"])


if __name__ == "__main__":
    unittest.main()
