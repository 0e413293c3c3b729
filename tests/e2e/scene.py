"""The scene's files as the program names them, the film's frames, and the masks' text."""

import pathlib

from pictures import Image
from waiting import HarnessError

# The scene's files, as the program names them in the folder it works in (src/scene/scene_files.h).
FIRST_FIGURE_PICTURE = "tresbellenueblonde.bmp"
BACK_PICTURE = "dos.bmp"
SECOND_FIGURE_PICTURE = "moi_nu.bmp"
BACKGROUND_PICTURE = "ecranpartielplein.bmp"
PRIMARY_MASK_FILE = "corvinel.txt"
SECONDARY_MASK_FILE = "corvinels.txt"
CUTOUT_FILE = "bouge.bmp"

# The film's frames are numbered 0 to 100.
FRAME_COUNT = 101


def frame_name(frame):
    """The file the film captures `frame` into (src/film/frame_files.h): frames 26..49 and
    76..100 are captured after their first layer as "imagesfilm<n>.bmp", the others after both
    layers as "film<n>.bmp"."""
    prefix = "imagesfilm" if 25 < frame < 50 or frame > 75 else "film"
    return f"{prefix}{frame}.bmp"


# ---------------------------------------------------------------- masks

GRID_WIDTH, GRID_HEIGHT = 736, 533  # cells (1, 1) .. (736, 533)


def grid_values(cell):
    """cell(x, y) for every cell of a grid, in file order (x outer, y inner)."""
    return [cell(x, y) for x in range(1, GRID_WIDTH + 1) for y in range(1, GRID_HEIGHT + 1)]


def mask_text(values):
    """The mask file the program writes for `values` in file order: each in decimal on a line of
    its own, ended by CR LF."""
    return b"".join(b"%d\r\n" % v for v in values)


def read_mask_values(path):
    """The values of a mask file as the program writes it, in file order (x outer, y inner)."""
    lines = pathlib.Path(path).read_bytes().split(b"\r\n")
    if lines[-1] != b"":
        raise HarnessError(f"{path}: the last line does not end in CR LF")
    return [int(v) for v in lines[:-1]]


def marked_cells(values):
    """The cells (x, y) holding 1, from values in file order."""
    return {(i // GRID_HEIGHT + 1, i % GRID_HEIGHT + 1) for i, v in enumerate(values) if v == 1}


def expected_cutout(marked, color):
    """The "bouge.bmp" the export writes for the marked cells of a picture whose pixel (x, y) is
    color(x, y): that pixel where a marked cell has neither an open right neighbour nor an open
    lower one (inside the grid and 0), black elsewhere."""
    out = bytearray(GRID_WIDTH * GRID_HEIGHT * 3)
    for (x, y) in marked:
        right_open = x < GRID_WIDTH and (x + 1, y) not in marked
        lower_open = y < GRID_HEIGHT and (x, y + 1) not in marked
        if right_open or lower_open or x >= GRID_WIDTH or y >= GRID_HEIGHT:
            continue
        i = (y * GRID_WIDTH + x) * 3
        out[i:i + 3] = bytes(color(x, y))
    return Image(GRID_WIDTH, GRID_HEIGHT, bytes(out))
