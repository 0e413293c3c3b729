"""Where the program's controls are, for the tests that click them."""

import os
import pathlib
import subprocess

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


def program_commands(window):
    """The program's own table of `window`'s commands ("main" or "editor"), as the test-only
    tests/shell/print_commands prints it: a list of (name, menu line or button, keys)."""
    if window not in _COMMANDS:
        printer = pathlib.Path(os.environ["VB_BUILD_DIR"]) / "tests" / "shell" / "print_commands"
        lines = subprocess.run([str(printer)], capture_output=True, text=True,
                               check=True).stdout.splitlines()
        for found in ("main", "editor"):
            _COMMANDS[found] = [tuple(line.split("\t")[1:4]) for line in lines
                                if line.startswith(found + "\t")]
    return _COMMANDS[window]


_COMMANDS = {}


def menu_lines():
    """The names of the popup menu's commands, line by line."""
    return [name for name, menu, _ in program_commands("main") if menu]

# The editor's title starts "varbodine1 – masques" (the folder in use follows). Its view begins
# below its two rows of controls (and a notice line when a picture is missing): client y of its
# top.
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
    "Auto": (708, 4, 52, 26),
    "Taille": (806, 4, 62, 26),
    "Tolérance": (938, 4, 62, 26),
}
