"""scripts/film-export.sh, a wrapper of varbodine1-film --captured: the 101 frames of a folder,
whatever their prefix, become one MP4 (H.264), WebM (VP9) or GIF, picked by the output's
extension, in frame order at twelve frames a second; odd frame sizes still make a video; a frame
unlike the others is named and refused; any folder name works; a link stays a link; a signal
stops the export; a failure, or a kill at the next run, leaves nothing behind."""

import fcntl
import os
import pathlib
import signal
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

SCRIPT = pathlib.Path(os.environ["VB_SOURCE_DIR"]) / "scripts" / "film-export.sh"
FILM_PROGRAM = pathlib.Path(os.environ["VB_BUILD_DIR"]) / "varbodine1-film"


def frame_color(i):
    """A colour of its own for every frame, apart enough to survive lossy video."""
    return (i * 2, 250 - i * 2, 40 + (i % 5) * 40)


def script_env():
    return dict(os.environ, VB_FILM_PROGRAM=str(FILM_PROGRAM))


def run(*args, cwd=None):
    return subprocess.run([str(SCRIPT), *map(str, args)], capture_output=True, text=True,
                          timeout=300, cwd=cwd, env=script_env())


def bmp_32_bytes(width, height):
    """A 32-bit uncompressed bottom-up Windows bitmap of one grey: another pixel format."""
    pixels = bytes([90, 90, 90, 0]) * (width * height)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, len(pixels), 0, 0, 0, 0)
    return header + info + pixels


def top_down(bmp):
    """The same bitmap with its rows stored from the top: a negative height."""
    width, height = struct.unpack_from("<ii", bmp, 18)
    stride = (width * 3 + 3) // 4 * 4
    rows = [bmp[54 + y * stride:54 + (y + 1) * stride] for y in range(height)]
    return bmp[:22] + struct.pack("<i", -height) + bmp[26:54] + b"".join(reversed(rows))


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

    def write_frames(self, width, height, folder=None):
        folder = self.folder if folder is None else folder
        folder.mkdir(parents=True, exist_ok=True)
        for i in range(harness.FRAME_COUNT):
            picture = harness.solid_image(width, height, frame_color(i))
            # A frame may be a link to another test's picture: it is replaced, not written through.
            (folder / harness.frame_name(i)).unlink(missing_ok=True)
            (folder / harness.frame_name(i)).write_bytes(harness.bmp_bytes(picture))

    def assert_film(self, output, width=64, height=48):
        """The video holds the 101 frames in film order."""
        stream = harness.video_stream(output)
        self.assertEqual((stream["width"], stream["height"]), (width, height))
        frames = decoded_frames(output, width, height)
        self.assertEqual(len(frames), harness.FRAME_COUNT)
        for i, frame in enumerate(frames):
            got = frame.pixel(width // 2, height // 2)
            self.assertTrue(all(abs(a - b) <= 6 for a, b in zip(got, frame_color(i))),
                            f"frame {i} is {got}, expected {frame_color(i)}")

    def leftovers(self, folder):
        """The hidden temporaries of a video being written, ".<its name>.XXXXXX"."""
        return [name for name in os.listdir(folder)
                if name.startswith(".") and name[-7:-6] == "." and len(name) > 8]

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

    def test_a_frame_unlike_the_others_is_named_and_no_video_made(self):
        """Before, a frame of another size made the GIF keep only the frames after it, with exit
        0, and the MP4 and WebM fail without naming it."""
        cases = [
            # (what, {frame: file bytes}, the lines that name the odd frames)
            ("another size", {60: harness.bmp_bytes(harness.solid_image(697, 481, (9, 9, 9)))},
             ["film60.bmp: 697 x 481, 24-bit"]),
            ("another pixel format", {12: bmp_32_bytes(64, 48)}, ["film12.bmp: 64 x 48, 32-bit"]),
            ("no bitmap, and another size",
             {0: b"BM not really", 99: harness.bmp_bytes(harness.solid_image(64, 49, (0, 0, 0)))},
             ["film0.bmp: not a bitmap", "imagesfilm99.bmp: 64 x 49, 24-bit"]),
        ]
        for what, frames, named in cases:
            for extension in ("mp4", "webm", "gif"):
                with self.subTest(what, extension=extension):
                    self.write_frames(64, 48)
                    for i, data in frames.items():
                        (self.folder / harness.frame_name(i)).write_bytes(data)
                    before = sorted(os.listdir(self.folder))
                    r = run(self.folder, self.folder / f"film.{extension}")
                    self.assertEqual(r.returncode, 1, r.stderr)
                    self.assertIn(f"{len(named)} of the 101 frames differ from the film's "
                                  "64 x 48, 24-bit", r.stderr)
                    odd = [line.strip() for line in r.stderr.splitlines() if line.startswith("  ")]
                    self.assertEqual(odd, named)
                    self.assertEqual(sorted(os.listdir(self.folder)), before)

    def test_frames_alike_in_pixels_but_stored_top_down_are_taken(self):
        self.write_frames(64, 48)
        frame = self.folder / harness.frame_name(7)
        frame.write_bytes(top_down(frame.read_bytes()))
        r = run(self.folder, self.folder / "film.mp4")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assert_film(self.folder / "film.mp4")

    def test_any_folder_name_works_and_a_folder_is_no_output(self):
        """Before, these names broke the export, and an output that was a folder got the video
        inside it as a hidden file, reported written."""
        for name in ("-film", "film%d", "film%03d and 'quotes'", "two\nlines", "end\n"):
            with self.subTest(repr(name)):
                folder = self.folder / name
                self.write_frames(64, 48, folder)
                # Both named relative to the current folder: a name starting with "-" stays one.
                r = run(name, f"{name}/film.mp4", cwd=self.folder)
                self.assertEqual((r.returncode, r.stdout), (0, f"{name}/film.mp4\n"), r.stderr)
                self.assert_film(folder / "film.mp4")
                self.assertEqual(self.leftovers(folder), [])

        self.write_frames(64, 48)
        for output in ("a folder.mp4", "a link to a folder.gif"):
            with self.subTest(output):
                (self.folder / "a folder.mp4").mkdir(exist_ok=True)
                if "link" in output:
                    (self.folder / output).symlink_to("a folder.mp4")
                r = run(self.folder, self.folder / output)
                self.assertEqual(r.returncode, 1)
                self.assertIn(f"{self.folder / output}: is a folder", r.stderr)
                self.assertEqual(os.listdir(self.folder / "a folder.mp4"), [])
                self.assertEqual(self.leftovers(self.folder), [])

    def test_a_link_stays_and_the_file_it_leads_to_is_replaced(self):
        """Before, the link itself was replaced by the video."""
        self.write_frames(64, 48)
        elsewhere = self.folder / "videos"
        elsewhere.mkdir()
        cases = [
            # (what, the link's text, the file written, whether that file exists already)
            ("a relative link", "videos/old.mp4", elsewhere / "old.mp4", True),
            ("an absolute link", str(elsewhere / "abs.mp4"), elsewhere / "abs.mp4", True),
            ("a link to a link", "chain.mp4", elsewhere / "end.mp4", True),
            ("a dangling link", "videos/new.mp4", elsewhere / "new.mp4", False),
        ]
        (self.folder / "chain.mp4").symlink_to("videos/end.mp4")
        for what, text, written, exists in cases:
            with self.subTest(what):
                if exists:
                    written.write_bytes(b"the old video")
                    written.chmod(0o640)
                link = self.folder / "film.mp4"
                link.unlink(missing_ok=True)
                link.symlink_to(text)
                r = run(self.folder, link)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertTrue(link.is_symlink())
                self.assertEqual(os.readlink(link), text)
                self.assert_film(written)
                if exists:
                    self.assertEqual(written.stat().st_mode & 0o777, 0o640)
                self.assertEqual(self.leftovers(self.folder) + self.leftovers(elsewhere), [])

    def started_on_large_frames(self, output):
        """The export started on frames of 4096 x 3072 (one file that every frame name links to),
        once it has begun the video: seconds of work, so that it cannot end before what the test
        does next."""
        large = self.folder / "large.bmp"
        large.write_bytes(harness.bmp_bytes(harness.solid_image(4096, 3072, (30, 60, 90))))
        for i in range(harness.FRAME_COUNT):
            (self.folder / harness.frame_name(i)).unlink(missing_ok=True)
            (self.folder / harness.frame_name(i)).symlink_to("large.bmp")
        before = set(self.leftovers(self.folder))
        script = subprocess.Popen([str(SCRIPT), str(self.folder), str(output)], env=script_env(),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.addCleanup(script.wait)
        self.addCleanup(lambda: script.poll() is None and script.kill())
        harness.wait_until(lambda: set(self.leftovers(self.folder)) - before,
                           "the export began no video", timeout=60)
        return script

    def program_of(self, script):
        """The varbodine1-film the script runs."""
        children = pathlib.Path(f"/proc/{script.pid}/task/{script.pid}/children").read_text()
        return int(children.split()[0])

    def test_a_signal_stops_the_export_and_a_kill_leaves_nothing_at_the_next_run(self):
        output = self.folder / "film.mp4"
        output.write_bytes(b"the old video")
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(sig.name):
                script = self.started_on_large_frames(output)
                program = self.program_of(script)
                script.send_signal(sig)
                code, err = script.wait(timeout=60), script.stderr.read()
                self.assertEqual(code, 128 + sig, err)
                self.assertIn("stopped: nothing was written", err)
                self.assertFalse(alive(program), "the program outlived the export")
                self.assertEqual(self.leftovers(self.folder), [])
                self.assertEqual(output.read_bytes(), b"the old video")

        script = self.started_on_large_frames(output)
        program = self.program_of(script)
        os.kill(program, signal.SIGKILL)
        script.wait(timeout=60)
        stranded = self.leftovers(self.folder)
        self.assertEqual(len(stranded), 1)
        # An export still running beside it holds a lock on its own partial file: that one stays.
        running = self.folder / ".film.mp4.abc123"
        running.write_bytes(b"")
        self.write_frames(64, 48)
        with open(running, "rb") as held:
            fcntl.flock(held, fcntl.LOCK_EX)
            r = run(self.folder, output)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assert_film(output)
        self.assertEqual(self.leftovers(self.folder), [running.name])


def alive(pid):
    """Whether the process runs (a zombie, killed but not yet reaped, does not)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


if __name__ == "__main__":
    unittest.main()
