"""varbodine1-scene as a user runs it: pictures of the kinds people have (a PNG cut-out, a phone
photo with its orientation tag, a big photo, an exact 736 x 533 picture, palette and grey PNGs)
become the scene's bitmaps and masks; what cannot be read stops it with one line and exit code 1
before anything is written; existing files need --force; usage errors exit 2."""

import fcntl
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

PROGRAM = pathlib.Path(os.environ["VB_BUILD_DIR"]) / "varbodine1-scene"
GREY = (128, 128, 128)  # the border around pictures fitted without a key


def run(*args, cwd, user=None):
    command = [str(PROGRAM), *map(str, args)]
    if user is not None and os.geteuid() == 0:
        # Root reads any file whatever its mode: the refusal is only seen by another user.
        command = ["setpriv", f"--reuid={user}", f"--regid={user}", "--clear-groups"] + command
    return subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=120)


# Run in a process of its own, which reports its child's peak memory; the child may use at most
# the time budget of CPU (the system stops it beyond).
_MEASURED = """
import resource, subprocess, sys
resource.setrlimit(resource.RLIMIT_CPU, (int(sys.argv[2]), int(sys.argv[2])))
r = subprocess.run(sys.argv[3:])
with open(sys.argv[1], "w") as f:
    f.write(str(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss))
sys.exit(r.returncode if r.returncode >= 0 else 128 - r.returncode)
"""


def run_measured(*args, cwd, cpu_seconds):
    """run() with the program's CPU time limited, and its peak memory in MB."""
    peak = pathlib.Path(cwd) / ".peak"
    r = subprocess.run([sys.executable, "-c", _MEASURED, str(peak), str(cpu_seconds),
                        str(PROGRAM), *map(str, args)],
                       cwd=cwd, capture_output=True, text=True, timeout=120)
    megabytes = int(peak.read_text()) / 1024
    peak.unlink()
    return r, megabytes


def with_jpeg_size(data, width, height):
    """The JPEG with the size in its frame header changed, its data left as it is."""
    data = bytearray(data)
    i = 2
    while data[i + 1] not in (0xC0, 0xC2):
        i += 2 + int.from_bytes(data[i + 2:i + 4], "big")
    data[i + 5:i + 9] = height.to_bytes(2, "big") + width.to_bytes(2, "big")
    return bytes(data)


def picture_columns(image, row):
    """The columns of a row that are not the grey border."""
    return [x for x in range(image.width) if image.pixel(x, row) != GREY]


def waits_for_a_lock(pid):
    """Whether the process waits for a lock (a "->" line of /proc/locks names the waiters)."""
    return any(line.split()[1] == "->" and line.split()[5] == str(pid)
               for line in pathlib.Path("/proc/locks").read_text().splitlines())


class SceneProgramTest(unittest.TestCase):
    def setUp(self):
        self.here = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))

    def run_ok(self, *args):
        r = run(*args, cwd=self.here)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stderr, "")
        return r.stdout

    def test_pictures_of_every_kind_become_the_scene(self):
        h = self.here
        # A cut-out with transparency around a disc of one colour.
        harness.convert("-size", "600x900", "xc:none", "-fill", "#c04020", "-draw",
                        "circle 300,450 300,150", h / "cutout.png")
        # A phone photo held upright: stored 300 x 200 (red left, blue right), tagged to be
        # turned a quarter clockwise.
        harness.convert("-size", "150x200", "xc:#dc0000", "-size", "150x200", "xc:#0000dc",
                        "+append", "-quality", "95", h / "phone.jpg")
        harness.with_orientation(h / "phone.jpg", 6)
        # A 24-megapixel photo.
        harness.convert("-size", "6000x4000", "gradient:#204080-#e0c060", "-quality", "85",
                        h / "big.jpg")
        # Exactly the figures' size: noise, in which any change shows.
        harness.convert("-size", "736x533", "xc:", "+noise", "Random", "-depth", "8",
                        h / "exact.png")

        printed = self.run_ok("scene", "--first", "cutout.png", "--second", "exact.png",
                              "--back", "phone.jpg", "--background", "big.jpg")
        self.assertEqual(printed.splitlines(), [
            "scene/tresbellenueblonde.bmp: 736 x 533 from cutout.png (600 x 900, shrunk to "
            "355 x 533)",
            "scene/corvinels.txt: %d of 392288 cells marked, where cutout.png is opaque"
            % harness.read_mask_values(h / "scene" / harness.SECONDARY_MASK_FILE).count(1),
            "scene/moi_nu.bmp: 736 x 533 from exact.png (pixel for pixel)",
            "scene/corvinel.txt: %d of 392288 cells marked, found automatically in exact.png "
            "(the mask editor's \"Sélection auto\" corrects it)"
            % harness.read_mask_values(h / "scene" / harness.PRIMARY_MASK_FILE).count(1),
            "scene/dos.bmp: 736 x 533 from phone.jpg (200 x 300, enlarged to 355 x 533)",
            "scene/ecranpartielplein.bmp: 2048 x 1365 from big.jpg (6000 x 4000, shrunk to "
            "2048 x 1365)",
        ])
        scene = h / "scene"
        self.assertEqual(harness.read_bmp(scene / harness.SECOND_FIGURE_PICTURE).rgb,
                         harness.rgb_pixels(h / "exact.png"))

        # The disc's cells are marked, and nothing else: its middle, not its corners.
        cells = harness.read_mask_values(scene / harness.SECONDARY_MASK_FILE)
        self.assertEqual(len(cells), 392288)
        cell = lambda x, y: cells[(x - 1) * 533 + (y - 1)]  # noqa: E731
        self.assertEqual((cell(368, 266), cell(200, 20), cell(12, 266)), (1, 0, 0))
        first = harness.read_bmp(scene / harness.FIRST_FIGURE_PICTURE)
        self.assertEqual(first.pixel(368, 266), (0xc0, 0x40, 0x20))
        self.assertEqual(first.pixel(200, 20), GREY)

        back = harness.read_bmp(scene / harness.BACK_PICTURE)
        self.assertEqual((back.width, back.height), (736, 533))
        columns = picture_columns(back, 266)
        self.assertEqual((columns[0], columns[-1]), (190, 544))
        top, bottom = back.pixel(367, 100), back.pixel(367, 430)
        self.assertTrue(top[0] > 180 and top[2] < 60, f"upright, red is on top: {top}")
        self.assertTrue(bottom[2] > 180 and bottom[0] < 60, f"and blue below: {bottom}")

        # The background keeps the photo's proportions, with no border.
        background = harness.read_bmp(scene / harness.BACKGROUND_PICTURE)
        self.assertEqual((background.width, background.height), (2048, 1365))
        self.assertNotIn(GREY, [background.pixel(x, y) for x in (0, 2047) for y in (0, 1364)])

    def test_palette_grey_and_16_bit_pngs_keep_their_colors(self):
        h = self.here
        harness.convert("-size", "736x533", "plasma:fractal", "-colors", "16",
                        "PNG8:" + str(h / "pal.png"))
        harness.convert("-size", "736x533", "gradient:white-black", "-type", "Grayscale",
                        "-depth", "8", h / "grey.png")
        harness.convert("-size", "736x533", "gradient:#ff8000-#0040ff", "-depth", "16",
                        h / "deep.png")
        self.assertEqual(harness.png_header(h / "pal.png")[2:], (8, 3), "a palette PNG")
        self.assertEqual(harness.png_header(h / "grey.png")[2:], (8, 0), "a grey PNG")
        self.assertEqual(harness.png_header(h / "deep.png")[2:], (16, 2), "a 16-bit PNG")
        self.run_ok("scene", "--first", "pal.png", "--second", "grey.png", "--back", "deep.png")
        for picture, expected in [
                (harness.FIRST_FIGURE_PICTURE, harness.rgb_pixels(h / "pal.png")),
                (harness.SECOND_FIGURE_PICTURE, harness.rgb_pixels(h / "grey.png")),
                (harness.BACK_PICTURE, harness.rgb_pixels_from_16_bits(h / "deep.png"))]:
            with self.subTest(picture):
                self.assertTrue(harness.read_bmp(h / "scene" / picture).rgb == expected)

    def test_a_key_color_makes_the_mask_and_fills_the_border(self):
        h = self.here
        # A photo of a figure before a green screen.
        harness.convert("-size", "400x533", "xc:#00ff00", "-fill", "#3050a0", "-draw",
                        "rectangle 100,100 299,432", "-quality", "95", h / "green.jpg")
        printed = self.run_ok("scene", "--second", "green.jpg", "--mask-from", "key:00FF00:60")
        self.assertIn("where green.jpg differs from #00FF00 by more than 60", printed)
        picture = harness.read_bmp(h / "scene" / harness.SECOND_FIGURE_PICTURE)
        self.assertEqual(picture.pixel(10, 10), (0, 255, 0), "the border takes the key colour")
        cells = harness.read_mask_values(h / "scene" / harness.PRIMARY_MASK_FILE)
        marked = {((i // 533) + 1, (i % 533) + 1) for i, v in enumerate(cells) if v == 1}
        # The figure's pixels are 268..467 across (centred with a border of 168) and 100..432
        # down; JPEG blurs its edges by a pixel or two.
        xs = sorted({x for x, _ in marked})
        ys = sorted({y for _, y in marked})
        self.assertLessEqual(abs(xs[0] - 268), 2)
        self.assertLessEqual(abs(xs[-1] - 467), 2)
        self.assertLessEqual(abs(ys[0] - 100), 2)
        self.assertLessEqual(abs(ys[-1] - 432), 2)
        self.assertGreater(len(marked), 200 * 333 * 0.97)

    def test_what_cannot_be_read_is_named_in_one_line_and_nothing_is_written(self):
        h = self.here
        harness.convert("-size", "300x300", "plasma:fractal", h / "good.png")
        data = (h / "good.png").read_bytes()
        (h / "cut.png").write_bytes(data[:len(data) // 2])
        (h / "notes.png").write_text("a shopping list\n")
        # A JPEG cut at 30 % with its end marker added: its decoder only warns.
        harness.convert("-size", "400x300", "gradient:#204080-#e0c060", h / "photo.jpg")
        photo = (h / "photo.jpg").read_bytes()
        (h / "cut.jpg").write_bytes(photo[:len(photo) * 3 // 10] + b"\xff\xd9")
        (h / "locked.png").write_bytes(data)
        (h / "locked.png").chmod(0)
        (h / "folder.png").mkdir()
        os.chmod(h, 0o755)  # another user may look in
        cases = [
            ("missing.png", "cannot be read (No such file or directory)", None),
            ("locked.png", "cannot be read (Permission denied)", 65534),
            ("folder.png", "cannot be read (Is a directory)", None),
            ("cut.png", "damaged PNG picture (", None),
            ("cut.jpg", "damaged JPEG picture (", None),
            ("notes.png", "not a picture (not PNG, JPEG, WebP, TIFF, GIF or BMP)", None),
        ]
        for name, reason, user in cases:
            with self.subTest(name):
                r = run("scene", "--first", "good.png", "--second", name, cwd=h, user=user)
                self.assertEqual(r.returncode, 1)
                self.assertEqual(r.stdout, "")
                self.assertTrue(r.stderr.startswith(f"varbodine1-scene: {name}: {reason}"),
                                r.stderr)
                self.assertEqual(r.stderr.count("\n"), 1, r.stderr)
                self.assertFalse((h / "scene").exists(), "something was written")

    def test_existing_files_are_replaced_only_with_force(self):
        h = self.here
        harness.convert("-size", "300x300", "xc:none", "-fill", "blue", "-draw",
                        "circle 150,150 150,20", h / "one.png")
        harness.convert("-size", "300x300", "xc:none", "-fill", "red", "-draw",
                        "circle 150,150 150,20", h / "two.png")
        self.run_ok("scene", "--first", "one.png")
        before = {p.name: p.read_bytes() for p in (h / "scene").iterdir()}

        r = run("scene", "--first", "two.png", "--back", "two.png", cwd=h)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr, "varbodine1-scene: scene/tresbellenueblonde.bmp, "
                                   "scene/corvinels.txt: exist already (--force replaces them)\n")
        self.assertEqual({p.name: p.read_bytes() for p in (h / "scene").iterdir()}, before)

        self.run_ok("scene", "--first", "two.png", "--back", "two.png", "--force")
        first = harness.read_bmp(h / "scene" / harness.FIRST_FIGURE_PICTURE)
        self.assertEqual(first.pixel(368, 266), (255, 0, 0))
        self.assertEqual(sorted(p.name for p in (h / "scene").iterdir()),
                         sorted([harness.SECONDARY_MASK_FILE, harness.BACK_PICTURE,
                                 harness.FIRST_FIGURE_PICTURE]))

    def test_small_files_that_declare_gigabytes_stay_within_512_mb_and_5_s(self):
        h = self.here
        # 34 bytes of lossless WebP declaring 16383 x 16383 pixels of one colour.
        (h / "huge.webp").write_bytes(bytes.fromhex(
            "524946461a000000574542505650384c0e0000002ffebfff0f071011fd0f4444ff03"))
        # A progressive JPEG declaring 16384 x 16384: its decoder keeps every coefficient.
        harness.convert("-size", "64x64", "plasma:", "-interlace", "JPEG", h / "small.jpg")
        (h / "big.jpg").write_bytes(with_jpeg_size((h / "small.jpg").read_bytes(), 16384, 16384))

        r, peak = run_measured("scene", "--first", "huge.webp", cwd=h, cpu_seconds=5)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("736 x 533 from huge.webp (16383 x 16383, shrunk to 533 x 533)", r.stdout)
        self.assertLessEqual(peak, 512)

        r, peak = run_measured("scene", "--back", "big.jpg", cwd=h, cpu_seconds=5)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(r.stderr, "varbodine1-scene: big.jpg: too large to read (a progressive "
                                   "JPEG of 16384 x 16384 pixels is decoded whole, in 1536 MB; "
                                   "at most 384 MB)\n")
        self.assertLessEqual(peak, 512)

    def test_a_second_run_waits_for_the_first_and_then_finds_its_files(self):
        h = self.here
        harness.convert("-size", "300x300", "xc:none", "-fill", "blue", "-draw",
                        "circle 150,150 150,20", h / "one.png")
        (h / "scene").mkdir()
        lock_path = h / "scene" / ".varbodine1-scene.lock"
        # This test is the first run: it holds the folder's lock while the second starts.
        with open(lock_path, "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            second = subprocess.Popen([str(PROGRAM), "scene", "--first", "one.png"], cwd=h,
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            try:
                harness.wait_until(
                    lambda: second.poll() is not None or waits_for_a_lock(second.pid),
                    "the second run neither waited nor ended", timeout=60)
                self.assertIsNone(second.poll(), "the second run did not wait for the lock")
                # The first run's files, written while it holds the lock.
                for name in (harness.FIRST_FIGURE_PICTURE, harness.SECONDARY_MASK_FILE):
                    (h / "scene" / name).write_text("the first run's\n")
                lock_path.unlink()
            finally:
                fcntl.flock(lock, fcntl.LOCK_UN)
            out, err = second.communicate(timeout=120)
        self.assertEqual(second.returncode, 1, out)
        self.assertEqual(err, "varbodine1-scene: scene/tresbellenueblonde.bmp, "
                              "scene/corvinels.txt: exist already (--force replaces them)\n")
        self.assertEqual(sorted(p.name for p in (h / "scene").iterdir()),
                         sorted([harness.FIRST_FIGURE_PICTURE, harness.SECONDARY_MASK_FILE]))
        for name in (harness.FIRST_FIGURE_PICTURE, harness.SECONDARY_MASK_FILE):
            self.assertEqual((h / "scene" / name).read_text(), "the first run's\n")

    def test_every_file_is_synced_before_it_is_renamed_into_place_then_the_folder(self):
        h = self.here
        harness.convert("-size", "300x300", "xc:none", "-fill", "blue", "-draw",
                        "circle 150,150 150,20", h / "one.png")
        (h / "scene").mkdir()
        (h / "scene" / harness.BACK_PICTURE).write_text("old\n")
        # The main thread writes the files; the image library's threads are left out.
        subprocess.run(["strace", "-o", "trace", "-e",
                        "trace=openat,fsync,close,rename,renameat,renameat2",
                        str(PROGRAM), "scene", "--first", "one.png", "--back", "one.png",
                        "--force"], cwd=h, check=True, capture_output=True, timeout=120)
        calls = [line for line in (h / "trace").read_text().splitlines() if " = " in line]
        opened = {}  # descriptor: the file it was opened for, while it is open
        synced = set()
        renamed = []
        folder_synced_after = None
        for call in calls:
            if m := re.match(r'openat\(AT_FDCWD, "([^"]+)", .*\) = (\d+)$', call):
                opened[m[2]] = m[1]
            elif m := re.match(r"close\((\d+)\)", call):
                opened.pop(m[1], None)
            elif m := re.match(r"fsync\((\d+)\) += 0", call):
                synced.add(opened.get(m[1]))
                if opened.get(m[1]) == "scene" and renamed:
                    folder_synced_after = len(renamed)
            elif m := re.match(r'rename(?:at2?)?\(.*?"([^"]+)", .*?"([^"]+)".*\) = 0', call):
                self.assertIn(m[1], synced, f"{m[2]} renamed into place before it was synced")
                renamed.append(m[2])
        self.assertEqual(sorted(renamed), sorted(
            "scene/" + name for name in (harness.FIRST_FIGURE_PICTURE, harness.BACK_PICTURE,
                                         harness.SECONDARY_MASK_FILE)))
        self.assertEqual(folder_synced_after, 3, "the folder is synced once all are in place")

    def test_usage_help_and_version(self):
        for args, code, stream, start in [
            ([], 2, "stderr", "varbodine1-scene: no FOLDER given\n\nusage: varbodine1-scene"),
            (["scene", "--first"], 2, "stderr", "varbodine1-scene: --first needs a value\n"),
            (["scene", "--frist", "a.png"], 2, "stderr", "varbodine1-scene: unknown option"),
            (["--help"], 0, "stdout", "usage: varbodine1-scene FOLDER"),
        ]:
            with self.subTest(args=args):
                r = run(*args, cwd=self.here)
                self.assertEqual(r.returncode, code)
                self.assertTrue(getattr(r, stream).startswith(start), getattr(r, stream))
        r = run("--version", cwd=self.here)
        self.assertEqual(r.returncode, 0)
        self.assertRegex(r.stdout, r"^varbodine1-scene \d+\.\d+\.\d+\n$")
        self.assertEqual(os.listdir(self.here), [])


if __name__ == "__main__":
    unittest.main()
