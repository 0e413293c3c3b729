"""The mask files through the window: "acces fichier" loads both files, Ctrl+S saves the primary
mask, and the saved "corvinel.txt" is compared byte for byte with what was loaded, written the
one way the program writes (shortest decimal, CR LF)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

WIDTH, HEIGHT = 736, 533
CELLS = WIDTH * HEIGHT


def figure_cells():
    """0 and 1 in blobs, with values only a file can bring, as far as the 32-bit limits."""
    cells = harness.grid_values(lambda x, y: int((x // 40 + y // 30) % 3 == 0))
    specials = {0: 2, 1: -7, 2: -2147483648, 3: 2147483647, 533: -1, 1000: 255, CELLS - 1: 10}
    for index, value in specials.items():
        cells[index] = value
    return cells


def written_loosely(cells, stop):
    """Mask text that the reader takes as `cells[:stop]` followed by zeros: each line in one of
    several forms it accepts, then an end-of-file byte and text that is never read."""
    forms = (
        lambda v: b"%d\r\n" % v,
        lambda v: b"  \t%d\r\n" % v,
        lambda v: b"\r\n\r\n%d\r\n" % v,
        lambda v: b"%d and some words\r\n" % v,
        lambda v: b"$%X\r\n" % (v & 0xFFFFFFFF),
        lambda v: b"0x%x\r" % (v & 0xFFFFFFFF),
        lambda v: b"+%d\r\n" % v if v >= 0 else b"%d\r\n" % v,
    )
    lines = (forms[i % len(forms)](v) for i, v in enumerate(cells[:stop]))
    return b"".join(lines) + b"\x1a" + b"not a number\r\n" * 10


class MaskFilesTest(unittest.TestCase):
    def test_saving_what_was_loaded_writes_it_back(self):
        cells = figure_cells()
        loaded = cells[:300000] + [0] * (CELLS - 300000)
        files = {harness.PRIMARY_MASK_FILE: written_loosely(cells, 300000),
                 harness.SECONDARY_MASK_FILE: harness.mask_text(cells[::-1])}
        with harness.Program(files=files) as p:
            p.press_button("acces fichier")
            self.assertEqual(p.message_boxes(), [])
            p.press_key("ctrl+s")
            self.assertEqual(p.message_boxes(), [])
            saved = (p.folder / harness.PRIMARY_MASK_FILE).read_bytes()
            self.assertTrue(saved == harness.mask_text(loaded),
                            "the saved file differs from the loaded")
            self.assertEqual(p.files(), [harness.PRIMARY_MASK_FILE, harness.SECONDARY_MASK_FILE])
            self.assertEqual(p.close(), 0)

    def test_a_failed_load_keeps_what_each_file_gave(self):
        """The primary mask is replaced before the second file is read, and a file with a bad
        number replaces nothing: what Ctrl+S then writes shows the primary mask."""
        cells = figure_cells()
        text = harness.mask_text(cells)
        bad = harness.mask_text(cells[:5000]) + b"abc\r\n" + harness.mask_text(cells[5001:])
        cases = (
            ("second file missing", {harness.PRIMARY_MASK_FILE: text}, text),
            ("bad number in the first file",
             {harness.PRIMARY_MASK_FILE: bad, harness.SECONDARY_MASK_FILE: text},
             b"0\r\n" * CELLS),
        )
        for name, files, expected in cases:
            with self.subTest(name), harness.Program(files=files) as p:
                p.press_button("acces fichier")
                box, = p.wait_for_message_boxes(1)
                p.dismiss_message_box(box)
                (p.folder / harness.PRIMARY_MASK_FILE).unlink()
                p.press_key("ctrl+s")
                self.assertEqual(p.message_boxes(), [])
                saved = (p.folder / harness.PRIMARY_MASK_FILE).read_bytes()
                self.assertTrue(saved == expected, "the saved file is not the mask expected")
                self.assertEqual(p.close(), 0)


if __name__ == "__main__":
    unittest.main()
