"""Pictures the end-to-end tests make themselves, as other programs write them: with ImageMagick's
convert (scripts/setup.sh installs it), and an EXIF orientation tag put into a JPEG by hand."""

import struct
import subprocess


def convert(*args):
    """Runs ImageMagick's convert with these arguments."""
    subprocess.run(["convert", *map(str, args)], check=True, capture_output=True)


def rgb_pixels(path):
    """The picture's pixels as RGB bytes, rows from the top, as ImageMagick reads them."""
    return subprocess.run(["convert", str(path), "-depth", "8", "rgb:-"], check=True,
                          capture_output=True).stdout


def rgb_pixels_from_16_bits(path):
    """The picture's 16-bit RGB values brought down to 8 bits rounded to the nearest (v / 257):
    what an 8-bit copy should hold, where ImageMagick's own 8-bit output drops the fraction."""
    raw = subprocess.run(["convert", str(path), "-depth", "16", "-endian", "MSB", "rgb:-"],
                         check=True, capture_output=True).stdout
    values = struct.unpack(">%dH" % (len(raw) // 2), raw)
    return bytes(round(v / 257) for v in values)


def png_header(path):
    """(bit depth, colour type) of a PNG file."""
    with open(path, "rb") as f:
        data = f.read(26)
    return data[24], data[25]


def with_orientation(jpeg_path, orientation):
    """Puts an EXIF block holding only the orientation tag right after the JPEG's start marker,
    as a phone does for a photo taken with the phone turned."""
    with open(jpeg_path, "rb") as f:
        data = f.read()
    assert data[:2] == b"\xff\xd8", "not a JPEG"
    tiff = (b"II*\x00" + struct.pack("<I", 8)        # little-endian TIFF header, IFD at 8
            + struct.pack("<H", 1)                     # one entry
            + struct.pack("<HHIHH", 0x0112, 3, 1, orientation, 0)  # Orientation, SHORT, 1 value
            + struct.pack("<I", 0))                    # no next IFD
    app1 = b"Exif\x00\x00" + tiff
    segment = b"\xff\xe1" + struct.pack(">H", len(app1) + 2) + app1
    with open(jpeg_path, "wb") as f:
        f.write(data[:2] + segment + data[2:])
