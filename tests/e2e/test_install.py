"""An install into a fresh prefix, file by file: the four programs (run from there), the desktop
entry, the icon in its four sizes, and the three man pages."""

import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

BUILD = pathlib.Path(os.environ["VB_BUILD_DIR"])
SOURCE = pathlib.Path(os.environ["VB_SOURCE_DIR"])
ICON_SIZES = (32, 64, 128, 256)
PROGRAMS = ("varbodine1", "varbodine1-demo", "varbodine1-scene", "varbodine1-film")
EXPECTED = {
    *(f"bin/{name}" for name in PROGRAMS),
    "share/applications/varbodine1.desktop",
    "share/man/man1/varbodine1.1",
    "share/man/man1/varbodine1-scene.1",
    "share/man/man1/varbodine1-film.1",
    *(f"share/icons/hicolor/{n}x{n}/apps/varbodine1.png" for n in ICON_SIZES),
}


def png_pixels(path):
    """harness.Image of a PNG, through ImageMagick."""
    width, height = harness.png_header(path)[:2]
    return harness.Image(width, height, harness.rgb_pixels(path))


def readme_shortcuts():
    """(shortcut, what it does) rows of the README's table under "Making a mask by hand"."""
    text = (SOURCE / "README.md").read_text()
    section = text.split("## Making a mask by hand", 1)[1].split("\n## ", 1)[0]
    rows = []
    for line in section.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if line.startswith("|") and len(cells) == 2 and cells[0] not in ("Shortcut", "---"):
            rows.append((cells[0], cells[1].replace('"', "")))
    return rows



class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = pathlib.Path(tempfile.mkdtemp(prefix="vb-install-"))
        r = subprocess.run(["cmake", "--install", str(BUILD), "--prefix", str(cls.prefix)],
                           capture_output=True, text=True)
        assert r.returncode == 0, r.stdout + r.stderr

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def test_installs_exactly_these_files(self):
        found = {str(p.relative_to(self.prefix)) for p in self.prefix.rglob("*") if p.is_file()}
        self.assertEqual(found, EXPECTED)
        for name in PROGRAMS:
            self.assertTrue(os.access(self.prefix / "bin" / name, os.X_OK), name)

    def test_desktop_entry_validates_and_starts_the_program(self):
        entry = self.prefix / "share/applications/varbodine1.desktop"
        r = subprocess.run(["desktop-file-validate", str(entry)], capture_output=True, text=True)
        self.assertEqual((r.returncode, r.stdout + r.stderr), (0, ""))
        keys = dict(line.split("=", 1) for line in entry.read_text().splitlines() if "=" in line)
        self.assertEqual(keys["Type"], "Application")
        # The desktop says it started the program, and passes the folder (or file) it is given.
        self.assertEqual(keys["Exec"], "varbodine1 --from-desktop %f")
        self.assertIn("inode/directory", keys["MimeType"].split(";"))
        self.assertEqual(keys["Icon"], "varbodine1")
        self.assertEqual(keys["StartupWMClass"], "varbodine1")
        self.assertIn("scene folder", keys["Comment"])

    def test_icons_are_the_programs_drawing_grown_pixel_by_pixel(self):
        icons = {n: self.prefix / f"share/icons/hicolor/{n}x{n}/apps/varbodine1.png"
                 for n in ICON_SIZES}
        for n, path in icons.items():
            with self.subTest(size=n):
                # Indexed in 4 bits: the 16 colours of the drawing.
                self.assertEqual(harness.png_header(path), (n, n, 4, 3))
        small = png_pixels(icons[32])
        self.assertLessEqual(len({small.pixel(x, y) for x in range(32) for y in range(32)}), 16)
        for n in ICON_SIZES[1:]:
            with self.subTest(size=n):
                big, scale = png_pixels(icons[n]), n // 32
                wrong = [(x, y) for y in range(n) for x in range(n)
                         if big.pixel(x, y) != small.pixel(x // scale, y // scale)]
                self.assertEqual(wrong[:5], [])

        # The same drawing the installed program gives its window.
        with tempfile.TemporaryDirectory() as scene:
            subprocess.run([str(self.prefix / "bin/varbodine1-demo"), scene], check=True)
            files = {p.name: p for p in pathlib.Path(scene).iterdir()}
            with harness.Program(program=str(self.prefix / "bin/varbodine1"), files=files) as p:
                icon = p.x.cardinals(p.window, "_NET_WM_ICON")
                self.assertEqual(icon[:2], [32, 32])
                window_icon = [((argb >> 16) & 255, (argb >> 8) & 255, argb & 255)
                               for argb in icon[2:]]
                self.assertEqual(window_icon,
                                 [small.pixel(x, y) for y in range(32) for x in range(32)])
                # The demo scene's masks load in the installed program.
                p.press_button("acces fichier")
                self.assertEqual(p.message_boxes(), [])
                self.assertEqual(p.close(), 0)

    def test_installed_program_answers_its_options(self):
        program = str(self.prefix / "bin/varbodine1")
        version = subprocess.run([program, "--version"], capture_output=True, text=True)
        self.assertEqual((version.returncode, version.stdout),
                         (0, f"varbodine1 {harness.project_version()}\n"))
        demo = subprocess.run([str(self.prefix / "bin/varbodine1-demo"), "--help"],
                              capture_output=True, text=True)
        self.assertEqual((demo.returncode, demo.stderr), (0, ""))
        self.assertTrue(demo.stdout.startswith("usage: varbodine1-demo FOLDER\n"))
        demo = subprocess.run([str(self.prefix / "bin/varbodine1-demo"), "--version"],
                              capture_output=True, text=True)
        self.assertEqual((demo.returncode, demo.stdout, demo.stderr),
                         (0, f"varbodine1-demo {harness.project_version()}\n", ""))
        demo = subprocess.run([str(self.prefix / "bin/varbodine1-demo")],
                              capture_output=True, text=True)
        self.assertEqual((demo.returncode, demo.stdout), (2, ""))
        self.assertTrue(demo.stderr.startswith("varbodine1-demo: no FOLDER given\n"))
        scene = subprocess.run([str(self.prefix / "bin/varbodine1-scene"), "--version"],
                               capture_output=True, text=True)
        self.assertEqual((scene.returncode, scene.stdout),
                         (0, f"varbodine1-scene {harness.project_version()}\n"))
        film = subprocess.run([str(self.prefix / "bin/varbodine1-film"), "--version"],
                              capture_output=True, text=True)
        self.assertEqual((film.returncode, film.stdout),
                         (0, f"varbodine1-film {harness.project_version()}\n"))

    def rendered_man_page(self, name, summary, headings, options):
        """The installed man page of `name` as groff renders it, once checked for what every
        page has: its sections, its name line, the version, the options and the exit codes."""
        page = self.prefix / f"share/man/man1/{name}.1"
        r = subprocess.run(["groff", "-man", "-Tascii", "-ww", "-rLL=200n", "-P-cbou",
                            str(page)], capture_output=True, text=True)
        self.assertEqual((r.returncode, r.stderr), (0, ""))
        text = r.stdout
        for heading in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES", *headings,
                        "EXIT STATUS"):
            self.assertRegex(text, rf"(?m)^{heading}$")
        self.assertIn(f"{name} - {summary}", text)
        self.assertIn(f"varbodine1 {harness.project_version()}", text)
        for option in ("-h, --help", "--version", *options):
            self.assertRegex(text, rf"(?m)^\s+{re.escape(option)}", option)
        for code in ("0", "1", "2"):
            self.assertRegex(text, rf"(?m)^\s+{code}\s+\S", code)
        return text

    def test_man_page_renders_with_its_sections_and_every_shortcut(self):
        text = self.rendered_man_page("varbodine1", "turn still pictures into a short film",
                                      ["SHORTCUTS"], ["-display name", "-iconic"])
        self.assertIn("folder it is started in", text)
        # The same table as the README's.
        rows = readme_shortcuts()
        self.assertGreater(len(rows), 10)
        lines = [" ".join(line.split()) for line in text.splitlines()]
        for shortcut, does in rows:
            with self.subTest(shortcut=shortcut):
                # A short key and its text share a line; a long one stands above its text.
                beside = f"{shortcut} {does}" in lines
                above = shortcut in lines and lines[lines.index(shortcut) + 1] == does
                self.assertTrue(beside or above, f"{shortcut}: {does}")

    def test_scene_man_page_renders_with_its_options_and_the_files_it_writes(self):
        text = self.rendered_man_page(
            "varbodine1-scene", "make a scene for varbodine1 from ordinary pictures", [],
            ["--first picture", "--second picture", "--back picture", "--background picture",
             "--mask-from alpha", "--mask-from key:RRGGBB[:TOLERANCE]", "--mask-from none",
             "--force"])
        files = text.split("\nFILES\n", 1)[1].split("\nEXIT STATUS\n", 1)[0]
        for name in (harness.FIRST_FIGURE_PICTURE, harness.BACK_PICTURE,
                     harness.SECOND_FIGURE_PICTURE, harness.BACKGROUND_PICTURE,
                     harness.PRIMARY_MASK_FILE, harness.SECONDARY_MASK_FILE):
            self.assertIn(name, files)

    def test_film_man_page_renders_with_its_options_and_the_files_it_reads(self):
        text = self.rendered_man_page(
            "varbodine1-film", "make the film of a varbodine1 scene as a video", ["EXAMPLES"],
            ["-o, --output output", "--size WxH", "--fps n", "--seconds s", "--trail",
             "--quality n"])
        self.assertIn("film-hd.mp4", text)
        files = text.split("\nFILES\n", 1)[1].split("\nEXIT STATUS\n", 1)[0]
        for name in (harness.FIRST_FIGURE_PICTURE, harness.BACK_PICTURE,
                     harness.SECOND_FIGURE_PICTURE, harness.BACKGROUND_PICTURE,
                     harness.PRIMARY_MASK_FILE, harness.SECONDARY_MASK_FILE):
            self.assertIn(name, files)
        # The installed program makes the demo scene's video, with no display.
        with tempfile.TemporaryDirectory() as scene:
            subprocess.run([str(self.prefix / "bin/varbodine1-demo"), scene], check=True)
            env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
            r = subprocess.run([str(self.prefix / "bin/varbodine1-film"), scene, "--seconds", "1"],
                               capture_output=True, text=True, env=env)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertEqual(harness.video_stream(pathlib.Path(scene) / "film-hd.mp4")
                             ["nb_read_frames"], "30")


if __name__ == "__main__":
    unittest.main()
