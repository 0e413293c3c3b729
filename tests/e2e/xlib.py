"""The small part of Xlib the tests need, through ctypes: window geometry and properties,
client messages, the screen's pixels, covering windows."""

import contextlib
import ctypes
import ctypes.util
import os
import time

from pictures import Image
from waiting import DEFAULT_TIMEOUT, HarnessError, _deadline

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
    lib.XGrabServer.argtypes = [_c.c_void_p]
    lib.XUngrabServer.argtypes = [_c.c_void_p]
    return lib


def _libxtst():
    lib = _c.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    lib.XTestFakeMotionEvent.argtypes = [_c.c_void_p, _c.c_int, _c.c_int, _c.c_int, _ulong]
    lib.XTestFakeButtonEvent.argtypes = [_c.c_void_p, _c.c_uint, _c.c_int, _ulong]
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

    @contextlib.contextmanager
    def server_grabbed(self):
        """While the block runs the server serves this connection alone: another client's
        request waits, and so does the client when it needs an answer."""
        self.lib.XGrabServer(self.dpy)
        self.lib.XSync(self.dpy, 0)
        try:
            yield
        finally:
            self.lib.XUngrabServer(self.dpy)
            self.lib.XSync(self.dpy, 0)

    def fake_click(self, x, y, button=1):
        """Moves the pointer to root point (x, y) and clicks there (XTEST, as a person would),
        through this connection: so it works while this connection holds the server, where
        xdotool's would wait."""
        xtst = _libxtst()
        xtst.XTestFakeMotionEvent(self.dpy, -1, x, y, 0)
        xtst.XTestFakeButtonEvent(self.dpy, button, 1, 0)
        xtst.XTestFakeButtonEvent(self.dpy, button, 0, 0)
        self.lib.XSync(self.dpy, 0)

    def screen_size(self):
        a = self.attributes(self.root)
        return a.width, a.height
