"""Files that are not what they seem: a FIFO or a device where a picture or a mask belongs is
refused at once with the usual message, a mask file of gigabytes loads in flat memory, saving
through a symbolic link keeps the link and writes the file it leads to, and a picture too large
for memory is reported as such, the program going on."""

import errno
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

TWO_GB = 2 << 30


def pictures():
    """The four pictures of a scene, small."""
    return {name: harness.bmp_bytes(harness.coded_image(40, 30, tag))
            for tag, name in enumerate((harness.FIRST_FIGURE_PICTURE, harness.BACK_PICTURE,
                                        harness.SECOND_FIGURE_PICTURE,
                                        harness.BACKGROUND_PICTURE))}


def figure_cells():
    return harness.grid_values(lambda x, y: int((x // 40 + y // 30) % 3 == 0))


def large_rle8(side):
    """An RLE8 bitmap of side x side pixels, every row 255-pixel runs and an end of line: 8.5 MB
    for 32768 x 32768 (4 GB decoded). Index 0 (every run of the top row but one) is red."""
    runs = (side + 254) // 255
    codes = bytearray()
    for y in range(side):
        for k in range(runs):
            codes += bytes((min(255, side - k * 255), (k + y) & 0xFF))
        codes += b"\0\0"
    palette = bytes((0, 0, 255, 0)) + bytes(4 * 255)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(codes), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, side, side, 1, 8, 1, len(codes), 3780, 3780, 0, 0)
    return header + info + palette + bytes(codes)


def peak_memory(pid):
    """The process's peak resident memory (VmHWM) in bytes."""
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) * 1024
    raise AssertionError("no VmHWM")


class HostileFilesTest(unittest.TestCase):
    def test_a_fifo_or_a_device_is_refused_at_once(self):
        """Each would block the program or feed it without end; it is refused like a file that
        cannot be opened, and the program does not keep waiting on it."""
        cases = (
            (harness.BACK_PICTURE, "fifo", "vision (2 tours)"),
            (harness.BACKGROUND_PICTURE, "fifo", "Fond"),
            (harness.PRIMARY_MASK_FILE, "fifo", "acces fichier"),
            (harness.SECONDARY_MASK_FILE, "/dev/zero", "acces fichier"),
        )
        for name, kind, button in cases:
            with self.subTest(name=name, kind=kind):
                files = pictures()
                files.pop(name, None)
                files[harness.SECONDARY_MASK_FILE] = harness.mask_text([1, 0, 1])
                with harness.Program(files=files) as p:
                    path = p.folder / name
                    path.unlink(missing_ok=True)
                    if kind == "fifo":
                        os.mkfifo(path)
                    else:
                        os.symlink(kind, path)
                    if name == harness.SECONDARY_MASK_FILE:
                        (p.folder / harness.PRIMARY_MASK_FILE).write_bytes(b"1\r\n")
                    p.click_button(button)
                    box, = p.wait_for_message_boxes(1, timeout=10)
                    p.dismiss_message_box(box)
                    if kind == "fifo":
                        # No reader is left waiting on it.
                        with self.assertRaises(OSError) as raised:
                            os.open(path, os.O_WRONLY | os.O_NONBLOCK)
                        self.assertEqual(raised.exception.errno, errno.ENXIO)
                    self.assertEqual(p.close(), 0)

    def test_a_2_gb_sparse_mask_file_loads_in_flat_memory(self):
        """`truncate -s 2G corvinel.txt`: the grid's lines, then a 2 GB hole, which is never
        read: reading stops after the last cell's line."""
        text = harness.mask_text(figure_cells())
        files = pictures()
        files[harness.PRIMARY_MASK_FILE] = text
        files[harness.SECONDARY_MASK_FILE] = harness.mask_text([1])
        with harness.Program(files=files) as p:
            os.truncate(p.folder / harness.PRIMARY_MASK_FILE, TWO_GB)
            before = peak_memory(p.pid)
            p.press_button("acces fichier")
            self.assertEqual(p.message_boxes(), [])
            growth = peak_memory(p.pid) - before
            self.assertLess(growth, 64 << 20, f"the loading took {growth >> 20} MB")
            p.press_key("ctrl+s")
            self.assertTrue((p.folder / harness.PRIMARY_MASK_FILE).read_bytes() == text,
                            "the saved mask is not the one in the file")
            self.assertEqual(p.close(), 0)

    def test_a_small_rle_picture_costs_only_what_is_shown(self):
        """An RLE8 file of 8.5 MB declaring 32768 x 32768 pixels as "moi_nu.bmp": the film and
        Ctrl+R decode only the part they show, within 64 MB more memory and 2 GB of address
        space, where each frame took 4 GB."""
        files = pictures()
        files[harness.SECOND_FIGURE_PICTURE] = large_rle8(32768)
        files[harness.PRIMARY_MASK_FILE] = harness.mask_text(figure_cells())
        files[harness.SECONDARY_MASK_FILE] = harness.mask_text([1])
        with harness.Program(files=files, address_space=TWO_GB) as p:
            before = peak_memory(p.pid)
            p.load_and_film(timeout=300)
            p.press_key("ctrl+r")
            self.assertEqual(p.message_boxes(), [])
            # Picture row 1, stored last but one, has runs of indices 254 + k (mod 256): the one
            # from column 510 on has index 0, red; the others are black.
            shot = p.client_shot()
            self.assertEqual(shot.pixel(600, 1), (255, 0, 0))
            self.assertEqual(shot.pixel(256, 1), (0, 0, 0))
            growth = peak_memory(p.pid) - before
            self.assertLess(growth, 64 << 20, f"the film and Ctrl+R took {growth >> 20} MB")
            self.assertTrue((p.folder / harness.frame_name(100)).exists())
            self.assertEqual(p.close(), 0)

    def test_saving_through_links_keeps_them(self):
        """The mask (Ctrl+S), the cut-out (Ctrl+E) and a frame of the film, each a link: the
        link stays and the file it leads to is written; a dangling link's file is made."""
        text = harness.mask_text(figure_cells())
        files = pictures()
        files["masks/primary.txt"] = text
        files[harness.SECONDARY_MASK_FILE] = harness.mask_text([1])
        links = {
            harness.PRIMARY_MASK_FILE: "masks/primary.txt",
            harness.CUTOUT_FILE: "exports/cutout.bmp",  # dangling: made by the export
            harness.frame_name(0): "frames/first.bmp",
        }
        with harness.Program(files={}) as p:
            for folder in ("masks", "exports", "frames"):
                (p.folder / folder).mkdir()
            for name, content in files.items():
                (p.folder / name).write_bytes(content)
            (p.folder / "frames/first.bmp").write_bytes(b"an old frame")
            for name, target in links.items():
                os.symlink(target, p.folder / name)
            p.press_button("acces fichier")
            p.press_key("ctrl+s")
            p.press_key("ctrl+e")
            p.press_button("vision (2 tours)", timeout=120)
            self.assertEqual(p.message_boxes(), [])
            for name, target in links.items():
                self.assertEqual(os.readlink(p.folder / name), target, name)
            self.assertTrue((p.folder / "masks/primary.txt").read_bytes() == text)
            cutout = harness.read_bmp(p.folder / "exports/cutout.bmp")
            self.assertEqual(cutout.width, harness.GRID_WIDTH)
            frame = harness.read_bmp(p.folder / "frames/first.bmp")
            self.assertEqual((frame.width, frame.height), p.outer_rect()[2:])
            for folder in ("masks", "exports", "frames"):
                self.assertEqual(len(os.listdir(p.folder / folder)), 1, f"{folder}: one too many")
            self.assertEqual(p.close(), 0)

    def test_a_picture_too_large_for_memory_is_reported(self):
        """A valid 32768 x 32768 picture at one bit a pixel (128 MB, its rows a hole) takes 4 GB
        once decoded. Held to 2 GB of address space, the program draws it with Ctrl+R, which reads
        only the part it shows; the background zoom, which needs it whole, says it is too large
        for memory before decoding it, and the program goes on."""
        side = 32768
        row = side // 8
        offset = 14 + 40 + 8
        size = offset + row * side
        header = struct.pack("<2sIHHI", b"BM", size, 0, 0, offset)
        info = struct.pack("<IiiHHIIiiII", 40, side, side, 1, 1, 0, row * side, 3780, 3780, 2, 0)
        palette = bytes((0, 0, 255, 0, 255, 255, 255, 0))  # the hole's index 0 is red
        picture = header + info + palette
        with harness.Program(files={harness.SECOND_FIGURE_PICTURE: picture,
                                    harness.BACKGROUND_PICTURE: picture},
                             address_space=TWO_GB) as p:
            for name in (harness.SECOND_FIGURE_PICTURE, harness.BACKGROUND_PICTURE):
                os.truncate(p.folder / name, size)
            p.press_key("ctrl+r")
            self.assertEqual(p.message_boxes(), [])
            shot = p.client_shot()
            self.assertEqual(shot.pixel(1, 1), (255, 0, 0))
            self.assertEqual(shot.pixel(300, 200), (255, 0, 0))
            p.click_button("Fond")
            box, = p.wait_for_message_boxes(1, timeout=60)
            p.dismiss_message_box(box)
            self.assertTrue(p.running())
            self.assertEqual(p.close(), 0)

if __name__ == "__main__":
    unittest.main()
