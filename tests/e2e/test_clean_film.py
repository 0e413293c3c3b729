"""varbodine1-film as a user runs it, without a display: the demo scene becomes an HD MP4 of the
default length by default, and a WebM, a GIF or a folder of PNG frames by the output's name;
what cannot be read or written stops it with one line and exit code 1, usage mistakes with exit
code 2, Ctrl+C with nothing left behind."""

import os
import pathlib
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BUILD = pathlib.Path(os.environ["VB_BUILD_DIR"])
PROGRAM = BUILD / "varbodine1-film"


def run(*args, cwd):
    env = dict(os.environ)
    env.pop("DISPLAY", None)  # it needs none
    return subprocess.run([str(PROGRAM), *map(str, args)], cwd=cwd, env=env, capture_output=True,
                          text=True, timeout=600)


class CleanFilmTest(unittest.TestCase):
    def setUp(self):
        self.here = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.scene = self.here / "scene"
        subprocess.run([str(BUILD / "varbodine1-demo"), str(self.scene)], check=True,
                       capture_output=True)
        self.scene_files = sorted(p.name for p in self.scene.iterdir())

    def assert_nothing_written(self):
        self.assertEqual(sorted(p.name for p in self.scene.iterdir()), self.scene_files)
        self.assertEqual(sorted(p.name for p in self.here.iterdir()), ["scene"])

    def test_default_is_an_hd_mp4_in_the_scene_folder(self):
        r = run(cwd=self.scene)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stderr, "")  # no progress when standard error is no terminal
        video = self.scene / "film-hd.mp4"
        self.assertTrue(r.stdout.endswith(
            f"Video written to {video} (MP4 (H.264), 1280 x 720, 240 frames at 30 a second)\n"),
            r.stdout)
        stream = harness.video_stream(video)
        self.assertEqual((stream["codec_name"], stream["pix_fmt"], stream["width"],
                          stream["height"], stream["nb_read_frames"], stream["r_frame_rate"]),
                         ("h264", "yuv420p", 1280, 720, "240", "30/1"))
        # The same from elsewhere, naming the folder.
        (video).unlink()
        r = run("scene", "--seconds", "1", cwd=self.here)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(harness.video_stream(video)["nb_read_frames"], "30")

    def test_every_kind_by_the_outputs_name(self):
        cases = [("film.webm", "vp9", "12"), ("film.gif", "gif", "12"), ("frames/", "png", None)]
        for output, codec, frames in cases:
            with self.subTest(output=output):
                r = run(self.scene, "-o", self.here / output, "--size", "320x180", "--fps", "12",
                        "--seconds", "1", "--trail", cwd=self.here)
                self.assertEqual(r.returncode, 0, r.stderr)
                path = self.here / output
                if frames is None:
                    names = sorted(p.name for p in path.iterdir())
                    self.assertEqual(names, [f"frame-{i:04d}.png" for i in range(12)])
                    path = path / names[-1]
                stream = harness.video_stream(path)
                self.assertEqual((stream["codec_name"], stream["width"], stream["height"]),
                                 (codec, 320, 180))
                if frames is not None:
                    self.assertEqual(stream["nb_read_frames"], frames)

    def test_usage_mistakes_exit_2_and_write_nothing(self):
        cases = [
            (["--size", "0x720"], "size 0 x 720: each side needs at least 2 pixels"),
            (["--size", "7681x4320"], "size 7681 x 4320: too large (at most 7680 x 4320)"),
            (["--size", "1281x720"], "size 1281 x 720: a video needs even sides"),
            (["--fps", "0"], "fps 0: must be above 0 and at most 240"),
            (["--fps", "241"], "fps 241: must be above 0 and at most 240"),
            (["--seconds", "0"], "seconds 0: must be above 0 and at most 3600"),
            (["--size", "large"], "--size is WIDTHxHEIGHT in pixels"),
            (["-o", "film.avi"], "film.avi: unknown kind of video"),
            (["--colour"], "unknown option --colour"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                r = run(*args, cwd=self.scene)
                self.assertEqual(r.returncode, 2)
                self.assertTrue(r.stderr.startswith(f"varbodine1-film: {message}"), r.stderr)
                self.assertIn("usage: varbodine1-film", r.stderr)
                self.assert_nothing_written()

    def test_files_that_cannot_be_read_or_written_exit_1_and_write_nothing(self):
        (self.here / "folder.mp4").mkdir()
        cases = [
            (["-o", self.here / "folder.mp4"], f"{self.here / 'folder.mp4'}: is a folder"),
            (["-o", self.here / "missing" / "film.mp4"],
             f"{self.here / 'missing' / 'film.mp4'}: the folder {self.here / 'missing'} does "
             "not exist"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                r = run(*args, cwd=self.scene)
                self.assertEqual((r.returncode, r.stderr), (1, f"varbodine1-film: {message}\n"))
        (self.here / "folder.mp4").rmdir()
        self.assert_nothing_written()

        # A picture that is no bitmap, a mask that is missing: each named, and nothing made.
        back = self.scene / harness.BACK_PICTURE
        mask = self.scene / harness.PRIMARY_MASK_FILE
        good_back = back.read_bytes()
        spoilt = [(back, lambda: back.write_bytes(b"not a bitmap"),
                   lambda: back.write_bytes(good_back)),
                  (mask, lambda: mask.rename(self.here / "kept.txt"),
                   lambda: (self.here / "kept.txt").rename(mask))]
        for path, spoil, mend in spoilt:
            with self.subTest(unreadable=path.name):
                spoil()
                r = run(self.scene, cwd=self.here)
                mend()
                self.assertEqual((r.returncode, r.stdout), (1, ""))
                self.assertEqual(len(r.stderr.splitlines()), 1, r.stderr)
                self.assertTrue(r.stderr.startswith(f"varbodine1-film: {path}: "), r.stderr)
                self.assert_nothing_written()

    def test_a_missing_background_is_said_and_the_film_is_made(self):
        (self.scene / harness.BACKGROUND_PICTURE).unlink()
        r = run("--seconds", "0.5", cwd=self.scene)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn(harness.BACKGROUND_PICTURE, r.stdout.splitlines()[0])
        self.assertEqual(harness.video_stream(self.scene / "film-hd.mp4")["nb_read_frames"], "15")

    def test_masks_with_nothing_marked_film_the_background_alone(self):
        empty = harness.mask_text(harness.grid_values(lambda x, y: 0))
        for mask in (harness.PRIMARY_MASK_FILE, harness.SECONDARY_MASK_FILE):
            (self.scene / mask).write_bytes(empty)
        r = run("-o", self.here / "frames/", "--size", "160x90", "--fps", "4", "--seconds", "1",
                cwd=self.scene)
        self.assertEqual(r.returncode, 0, r.stderr)
        note = r.stdout.splitlines()[0]
        self.assertIn(harness.PRIMARY_MASK_FILE, note)
        self.assertIn(harness.SECONDARY_MASK_FILE, note)
        # Every frame the same: the background, with no panel moving over it.
        frames = sorted((self.here / "frames").iterdir())
        self.assertEqual(len(frames), 4)
        self.assertEqual({harness.rgb_pixels(f) for f in frames}, {harness.rgb_pixels(frames[0])})

    def test_ctrl_c_leaves_nothing_behind(self):
        for stop, code in ((signal.SIGINT, 130), (signal.SIGTERM, 143)):
            with self.subTest(signal=stop):
                # Ten minutes of film: it cannot end before the signal comes.
                program = subprocess.Popen([str(PROGRAM), "--seconds", "600"], cwd=self.scene,
                                           stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                           text=True)
                # The temporary video beside the output shows that frames are being written.
                harness.wait_until(
                    lambda: any(p.name.startswith(".film-hd.mp4.") for p in self.scene.iterdir()),
                    "the program began no video", timeout=60)
                program.send_signal(stop)
                out, err = program.communicate(timeout=60)
                self.assertEqual(program.returncode, code, err)
                self.assertEqual(err, "varbodine1-film: stopped: nothing was written\n")
                self.assert_nothing_written()

    def test_help_and_version(self):
        r = run("--help", cwd=self.here)
        self.assertEqual(r.returncode, 0)
        self.assertTrue(r.stdout.startswith("usage: varbodine1-film [FOLDER] [-o OUTPUT]"))
        r = run("--version", cwd=self.here)
        self.assertEqual((r.returncode, r.stdout),
                         (0, f"varbodine1-film {harness.project_version()}\n"))


if __name__ == "__main__":
    unittest.main()
