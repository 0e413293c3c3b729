"""Where the program's controls are, for the tests that click them."""

import pathlib

BUTTONS_FILE = pathlib.Path(__file__).resolve().parents[2] / "src" / "shell" / "main_buttons.txt"


def read_buttons(path=BUTTONS_FILE):
    """The main window's buttons as the program places them, from the file it is built from:
    {caption: (x, y, w, h)} in client coordinates at the stored scroll position, in the file's
    order (left to right)."""
    buttons = {}
    for line in path.read_text().splitlines():
        if line and not line.startswith("#"):
            caption, *numbers = (field.strip() for field in line.split(","))
            buttons[caption] = tuple(int(n) for n in numbers)
    return buttons


BUTTONS = read_buttons()


# The lines of the popup menu: the operations without a control, then the mask editor.
MENU_LINES = 20
EDITOR_MENU_LINE = 19

# The editor's title ends in "masques". Its view begins below its two rows of controls (and a notice line when a picture is
# missing): client y of its top.
EDITOR_VIEW_TOP = 60
EDITOR_NOTICE_HEIGHT = 20
# Controls of the editor's toolbar: (x, y, w, h) in its client area.
EDITOR_CONTROLS = {
    "Tout marquer": (4, 34, 94, 26),
    "Tout effacer": (102, 34, 90, 26),
    "Inverser": (196, 34, 70, 26),
    "Agrandir": (270, 34, 70, 26),
    "Réduire": (344, 34, 66, 26),
    "Annuler": (422, 34, 66, 26),
    "Rétablir": (492, 34, 66, 26),
    "Enregistrer": (570, 34, 88, 26),
}
