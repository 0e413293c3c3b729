"""Pictures: the Image the screen and bitmap files are read into, bitmap files, pictures made
to order, and what other programs (ImageMagick, ffprobe) make of a picture or a video."""

import json
import pathlib
import struct
import subprocess

from waiting import HarnessError

class Image:
    """Width x height pixels as RGB bytes, rows from the top."""

    def __init__(self, width, height, rgb):
        if len(rgb) != width * height * 3:
            raise HarnessError("image data does not match its size")
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise HarnessError(f"pixel ({x}, {y}) outside {self.width}x{self.height}")
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, width, height):
        out = bytearray()
        for row in range(y, y + height):
            out += self.rgb[(row * self.width + x) * 3:(row * self.width + x + width) * 3]
        return Image(width, height, bytes(out))

    def count(self, rgb):
        """How many pixels have exactly the colour (r, g, b)."""
        target = bytes(rgb)
        return sum(1 for i in range(0, len(self.rgb), 3) if self.rgb[i:i + 3] == target)

    def rows(self):
        return [self.rgb[y * self.width * 3:(y + 1) * self.width * 3] for y in range(self.height)]

    def colors(self):
        """The set of (r, g, b) colours the image shows."""
        return {tuple(self.rgb[i:i + 3]) for i in range(0, len(self.rgb), 3)}

    def save_ppm(self, path):
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height) + self.rgb)

    def __eq__(self, other):
        return (isinstance(other, Image) and (self.width, self.height, self.rgb)
                == (other.width, other.height, other.rgb))


def read_bmp(path):
    """A 24- or 32-bit uncompressed Windows bitmap file as an Image."""
    data = pathlib.Path(path).read_bytes()
    if data[:2] != b"BM" or len(data) < 54:
        raise HarnessError(f"{path}: not a bitmap file")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, planes, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits not in (24, 32) or compression not in (0, 3):
        raise HarnessError(f"{path}: {bits} bits, compression {compression}: not read here")
    bottom_up = height > 0
    height = abs(height)
    step = bits // 8
    stride = (width * step + 3) // 4 * 4
    if offset + stride * height > len(data):
        raise HarnessError(f"{path}: pixel data cut short")
    out = bytearray(width * height * 3)
    for row in range(height):
        src_row = height - 1 - row if bottom_up else row
        line = data[offset + src_row * stride: offset + src_row * stride + width * step]
        out[row * width * 3: (row + 1) * width * 3: 3] = line[2::step]
        out[row * width * 3 + 1: (row + 1) * width * 3: 3] = line[1::step]
        out[row * width * 3 + 2: (row + 1) * width * 3: 3] = line[0::step]
    return Image(width, height, bytes(out))


def bmp_bytes(image):
    """The Image as a 24-bit uncompressed bottom-up Windows bitmap file."""
    stride = (image.width * 3 + 3) // 4 * 4
    pixels = bytearray()
    for row in reversed(image.rows()):
        line = bytearray(row)
        line[0::3], line[2::3] = row[2::3], row[0::3]  # RGB to BGR
        pixels += line + bytes(stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)  # magic, size, offset
    info = struct.pack("<IiiHHIIiiII", 40, image.width, image.height, 1, 24,  # planes, bits
                       0, len(pixels), 3780, 3780, 0, 0)
    return header + info + bytes(pixels)


def solid_image(width, height, rgb):
    return Image(width, height, bytes(rgb) * (width * height))


def image_of(width, height, color):
    """An Image whose pixel (x, y) is color(x, y), an (r, g, b) tuple."""
    out = bytearray()
    for y in range(height):
        for x in range(width):
            out += bytes(color(x, y))
    return Image(width, height, bytes(out))


def coded_color(x, y, tag=0):
    """Pixel (x, y) of a coded picture: red the low 8 bits of x, green those of y, blue the tag
    (0 to 3) in its top two bits and bits 8 to 10 of x and of y below."""
    return (x & 0xFF, y & 0xFF, (tag & 3) << 6 | (x >> 8 & 7) << 3 | (y >> 8 & 7))


def coded_image(width, height, tag=0):
    """A picture whose every pixel tells its own position and the tag (tests/support/
    coded_picture.h makes the same pictures in C++)."""
    return image_of(width, height, lambda x, y: coded_color(x, y, tag))


def painted(before, after):
    """The pixels of `after`, as (r, g, b), whose colour `before` shows nowhere: what a film
    brought onto the window."""
    seen = before.colors()
    pixels = (tuple(after.rgb[i:i + 3]) for i in range(0, len(after.rgb), 3))
    return [c for c in pixels if c not in seen]


# ---------------------------------------------------------------- pictures other programs write

def convert(*args):
    """Runs ImageMagick's convert with these arguments (scripts/setup.sh installs it)."""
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
    """(width, height, bit depth, colour type) from the PNG's IHDR chunk."""
    data = pathlib.Path(path).read_bytes()[:26]
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise HarnessError(f"{path}: not a PNG file")
    return struct.unpack(">IIBB", data[16:26])


def with_orientation(jpeg_path, orientation):
    """Puts an EXIF block holding only the orientation tag right after the JPEG's start marker,
    as a phone does for a photo taken with the phone turned."""
    data = pathlib.Path(jpeg_path).read_bytes()
    if data[:2] != b"\xff\xd8":
        raise HarnessError(f"{jpeg_path}: not a JPEG file")
    tiff = (b"II*\x00" + struct.pack("<I", 8)        # little-endian TIFF header, IFD at 8
            + struct.pack("<H", 1)                     # one entry
            + struct.pack("<HHIHH", 0x0112, 3, 1, orientation, 0)  # Orientation, SHORT, 1 value
            + struct.pack("<I", 0))                    # no next IFD
    app1 = b"Exif\x00\x00" + tiff
    segment = b"\xff\xe1" + struct.pack(">H", len(app1) + 2) + app1
    pathlib.Path(jpeg_path).write_bytes(data[:2] + segment + data[2:])


def video_stream(path):
    """ffprobe's view of the video's first stream, its frames counted: a dict with codec_name,
    width, height, pix_fmt, nb_read_frames (a string) and r_frame_rate."""
    out = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                          "-show_entries", "stream=codec_name,width,height,pix_fmt,"
                          "nb_read_frames,r_frame_rate", "-of", "json", str(path)],
                         capture_output=True, text=True, check=True).stdout
    return json.loads(out)["streams"][0]
