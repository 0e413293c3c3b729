"""Drives the real program under X for the end-to-end tests (Python 3 standard library only).

The program is the executable named by the environment variable VB_PROGRAM (build/varbodine1),
run on the display named by DISPLAY (the test command starts an Xvfb for the whole run), always
in a fresh temporary folder that is removed afterwards (kept when VB_KEEP_FOLDERS is set).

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
    after the program's name. env: variables set for the program over DISPLAY=display and the
    test's own (None unsets one). address_space: a limit in bytes on the program's address space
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
  .load_and_film(timeout=300)  "acces fichier", then "vision (2 tours)", each without a message
                           box; returns the window (outer_rect) as it was before the film
  .wait_idle(timeout=None) waits until the program answers a _NET_WM_PING, which it does only from
                           its event loop: every command started before has ended (a message box
                           that is up counts as idle)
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
own_display(window_manager=False)  context manager: an Xvfb of its own (and openbox when asked),
                               yields its display name ":N"; both are stopped by process id
project_version()              the version the top CMakeLists.txt gives the project ("1.0.0")
X(display=None)                the small Xlib binding underneath (ctypes on libX11)

Failures raise HarnessError (an AssertionError) with a message that says what was awaited.
"""

import contextlib
import ctypes
import ctypes.util
import json
import os
import pathlib
import re
import resource
import shutil
import signal
import struct
import subprocess
import tempfile
import time

DEFAULT_TIMEOUT = 30.0
TITLE = "varbodine1"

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

# The three buttons at the stored scroll position, in client coordinates: (x, y, w, h).
BUTTONS = {
    "Fond": (8, 428, 97, 25),
    "acces fichier": (112, 428, 97, 25),
    "vision (2 tours)": (216, 428, 97, 25),
}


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
    "Auto": (708, 4, 52, 26),
    "Taille": (806, 4, 62, 26),
    "Tolérance": (938, 4, 62, 26),
}


class HarnessError(AssertionError):
    pass


def _deadline(timeout):
    return time.monotonic() + (DEFAULT_TIMEOUT if timeout is None else timeout)


def wait_until(condition, failure, timeout=None):
    """Polls `condition` until it holds; raises HarnessError(`failure`) after the timeout."""
    end = _deadline(timeout)
    while not condition():
        if time.monotonic() > end:
            raise HarnessError(failure)
        time.sleep(0.05)


# ---------------------------------------------------------------- Xlib through ctypes

_c = ctypes
_ulong = _c.c_ulong


class _ClientMessage(_c.Structure):
    _fields_ = [("type", _c.c_int), ("serial", _ulong), ("send_event", _c.c_int),
                ("display", _c.c_void_p), ("window", _ulong), ("message_type", _ulong),
                ("format", _c.c_int), ("data", _c.c_long * 5)]


class _XEvent(_c.Union):
    _fields_ = [("type", _c.c_int), ("xclient", _ClientMessage), ("pad", _c.c_long * 24)]


class _XImage(_c.Structure):
    _fields_ = [("width", _c.c_int), ("height", _c.c_int), ("xoffset", _c.c_int),
                ("format", _c.c_int), ("data", _c.c_void_p), ("byte_order", _c.c_int),
                ("bitmap_unit", _c.c_int), ("bitmap_bit_order", _c.c_int),
                ("bitmap_pad", _c.c_int), ("depth", _c.c_int), ("bytes_per_line", _c.c_int),
                ("bits_per_pixel", _c.c_int), ("red_mask", _ulong), ("green_mask", _ulong),
                ("blue_mask", _ulong)]


class _XWindowAttributes(_c.Structure):
    _fields_ = [("x", _c.c_int), ("y", _c.c_int), ("width", _c.c_int), ("height", _c.c_int),
                ("border_width", _c.c_int), ("depth", _c.c_int), ("visual", _c.c_void_p),
                ("root", _ulong), ("class_", _c.c_int), ("bit_gravity", _c.c_int),
                ("win_gravity", _c.c_int), ("backing_store", _c.c_int),
                ("backing_planes", _ulong), ("backing_pixel", _ulong),
                ("save_under", _c.c_int), ("colormap", _ulong), ("map_installed", _c.c_int),
                ("map_state", _c.c_int), ("all_event_masks", _c.c_long),
                ("your_event_mask", _c.c_long), ("do_not_propagate_mask", _c.c_long),
                ("override_redirect", _c.c_int), ("screen", _c.c_void_p)]


class _XSetWindowAttributes(_c.Structure):
    _fields_ = [("background_pixmap", _ulong), ("background_pixel", _ulong),
                ("border_pixmap", _ulong), ("border_pixel", _ulong), ("bit_gravity", _c.c_int),
                ("win_gravity", _c.c_int), ("backing_store", _c.c_int),
                ("backing_planes", _ulong), ("backing_pixel", _ulong), ("save_under", _c.c_int),
                ("event_mask", _c.c_long), ("do_not_propagate_mask", _c.c_long),
                ("override_redirect", _c.c_int), ("colormap", _ulong), ("cursor", _ulong)]


_CW_BACK_PIXEL = 1 << 1
_CW_OVERRIDE_REDIRECT = 1 << 9
_CLIENT_MESSAGE = 33
_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
_Z_PIXMAP = 2
_ALL_PLANES = 0xFFFFFFFF
_XA_CARDINAL = 6
_XA_WINDOW = 33


def _libx11():
    lib = _c.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    lib.XOpenDisplay.restype = _c.c_void_p
    lib.XOpenDisplay.argtypes = [_c.c_char_p]
    lib.XCloseDisplay.argtypes = [_c.c_void_p]
    lib.XDefaultRootWindow.restype = _ulong
    lib.XDefaultRootWindow.argtypes = [_c.c_void_p]
    lib.XInternAtom.restype = _ulong
    lib.XInternAtom.argtypes = [_c.c_void_p, _c.c_char_p, _c.c_int]
    lib.XSendEvent.argtypes = [_c.c_void_p, _ulong, _c.c_int, _c.c_long, _c.POINTER(_XEvent)]
    lib.XFlush.argtypes = [_c.c_void_p]
    lib.XSync.argtypes = [_c.c_void_p, _c.c_int]
    lib.XPending.argtypes = [_c.c_void_p]
    lib.XNextEvent.argtypes = [_c.c_void_p, _c.POINTER(_XEvent)]
    lib.XSelectInput.argtypes = [_c.c_void_p, _ulong, _c.c_long]
    lib.XTranslateCoordinates.argtypes = [_c.c_void_p, _ulong, _ulong, _c.c_int, _c.c_int,
                                          _c.POINTER(_c.c_int), _c.POINTER(_c.c_int),
                                          _c.POINTER(_ulong)]
    lib.XGetWindowAttributes.argtypes = [_c.c_void_p, _ulong, _c.POINTER(_XWindowAttributes)]
    lib.XGetWindowProperty.argtypes = [_c.c_void_p, _ulong, _ulong, _c.c_long, _c.c_long,
                                       _c.c_int, _ulong, _c.POINTER(_ulong),
                                       _c.POINTER(_c.c_int), _c.POINTER(_ulong),
                                       _c.POINTER(_ulong), _c.POINTER(_c.c_void_p)]
    lib.XGetImage.restype = _c.POINTER(_XImage)
    lib.XGetImage.argtypes = [_c.c_void_p, _ulong, _c.c_int, _c.c_int, _c.c_uint, _c.c_uint,
                              _ulong, _c.c_int]
    lib.XDestroyImage.argtypes = [_c.POINTER(_XImage)]
    lib.XFree.argtypes = [_c.c_void_p]
    lib.XCreateWindow.restype = _ulong
    lib.XCreateWindow.argtypes = [_c.c_void_p, _ulong, _c.c_int, _c.c_int, _c.c_uint, _c.c_uint,
                                  _c.c_uint, _c.c_int, _c.c_uint, _c.c_void_p, _ulong,
                                  _c.POINTER(_XSetWindowAttributes)]
    lib.XQueryPointer.argtypes = [_c.c_void_p, _ulong, _c.POINTER(_ulong), _c.POINTER(_ulong),
                                  _c.POINTER(_c.c_int), _c.POINTER(_c.c_int),
                                  _c.POINTER(_c.c_int), _c.POINTER(_c.c_int),
                                  _c.POINTER(_c.c_uint)]
    lib.XMapRaised.argtypes = [_c.c_void_p, _ulong]
    lib.XDestroyWindow.argtypes = [_c.c_void_p, _ulong]
    lib.XSetErrorHandler.restype = _c.c_void_p
    return lib


_ERROR_HANDLER_TYPE = _c.CFUNCTYPE(_c.c_int, _c.c_void_p, _c.c_void_p)
# A window that goes away between two questions is no reason to end the test process.
_ignore_x_errors = _ERROR_HANDLER_TYPE(lambda display, event: 0)


class X:
    """One connection to the X server: window geometry, properties, messages, the screen."""

    def __init__(self, display=None):
        self.lib = _libx11()
        self.lib.XSetErrorHandler(_ignore_x_errors)
        name = display or os.environ.get("DISPLAY")
        if not name:
            raise HarnessError("no X display: DISPLAY is not set")
        self.dpy = self.lib.XOpenDisplay(name.encode())
        if not self.dpy:
            raise HarnessError(f"cannot open X display {name}")
        self.root = self.lib.XDefaultRootWindow(self.dpy)

    def close(self):
        if self.dpy:
            self.lib.XCloseDisplay(self.dpy)
            self.dpy = None

    def atom(self, name):
        return self.lib.XInternAtom(self.dpy, name.encode(), 0)

    def attributes(self, window):
        a = _XWindowAttributes()
        if not self.lib.XGetWindowAttributes(self.dpy, window, _c.byref(a)):
            raise HarnessError(f"window 0x{window:x} is gone")
        return a

    def origin(self, window):
        """Root coordinates of the window's top-left pixel (inside any frame)."""
        x, y, child = _c.c_int(), _c.c_int(), _ulong()
        if not self.lib.XTranslateCoordinates(self.dpy, window, self.root, 0, 0, _c.byref(x),
                                              _c.byref(y), _c.byref(child)):
            raise HarnessError(f"window 0x{window:x} is gone")
        return x.value, y.value

    def cardinals(self, window, name, kind=_XA_CARDINAL):
        """The 32-bit property `name` of the window (CARDINAL[] unless told), or None."""
        type_, fmt, count, after = _ulong(), _c.c_int(), _ulong(), _ulong()
        data = _c.c_void_p()
        status = self.lib.XGetWindowProperty(self.dpy, window, self.atom(name), 0, 1 << 16, 0,
                                             kind, _c.byref(type_), _c.byref(fmt),
                                             _c.byref(count), _c.byref(after), _c.byref(data))
        if status != 0 or not data.value:
            return None
        try:
            if type_.value != kind or fmt.value != 32:
                return None
            # Format-32 properties come back as C longs.
            values = (_c.c_long * count.value).from_address(data.value)
            return [v & 0xFFFFFFFF for v in values]
        finally:
            self.lib.XFree(data)

    def send_client_message(self, window, message_type, data, mask=0, destination=None):
        e = _XEvent()
        e.xclient.type = _CLIENT_MESSAGE
        e.xclient.window = window
        e.xclient.message_type = self.atom(message_type)
        e.xclient.format = 32
        for i, v in enumerate(data):
            e.xclient.data[i] = v
        self.lib.XSendEvent(self.dpy, destination or window, 0, mask, _c.byref(e))
        self.lib.XFlush(self.dpy)

    def ping(self, window, timeout):
        """Sends _NET_WM_PING to the window; True when it answers within `timeout` seconds."""
        self.lib.XSelectInput(self.dpy, self.root, _SUBSTRUCTURE_NOTIFY_MASK)
        ping = self.atom("_NET_WM_PING")
        token = int(time.monotonic() * 1000) & 0x7FFFFFFF
        self.send_client_message(window, "WM_PROTOCOLS", [ping, token, window, 0, 0])
        end = time.monotonic() + timeout
        event = _XEvent()
        while time.monotonic() < end:
            while self.lib.XPending(self.dpy):
                self.lib.XNextEvent(self.dpy, _c.byref(event))
                c = event.xclient
                if (event.type == _CLIENT_MESSAGE and c.window == self.root
                        and c.data[0] == ping and c.data[1] == token):
                    return True
            time.sleep(0.005)
        return False

    def get_image(self, x, y, width, height):
        """The root window's pixels of the rectangle (inside the screen) as an Image."""
        self.lib.XSync(self.dpy, 0)
        p = self.lib.XGetImage(self.dpy, self.root, x, y, width, height, _ALL_PLANES, _Z_PIXMAP)
        if not p:
            raise HarnessError(f"cannot read the screen at {x},{y} {width}x{height}")
        try:
            im = p.contents
            if (im.bits_per_pixel != 32 or im.red_mask != 0xFF0000 or im.green_mask != 0xFF00
                    or im.blue_mask != 0xFF or im.byte_order != 0):
                raise HarnessError("the screen is not 24-bit true colour (Xvfb -screen 0 WxHx24)")
            raw = _c.string_at(im.data, im.bytes_per_line * height)
        finally:
            self.lib.XDestroyImage(p)
        out = bytearray(width * height * 3)
        for row in range(height):
            line = raw[row * im.bytes_per_line: row * im.bytes_per_line + width * 4]
            # Little-endian 0x00RRGGBB: the bytes are B, G, R, pad.
            out[row * width * 3: (row + 1) * width * 3: 3] = line[2::4]
            out[row * width * 3 + 1: (row + 1) * width * 3: 3] = line[1::4]
            out[row * width * 3 + 2: (row + 1) * width * 3: 3] = line[0::4]
        return Image(width, height, bytes(out))

    def create_cover(self, x, y, width, height, color=0):
        """An override-redirect window of the colour 0xRRGGBB at root (x, y), mapped and on the
        screen: placed exactly there, whatever manages windows."""
        attrs = _XSetWindowAttributes()
        attrs.override_redirect = 1
        attrs.background_pixel = color
        window = self.lib.XCreateWindow(self.dpy, self.root, x, y, width, height, 0, 0, 1, None,
                                        _CW_BACK_PIXEL | _CW_OVERRIDE_REDIRECT, _c.byref(attrs))
        self.lib.XMapRaised(self.dpy, window)
        self.lib.XSync(self.dpy, 0)
        end = _deadline(DEFAULT_TIMEOUT)
        while self.attributes(window).map_state != 2:  # IsViewable
            if time.monotonic() > end:
                raise HarnessError("the covering window did not show")
            time.sleep(0.01)
        return window

    def window_manager_takes_windows(self, wait):
        """Whether a window manager takes a new top-level window within `wait` seconds: a small
        window is mapped, and taken once the manager has given it WM_STATE and shown it. The
        probe is destroyed either way."""
        attrs = _XSetWindowAttributes()
        window = self.lib.XCreateWindow(self.dpy, self.root, 0, 0, 1, 1, 0, 0, 1, None, 0,
                                        _c.byref(attrs))
        try:
            self.lib.XMapRaised(self.dpy, window)
            self.lib.XSync(self.dpy, 0)
            end = time.monotonic() + wait
            state = self.atom("WM_STATE")
            while time.monotonic() < end:
                if (self.cardinals(window, "WM_STATE", kind=state) is not None
                        and self.attributes(window).map_state == 2):  # IsViewable
                    return True
                time.sleep(0.02)
            return False
        finally:
            self.destroy_window(window)

    def destroy_window(self, window):
        self.lib.XDestroyWindow(self.dpy, window)
        self.lib.XSync(self.dpy, 0)

    def pointer(self):
        """The pointer's root coordinates."""
        root, child = _ulong(), _ulong()
        rx, ry, wx, wy, mask = _c.c_int(), _c.c_int(), _c.c_int(), _c.c_int(), _c.c_uint()
        self.lib.XQueryPointer(self.dpy, self.root, _c.byref(root), _c.byref(child),
                               _c.byref(rx), _c.byref(ry), _c.byref(wx), _c.byref(wy),
                               _c.byref(mask))
        return rx.value, ry.value

    def screen_size(self):
        a = self.attributes(self.root)
        return a.width, a.height


# ---------------------------------------------------------------- pictures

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


# ---------------------------------------------------------------- the program

def _xdotool(args, display, timeout=DEFAULT_TIMEOUT, check=True):
    env = dict(os.environ, DISPLAY=display)
    try:
        r = subprocess.run(["xdotool"] + [str(a) for a in args], env=env, capture_output=True,
                           text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise HarnessError(f"xdotool {' '.join(map(str, args))}: no answer in {timeout} s")
    if check and r.returncode != 0:
        raise HarnessError(f"xdotool {' '.join(map(str, args))} failed: {r.stderr.strip()}")
    return r.stdout


class Program:
    def __init__(self, files=None, display=None, program=None, timeout=DEFAULT_TIMEOUT, args=(),
                 env=None, address_space=None):
        self.display = display or os.environ.get("DISPLAY")
        self.program = program or os.environ.get("VB_PROGRAM")
        if not self.program:
            raise HarnessError("VB_PROGRAM is not set (path of build/varbodine1)")
        self.timeout = timeout
        self.args = [str(a) for a in args]
        self.env = env or {}
        self.files_to_put = files or {}
        self.address_space = address_space
        self.folder = None
        self.process = None
        self.window = None
        self.x = None
        self._logs = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    @property
    def pid(self):
        return self.process.pid

    def start(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="vb-e2e-"))
        for name, content in self.files_to_put.items():
            target = self.folder / name
            if isinstance(content, pathlib.Path):
                shutil.copyfile(content, target)
            elif isinstance(content, str):
                target.write_text(content)
            else:
                target.write_bytes(content)
        # What the program prints goes beside the folder, never into it.
        self._logs = tempfile.TemporaryFile()
        env = dict(os.environ, DISPLAY=self.display)
        env.update(self.env)
        env = {name: value for name, value in env.items() if value is not None}
        limit = self.address_space

        def limit_address_space():
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

        self.process = subprocess.Popen([self.program, *self.args], cwd=self.folder, env=env,
                                        stdout=self._logs, stderr=subprocess.STDOUT,
                                        preexec_fn=limit_address_space if limit else None)
        self.x = X(self.display)
        found = _xdotool(["search", "--sync", "--onlyvisible", "--pid", self.pid, "--name",
                          f"^{TITLE}$"], self.display, timeout=self.timeout, check=False)
        ids = [int(w) for w in found.split()]
        if not ids:
            raise HarnessError(f"no window titled {TITLE} within {self.timeout} s; "
                               f"program output: {self.output()!r}")
        self.window = ids[0]
        self.wait_idle()

    def output(self):
        """What the program wrote to stdout and stderr so far (it should write nothing)."""
        if self._logs is None:
            return b""
        self._logs.seek(0)
        return self._logs.read()

    def stop(self):
        """Ends the program if it still runs and removes the folder."""
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=10)
        if self.x:
            self.x.close()
            self.x = None
        if self._logs:
            self._logs.close()
            self._logs = None
        if self.folder and not os.environ.get("VB_KEEP_FOLDERS"):
            shutil.rmtree(self.folder, ignore_errors=True)

    def running(self):
        return self.process.poll() is None

    # -------- geometry
    def client_origin(self):
        return self.x.origin(self.window)

    def client_size(self):
        a = self.x.attributes(self.window)
        return a.width, a.height

    def window_rect(self, window):
        x, y = self.x.origin(window)
        a = self.x.attributes(window)
        return x, y, a.width, a.height

    def outer_rect(self, window=None):
        window = window or self.window
        x, y, w, h = self.window_rect(window)
        left, right, top, bottom = self.x.cardinals(window, "_NET_FRAME_EXTENTS") or (0,) * 4
        return x - left, y - top, w + left + right, h + top + bottom

    def button_rect(self, caption):
        if caption not in BUTTONS:
            raise HarnessError(f"no button {caption!r}; the buttons are {list(BUTTONS)}")
        return BUTTONS[caption]

    # -------- input
    def move_pointer(self, x, y):
        """Moves the pointer to client point (x, y)."""
        ox, oy = self.client_origin()
        # xdotool's --sync waits for a motion that never comes when the pointer is there already.
        if self.x.pointer() != (ox + x, oy + y):
            _xdotool(["mousemove", "--sync", ox + x, oy + y], self.display)

    def click(self, x, y, button=1, repeat=1):
        self.move_pointer(x, y)
        _xdotool(["click", "--repeat", repeat, "--delay", 20, button], self.display)

    def click_button(self, caption):
        x, y, w, h = self.button_rect(caption)
        self.click(x + w // 2, y + h // 2)

    def wheel(self, x, y, notches):
        self.move_pointer(x, y)
        button = 4 if notches < 0 else 5
        _xdotool(["click", "--repeat", abs(notches), "--delay", 50, button], self.display)
        self.wait_idle()

    @contextlib.contextmanager
    def cover(self, x, y, width, height, color=0):
        ox, oy = self.client_origin()
        cover = self.x.create_cover(ox + x, oy + y, width, height, color)
        try:
            yield cover
        finally:
            self.x.destroy_window(cover)
            # The exposure reaches the program after the destruction; a ping sent now comes
            # after it.
            self.wait_idle()

    def press_button(self, caption, timeout=None):
        self.click_button(caption)
        self.wait_idle(timeout)

    def key(self, *keys, focus=True):
        # The window gets the keyboard focus first (unless told not to: an open popup menu holds
        # the keyboard, and a focus change would close it), then the keys go through XTEST like
        # typed ones: synthetic key events (xdotool key --window) carry no server modifier state.
        if focus:
            _xdotool(["windowfocus", "--sync", self.window], self.display)
        _xdotool(["key", "--clearmodifiers"] + list(keys), self.display)

    def choose_menu_item(self, command, x=400, y=150, timeout=None):
        """Right-clicks at client point (x, y), clicks the menu's line of `command` (its name in
        the program's table) and waits for the command."""
        lines = menu_lines()
        index = lines.index(command)
        self.click(x, y, button=3)
        end = _deadline(timeout if timeout is not None else self.timeout)
        while not self.popups():
            if time.monotonic() > end:
                raise HarnessError("the popup menu did not open")
            time.sleep(0.05)
        menu = self.popups()[0]
        mx, my = self.x.origin(menu)
        size = self.x.attributes(menu)
        # Lines of one height (dividers take none), inside a border of a few pixels.
        line = size.height // len(lines)
        border = (size.height - line * len(lines)) // 2
        target = (mx + size.width // 2, my + border + index * line + line // 2)
        _xdotool(["mousemove", "--sync", *target, "click", 1], self.display)
        self.wait_idle(timeout)

    def press_key(self, *keys, timeout=None):
        self.key(*keys)
        self.wait_idle(timeout)

    def wait_idle(self, timeout=None):
        end = _deadline(timeout if timeout is not None else self.timeout)
        while time.monotonic() < end:
            if not self.running():
                raise HarnessError(f"the program ended (exit code {self.process.returncode}) "
                                   f"while awaited idle; output: {self.output()!r}")
            if self.x.ping(self.window, min(1.0, max(0.05, end - time.monotonic()))):
                return
        raise HarnessError("the program did not return to its event loop in time")

    # -------- message boxes
    def message_boxes(self):
        # Both conditions: xdotool matches either one unless told --all, which would take in
        # every window of the program (the mask editor's among them).
        found = _xdotool(["search", "--all", "--onlyvisible", "--pid", self.pid, "--name",
                          f"^{TITLE}$"], self.display, check=False)
        return sorted(int(w) for w in found.split() if int(w) != self.window)

    def popups(self):
        found = _xdotool(["search", "--onlyvisible", "--pid", self.pid, "--name", "^$"],
                         self.display, check=False)
        # xdotool lists the root window among them.
        return sorted(int(w) for w in found.split() if int(w) not in (self.window, self.x.root))

    def wait_for_message_boxes(self, count, timeout=None):
        end = _deadline(timeout if timeout is not None else self.timeout)
        while True:
            boxes = self.message_boxes()
            if len(boxes) == count:
                return boxes
            if time.monotonic() > end:
                raise HarnessError(f"{len(boxes)} message boxes up, {count} awaited")
            time.sleep(0.05)

    def dismiss_message_box(self, box, wait=True):
        _xdotool(["windowfocus", "--sync", box], self.display)
        _xdotool(["key", "--clearmodifiers", "Return"], self.display)
        if not wait:
            return
        end = _deadline(self.timeout)
        while box in self.message_boxes():
            if time.monotonic() > end:
                raise HarnessError("the message box did not close on Return")
            time.sleep(0.05)
        self.wait_idle()

    # -------- the film
    def load_and_film(self, timeout=300):
        """Loads the scene's masks ("acces fichier") and films it ("vision (2 tours)"), neither
        showing a message box; returns the window with its frame (outer_rect) as the screen
        showed it before the film."""
        self.press_button("acces fichier")
        if self.message_boxes():
            raise HarnessError("a message box after \"acces fichier\": the masks did not load")
        x, y, w, h = self.outer_rect()
        before = self.x.get_image(x, y, w, h)
        self.press_button("vision (2 tours)", timeout=timeout)
        if self.message_boxes():
            raise HarnessError("a message box after \"vision (2 tours)\": the film failed")
        return before

    # -------- pictures
    def screenshot(self):
        w, h = self.x.screen_size()
        return self.x.get_image(0, 0, w, h)

    def client_shot(self):
        x, y = self.client_origin()
        w, h = self.client_size()
        sw, sh = self.x.screen_size()
        if x < 0 or y < 0 or x + w > sw or y + h > sh:
            raise HarnessError("the client area is partly off the screen")
        return self.x.get_image(x, y, w, h)

    # -------- the mask editor
    def open_editor(self, by="shortcut"):
        if by == "shortcut":
            self.press_key("ctrl+shift+m")
        else:
            self.choose_menu_item("open_mask_editor")
        end = _deadline(self.timeout)
        while True:
            ids = self.editor_windows()
            if ids:
                # Once it is on the screen, a ping sent now comes after its first exposure.
                self.wait_idle()
                # The editor is the first of its title; a question it puts up comes later.
                return Editor(self, min(ids))
            if time.monotonic() > end:
                raise HarnessError("the mask editor did not open")
            time.sleep(0.05)

    def editor_windows(self):
        """The program's visible windows of the editor's title: the editor and its questions."""
        found = _xdotool(["search", "--all", "--onlyvisible", "--pid", self.pid, "--name",
                          "masques$"], self.display, check=False)
        return sorted(int(w) for w in found.split())

    # -------- files
    def files(self):
        return sorted(p.name for p in self.folder.iterdir())

    def wait_for_file(self, name, timeout=None):
        end = _deadline(timeout if timeout is not None else self.timeout)
        while not (self.folder / name).exists():
            if time.monotonic() > end:
                raise HarnessError(f"{name} did not appear in {self.folder}")
            time.sleep(0.05)

    # -------- the end
    def close(self, timeout=None):
        self.request_close()
        return self.wait_exit(timeout)

    def request_close(self, window=None):
        self.x.send_client_message(window or self.window, "WM_PROTOCOLS",
                                   [self.x.atom("WM_DELETE_WINDOW"), 0, 0, 0, 0])

    def wait_exit(self, timeout=None):
        try:
            return self.process.wait(timeout=timeout if timeout is not None else self.timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError("the program did not end after WM_DELETE_WINDOW")

    @contextlib.contextmanager
    def paused(self):
        self.process.send_signal(signal.SIGSTOP)
        try:
            yield
        finally:
            # The server has taken what the block sent before the program goes on.
            self.x.lib.XSync(self.x.dpy, 0)
            self.process.send_signal(signal.SIGCONT)


class Editor:
    def __init__(self, program, window):
        self.program, self.window = program, window

    def origin(self):
        return self.program.x.origin(self.window)

    def _view_top(self, notice):
        return EDITOR_VIEW_TOP + (EDITOR_NOTICE_HEIGHT if notice else 0)

    def point_at(self, x, y, notice=False):
        ox, oy = self.origin()
        target = (ox + x, oy + self._view_top(notice) + y)
        if self.program.x.pointer() != target:
            _xdotool(["mousemove", "--sync", *target], self.program.display)

    def click_pixel(self, x, y, button=1, shift=False, notice=False, wait=True):
        self.point_at(x, y, notice)
        keys = ["keydown", "shift"] if shift else []
        _xdotool(keys + ["click", button] + (["keyup", "shift"] if shift else []),
                 self.program.display)
        if wait:
            self.program.wait_idle()

    def drag_pixels(self, points, button=1, wait=True, shift=False, release=True):
        settle = self.program.wait_idle if wait else (lambda: None)
        self.point_at(*points[0])
        _xdotool((["keydown", "shift"] if shift else []) + ["mousedown", button],
                 self.program.display)
        settle()
        for x, y in points[1:]:
            self.point_at(x, y)
            settle()
        if release:
            self.release_button(button, shift, wait)

    def release_button(self, button=1, shift=False, wait=True):
        _xdotool(["mouseup", button] + (["keyup", "shift"] if shift else []),
                 self.program.display)
        if wait:
            self.program.wait_idle()

    def click_control(self, label, wait=True):
        x, y, w, h = EDITOR_CONTROLS[label]
        ox, oy = self.origin()
        _xdotool(["mousemove", "--sync", ox + x + w // 2, oy + y + h // 2, "click", 1],
                 self.program.display)
        if wait:
            self.program.wait_idle()

    def move(self, x, y):
        """Puts the window's top-left corner at root point (x, y)."""
        _xdotool(["windowmove", self.window, x, y], self.program.display)
        self.program.wait_idle()

    def key(self, *keys):
        _xdotool(["windowfocus", "--sync", self.window], self.program.display)
        _xdotool(["key", "--clearmodifiers"] + list(keys), self.program.display)

    def press_key(self, *keys):
        self.key(*keys)
        self.program.wait_idle()

    def view_shot(self, width, height, notice=False):
        ox, oy = self.origin()
        return self.program.x.get_image(ox, oy + self._view_top(notice), width, height)

    def shown(self):
        return self.window in self.program.editor_windows()

    def close(self):
        self.program.request_close(self.window)
        self.program.wait_idle()

    def prompts(self):
        return [w for w in self.program.editor_windows() if w != self.window]

    def wait_for_prompt(self):
        end = _deadline(self.program.timeout)
        while not self.prompts():
            if time.monotonic() > end:
                raise HarnessError("the editor asked no question")
            time.sleep(0.05)
        return self.prompts()[0]

    def answer(self, choice):
        """The question's buttons, right to left: "Revenir" (Escape), "Enregistrer" (Return, the
        default), "Abandonner les changements" (its underlined A)."""
        keys = {"back": ["Escape"], "save": ["Return"], "drop": ["a"]}[choice]
        prompt = self.wait_for_prompt()
        _xdotool(["windowfocus", "--sync", prompt], self.program.display)
        _xdotool(["key", "--clearmodifiers"] + keys, self.program.display)
        end = _deadline(self.program.timeout)
        while prompt in self.prompts():
            if time.monotonic() > end:
                raise HarnessError("the question did not go away")
            time.sleep(0.05)
        # An answer may end the program (the main window's close asked).
        if self.program.running():
            self.program.wait_idle()


# ---------------------------------------------------------------- the source tree

def project_version():
    """The version in the top CMakeLists.txt of VB_SOURCE_DIR: project(varbodine1 VERSION x.y.z)."""
    source = os.environ.get("VB_SOURCE_DIR")
    if not source:
        raise HarnessError("VB_SOURCE_DIR is not set")
    with open(os.path.join(source, "CMakeLists.txt")) as f:
        found = re.search(r"project\(varbodine1 VERSION (\S+)", f.read())
    if not found:
        raise HarnessError("no project(varbodine1 VERSION ...) in CMakeLists.txt")
    return found.group(1)


# ---------------------------------------------------------------- displays of their own

@contextlib.contextmanager
def own_display(window_manager=False, size="1280x1024x24"):
    """An Xvfb of its own (with openbox when asked); yields its display name."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", size,
                             "-nolisten", "tcp"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    wm = None
    try:
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            raise HarnessError("Xvfb did not start")
        display = f":{number}"
        if window_manager:
            env = dict(os.environ, DISPLAY=display)
            wm = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            x = X(display)
            try:
                end = _deadline(DEFAULT_TIMEOUT)
                # Openbox announces itself on the root window before it has finished starting,
                # and a window mapped in between is never taken nor shown. It is ready once a
                # probe window is taken; a probe mapped too early is lost too, so a new one is
                # tried until then.
                while (x.cardinals(x.root, "_NET_SUPPORTING_WM_CHECK", _XA_WINDOW) is None
                       or not x.window_manager_takes_windows(wait=1.0)):
                    if wm.poll() is not None or time.monotonic() > end:
                        raise HarnessError("openbox did not start")
                    time.sleep(0.05)
            finally:
                x.close()
        yield display
    finally:
        for p in (wm, xvfb):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
