"""Drives the real program under X for the end-to-end tests (Python 3 standard library only).

The program is the executable named by the environment variable VB_PROGRAM (build/varbodine1),
run on the display named by DISPLAY (CTest runs each test script on an Xvfb of its own through
on_own_display.py), always in a fresh temporary folder that is removed afterwards (kept when VB_KEEP_FOLDERS is set).

    from harness import Program, read_bmp

    with Program(files={"corvinel.txt": text}) as p:   # starts it, waits until it is idle
        p.press_button("acces fichier")                # click, then wait for the command's end
        assert p.message_boxes() == []
        shot = p.client_shot()                         # Image of the client area
        code = p.close()                               # WM_DELETE_WINDOW; the exit code

Program(files=None, display=None, program=None, timeout=30, args=(), env=None,
        address_space=None)
    files: {name: bytes | str | pathlib.Path} put into the folder before the start (bytes and str
    are the content; a Path is copied). display: the X display (default DISPLAY). args: words
    after the program's name. env: variables set for the program over DISPLAY=display, an
    XDG_CONFIG_HOME of its own (so the recent folders it keeps are its own) and the test's own
    (None unsets one). address_space: a limit in bytes on the program's address space
    (RLIMIT_AS), to make it run out of memory.
  .folder                  pathlib.Path of the program's current folder
  .pid, .window            process id, X id of the main window
  .start()                 starts the program and waits for its window and its first idle moment
                           (called by `with`)
  .client_origin()         (x, y): root coordinates of the client area's top-left pixel
  .client_size()           (width, height) of the client area
  .outer_rect(window=None) (x, y, width, height) of the main window (or any other of the
                           program's) with its frame (_NET_FRAME_EXTENTS), the window itself on a
                           bare X server
  .move_pointer(x, y)      moves the mouse pointer to client point (x, y)
  .click(x, y, button=1, repeat=1)  clicks at client point (x, y) (XTEST, as a person would),
                           `repeat` times in quick succession
  .button_rect(caption)    (x, y, w, h) of a button at the stored scroll position
  .click_button(caption)   clicks the middle of that button
  .wheel(x, y, notches)    turns the mouse wheel over client point (x, y): up for notches < 0
  .press_button(caption, timeout=None)  click_button, then wait_idle
  .key(*keys, focus=True)  types xdotool key names ("Tab", "Return", "ctrl+n") into the window
                           (focus=False: to whatever holds the keyboard, e.g. an open menu)
  .choose_menu_item(command, x=400, y=150)  opens the popup menu at client (x, y), clicks the
                           line of `command` (its name in program_commands("main")), waits for it
  .press_key(*keys, timeout=None)       key, then wait_idle
  .film(timeout=300)       clicks "vision (2 tours)", waits for its last frame (or a message
                           box), then for idle
  .load_and_film(timeout=300)  "acces fichier", then "vision (2 tours)", each without a message
                           box; returns the window (outer_rect) as it was before the film
  .wait_idle(timeout=None, may_end=False)  waits until the program answers a _NET_WM_PING,
                           which it does only from its event loop: every command started before
                           has ended (a message box that is up counts as idle); may_end: its end
                           counts as done too
  .message_boxes()         X ids of the program's visible windows titled "varbodine1" other than
                           the main window: the error message boxes
  .wait_for_message_boxes(count, timeout=None)  waits until exactly `count` are up, returns them
  .dismiss_message_box(box, wait=True)          presses its OK button (Return), waits for idle
                                                (wait=False: not, when the program is to end)
  .screenshot()            Image of the whole screen (root window)
  .client_shot()           Image of the client area as the screen shows it
  .cover(x, y, w, h, color=0)  context manager: another client's window of that colour
                           (0xRRGGBB) lies over the client rectangle until the block ends; then
                           the program has answered the exposure
  .popups()                the program's visible untitled windows (an open popup menu)
  .windows_named(pattern)  its visible windows whose title matches the regular expression
  .wait_for_window(pattern)  waits for one of them to be up, then for idle; returns it
  .choose_folder(chooser, folder)  chooses a folder inside the current one in FLTK's own chooser
                           (VB_FLTK_FILE_CHOOSER set in env) by its keys, then waits for idle
  .current_folder()        pathlib.Path of the folder the program works in now
  .open_editor(by="shortcut")  opens the mask editor (Ctrl+Shift+M, or by="menu" its menu line)
                           and returns its Editor
  .files()                 sorted names of the files in the folder
  .wait_for_file(name, timeout=None)            waits until the file exists
  .close(timeout=None)     sends WM_DELETE_WINDOW, waits for the exit, returns the exit code
  .request_close(window=None)  sends WM_DELETE_WINDOW to the main window (or another) and returns
                           at once
  .wait_exit(timeout=None) waits for the exit, returns the exit code
  .running()               whether the process still runs
  .paused()                context manager: the process is stopped (SIGSTOP) until the block ends,
                           so that whatever the block sends waits in the queue for the running
                           command
  .paused_in_command(caption)  context manager: clicks the button and stops the process inside
                           the command it starts, before it can have done more than begin (the
                           X server serves only the harness meanwhile); then as paused()
  .window_rect(window)     (x, y, width, height) of any window in root coordinates

Editor(program, window)     the mask editor's window; its view at 100 % shows picture pixel
                            (x, y) at view point (x, y), so cell (x, y) is clicked there
  .origin()                root coordinates of its client area's top-left pixel
  .point_at(x, y)          moves the pointer over picture pixel (x, y)
  .click_pixel(x, y, button=1, shift=False, wait=True)  clicks picture pixel (x, y), waits for
                                               the command (wait=False: not)
  .drag_pixels(points, button=1, wait=True, shift=False, release=True)
                                               presses on the first, moves through the others one
                                               motion at a time, releases on the last, waiting
                                               for idle after each (wait=False: not, e.g. paused;
                                               shift: Shift held throughout; release=False: the
                                               button stays down for .release_button(button, shift))
  .click_control(label, wait=True)             clicks a control of its toolbar by label
                                               (EDITOR_CONTROLS), then waits for idle unless told not
  .move(x, y)              puts it at root point (x, y), waits for idle
  .key(*keys) / .press_key(*keys)              types into it (press_key also waits for idle)
  .view_shot(width, height)                    Image of the view's top-left width x height
  .close()                 WM_DELETE_WINDOW to it; waits for idle
  .shown()                 whether it is on the screen
  .prompts()               the questions it puts up (windows of its title other than itself)
  .answer(choice)          answers the one question up: "save", "drop" or "back"

Image(width, height, rgb_bytes)
  .pixel(x, y) -> (r, g, b)     .crop(x, y, w, h) -> Image     .count(rgb) -> int
  .rows()                       .colors() -> {(r, g, b)}
  .save_ppm(path) (to look at a failure)

FIRST_FIGURE_PICTURE ... CUTOUT_FILE   the scene's file names; frame_name(frame): a frame's file
read_bmp(path) -> Image        24- and 32-bit uncompressed Windows bitmaps, either row order
bmp_bytes(image) -> bytes      the Image as a 24-bit bottom-up Windows bitmap file
solid_image(width, height, rgb) -> Image
image_of(width, height, color) -> Image   pixel (x, y) is color(x, y), an (r, g, b) tuple
coded_color(x, y, tag=0), coded_image(width, height, tag=0)   pictures whose pixels tell their
                               position, as tests/support/coded_picture.h makes them
grid_values(cell)              cell(x, y) for every cell, in a mask file's order (x outer)
mask_text(values)              the mask file the program writes for values in file order
read_mask_values(path)         a mask file's values in file order; marked_cells(values) the
                               cells (x, y) holding 1
expected_cutout(marked, color) the "bouge.bmp" the export writes for those cells
painted(before, after)         the (r, g, b) pixels of `after` in no colour `before` shows
convert(*args)                 runs ImageMagick's convert
rgb_pixels(path), rgb_pixels_from_16_bits(path)   a picture's RGB bytes as ImageMagick reads it
                               (16-bit values rounded to the nearest 8-bit one)
png_header(path)               (width, height, bit depth, colour type) of a PNG
with_orientation(jpeg, n)      puts an EXIF orientation tag into a JPEG, as a phone does
video_stream(path) -> dict     ffprobe's view of a video's first stream, its frames counted
wait_until(condition, failure)  polls until condition() holds, else raises with `failure`
FolderEvents(folder)           context manager recording which files of the folder are opened and
                               written (inotify): .count(kind, name), .wait_for(kind, name),
                               kind "opened" or "written"
own_display(window_manager=False)  context manager: an Xvfb of its own (and openbox when asked),
                               yields its display name ":N"; both are stopped by process id
project_version()              the version the top CMakeLists.txt gives the project ("1.0.0")
X(display=None)                the small Xlib binding underneath (ctypes on libX11)

Failures raise HarnessError (an AssertionError) with a message that says what was awaited.

Each concern lives in a module of its own, all gathered here: waiting.py (deadlines,
HarnessError), xlib.py (the Xlib binding), pictures.py (Image, bitmaps, other programs'
pictures), scene.py (the scene's file names, frames, masks), layout.py (where the controls are),
program.py (Program, Editor), displays.py (own_display), folder_events.py (FolderEvents),
source_tree.py (project_version).
"""

from displays import own_display  # noqa: F401
from folder_events import FolderEvents  # noqa: F401
from layout import (BUTTONS, EDITOR_CONTROLS, EDITOR_NOTICE_HEIGHT, EDITOR_VIEW_TOP,  # noqa: F401
                    menu_lines, program_commands)
from pictures import (Image, bmp_bytes, coded_color, coded_image, convert, image_of,  # noqa: F401
                      painted, png_header, read_bmp, rgb_pixels, rgb_pixels_from_16_bits,
                      solid_image, video_stream, with_orientation)
from program import TITLE, Editor, Program, _xdotool  # noqa: F401
from scene import (BACK_PICTURE, BACKGROUND_PICTURE, CUTOUT_FILE, FIRST_FIGURE_PICTURE,  # noqa: F401
                   FRAME_COUNT, GRID_HEIGHT, GRID_WIDTH, PRIMARY_MASK_FILE,
                   SECOND_FIGURE_PICTURE, SECONDARY_MASK_FILE, expected_cutout, frame_name,
                   grid_values, marked_cells, mask_text, read_mask_values)
from source_tree import project_version  # noqa: F401
from waiting import DEFAULT_TIMEOUT, HarnessError, wait_until  # noqa: F401
from xlib import X  # noqa: F401
