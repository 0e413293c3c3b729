"""What a Debian user and a software centre get: the AppStream metainfo and the desktop entry
validate and agree with each other and with the programs; the package CPack makes of the build
holds exactly what an install holds, under /usr, and its Depends are the packages of the
libraries the programs link, as dpkg-shlibdeps finds them.

    python3 test_package.py MetadataTest    the source files only
    python3 test_package.py DebTest         runs cpack on the built tree in VB_BUILD_DIR
"""

import configparser
import functools
import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

SOURCE = pathlib.Path(os.environ["VB_SOURCE_DIR"])
BUILD = pathlib.Path(os.environ["VB_BUILD_DIR"])
sys.path.insert(0, str(SOURCE / "tests" / "e2e"))
from source_tree import project_version  # noqa: E402
from test_install import EXPECTED, PROGRAMS  # noqa: E402

METAINFO = SOURCE / "data" / "varbodine1.metainfo.xml"
DESKTOP = SOURCE / "data" / "varbodine1.desktop"
# The project owns no domain name, so the id is the desktop entry's own name, not a reverse
# domain name; that warning alone is lowered to a note. Offline: the screenshot has no public
# address yet.
APPSTREAM_OPTIONS = ["--no-color", "--no-net", "--override=cid-desktopapp-is-not-rdns=info"]


def desktop_keys(path):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(path)
    return entry["Desktop Entry"]


def run(*args):
    return subprocess.run([str(a) for a in args], capture_output=True, text=True)


class MetadataTest(unittest.TestCase):
    def test_metainfo_and_desktop_entry_validate(self):
        r = run("appstreamcli", "validate", *APPSTREAM_OPTIONS, "--pedantic", METAINFO)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        # Nothing but the lowered note on the id: no warning, not even a pedantic hint.
        issues = re.findall(r"(?m)^([EWIP]): \S+ (\S+)", r.stdout)
        self.assertEqual(issues, [("I", "cid-desktopapp-is-not-rdns")], r.stdout)
        r = run("desktop-file-validate", DESKTOP)
        self.assertEqual((r.returncode, r.stdout + r.stderr), (0, ""))

    def test_metainfo_agrees_with_the_desktop_entry_and_the_project(self):
        component = ET.parse(METAINFO).getroot()
        entry = desktop_keys(DESKTOP)
        self.assertEqual(component.get("type"), "desktop-application")
        self.assertEqual(component.findtext("id"), DESKTOP.stem)
        self.assertEqual(component.find("launchable").text, DESKTOP.name)
        self.assertEqual(component.findtext("name"), entry["Name"])
        self.assertEqual(component.findtext("icon"), entry["Icon"])
        self.assertEqual([c.text for c in component.iter("category")],
                         entry["Categories"].rstrip(";").split(";"))
        self.assertEqual([b.text for b in component.iter("binary")], list(PROGRAMS))
        # The newest release first, and it is the version the programs print.
        self.assertEqual(component.find("releases/release").get("version"), project_version())
        self.assertIsNotNone(component.find("content_rating"))
        # The screenshot is a picture of docs/, at the size it has there.
        image = component.find("screenshots/screenshot/image")
        self.assertTrue(image.text.startswith("https://"), image.text)
        png = (SOURCE / "docs" / image.text.rsplit("/", 1)[1]).read_bytes()
        self.assertEqual((int(image.get("width")), int(image.get("height"))),
                         struct.unpack(">II", png[16:24]))


class DebTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = pathlib.Path(tempfile.mkdtemp(prefix="vb-package-"))
        r = run("cpack", "-G", "DEB", "--config", BUILD / "CPackConfig.cmake", "-B", cls.folder)
        assert r.returncode == 0, r.stdout + r.stderr
        debs = list(cls.folder.glob("*.deb"))
        assert len(debs) == 1, (debs, r.stdout)
        cls.deb = debs[0]
        cls.tree = cls.folder / "tree"
        subprocess.run(["dpkg-deb", "-x", str(cls.deb), str(cls.tree)], check=True)
        cls.fields = {}
        for line in run("dpkg-deb", "-f", cls.deb).stdout.splitlines():
            if not line.strip():
                continue
            if not line.startswith(" "):
                key, value = line.split(":", 1)
                cls.fields[key] = value.strip()
            else:
                cls.fields[key] += "\n" + line

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_name_and_control_fields(self):
        arch = run("dpkg", "--print-architecture").stdout.strip()
        version = project_version()
        self.assertEqual(self.deb.name, f"varbodine1_{version}_{arch}.deb")
        f = self.fields
        self.assertEqual((f["Package"], f["Version"], f["Architecture"], f["Section"]),
                         ("varbodine1", version, arch, "graphics"))
        # "Ouvrir le dossier" runs xdg-open.
        self.assertEqual(f.get("Recommends"), "xdg-utils")
        self.assertRegex(f["Maintainer"], r"^[^<>]+ <[^<>@\s]+@[^<>@\s]+>$")
        summary, *rest = f["Description"].split("\n")
        self.assertEqual(summary, "turn still pictures into a short animated film")
        self.assertGreater(len(rest), 3)
        self.assertTrue(all(line.startswith(" ") for line in rest), rest)
        self.assertGreater(int(f["Installed-Size"]), 0)
        # dpkg -V checks an installed package against these.
        self.assertIn("md5sums", run("dpkg-deb", "-I", self.deb).stdout)

    def test_depends_are_the_packages_of_the_libraries_the_programs_link(self):
        depends = {}
        for item in self.fields["Depends"].split(","):
            name, _, version = item.strip().partition(" ")
            depends[name] = version
        owners = set()
        for name in PROGRAMS:
            program = self.tree / "usr/bin" / name
            needed = re.findall(r"\(NEEDED\)\s+Shared library: \[(.+)\]",
                                run("readelf", "-d", program).stdout)
            self.assertTrue(needed, name)
            found = dict(re.findall(r"^\s*(\S+) => (/\S+)", run("ldd", program).stdout, re.M))
            for soname in needed:
                with self.subTest(program=name, library=soname):
                    owners.add(self.owning_package(found[soname]))
        self.assertEqual(set(depends), owners)
        # Each with the lowest version that has the symbols the programs use.
        self.assertRegex(depends["libc6"], r"^\(>= [0-9.]+\)$")

    @staticmethod
    @functools.cache
    def owning_package(library):
        """The installed package that ships `library` (by its path or the path it leads to,
        with or without the /usr of a merged /usr)."""
        paths = {library, os.path.realpath(library)}
        paths |= {p.removeprefix("/usr") for p in paths} | {"/usr" + p for p in paths}
        for path in sorted(paths):
            r = run("dpkg-query", "-S", path)
            if r.returncode == 0:
                return r.stdout.split(":", 1)[0]
        raise AssertionError(f"no package ships {library}")

    def test_files_are_those_of_an_install_under_usr(self):
        files = {str(p.relative_to(self.tree)) for p in self.tree.rglob("*") if p.is_file()}
        self.assertEqual(files, {f"usr/{name}" for name in EXPECTED})
        for name in PROGRAMS:
            with self.subTest(program=name):
                program = self.tree / "usr/bin" / name
                self.assertTrue(os.access(program, os.X_OK))
                self.assertIn(", stripped", run("file", program).stdout)
                r = run(program, "--version")
                self.assertEqual((r.returncode, r.stdout, r.stderr),
                                 (0, f"{name} {project_version()}\n", ""))

    def test_installed_tree_validates(self):
        # The metainfo where software centres look for it, and the desktop entry it names there.
        r = run("appstreamcli", "validate-tree", *APPSTREAM_OPTIONS, self.tree)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertNotRegex(r.stdout, r"(?m)^\s*[EW]: ")
        r = run("desktop-file-validate", self.tree / "usr/share/applications/varbodine1.desktop")
        self.assertEqual((r.returncode, r.stdout + r.stderr), (0, ""))


if __name__ == "__main__":
    unittest.main()
