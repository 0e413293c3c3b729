"""Where the program's controls are, for the tests that click them."""

# The three buttons at the stored scroll position, in client coordinates: (x, y, w, h).
BUTTONS = {
    "Fond": (8, 428, 97, 25),
    "acces fichier": (112, 428, 97, 25),
    "vision (2 tours)": (216, 428, 97, 25),
}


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
