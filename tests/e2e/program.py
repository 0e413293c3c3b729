"""The program driver: starts the real program in a fresh folder on an X display and works it
as a person would (xdotool, XTEST), with the mask editor's window."""

import contextlib
import os
import pathlib
import platform
import resource
import shutil
import signal
import subprocess
import tempfile
import time

from layout import (BUTTONS, EDITOR_CONTROLS, EDITOR_NOTICE_HEIGHT, EDITOR_VIEW_TOP,
                    menu_lines)
from scene import FRAME_COUNT, frame_name
from waiting import DEFAULT_TIMEOUT, HarnessError, _deadline, wait_until
from xlib import X

TITLE = "varbodine1"

# The numbers of the system calls poll and ppoll, by machine, as /proc/<pid>/syscall gives them.
_POLL_CALLS = {"x86_64": ("7", "271"), "aarch64": ("73",)}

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
        self._config = None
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
        # The program keeps its recent folders in its own configuration, never the user's.
        self._config = tempfile.mkdtemp(prefix="vb-e2e-config-")
        env = dict(os.environ, DISPLAY=self.display, XDG_CONFIG_HOME=self._config)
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
        if self._config:
            shutil.rmtree(self._config, ignore_errors=True)
            self._config = None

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

    def wait_idle(self, timeout=None, may_end=False):
        """may_end: the program ending counts as done, as after an answer that may close it."""
        end = _deadline(timeout if timeout is not None else self.timeout)
        while time.monotonic() < end:
            if not self.running():
                if may_end:
                    return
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

    def windows_named(self, pattern):
        """The program's visible windows whose title matches the regular expression `pattern`,
        which xdotool reads as bytes: a letter such as "–" or "è" is matched by "[^ ]+"."""
        found = _xdotool(["search", "--all", "--onlyvisible", "--pid", self.pid, "--name",
                          pattern], self.display, check=False)
        return sorted(int(w) for w in found.split())

    def wait_for_window(self, pattern, timeout=None):
        """Waits until a window of the program titled after `pattern` is up and the program
        idle; returns it."""
        end = _deadline(timeout if timeout is not None else self.timeout)
        while not self.windows_named(pattern):
            if time.monotonic() > end:
                raise HarnessError(f"no window titled {pattern!r} came up")
            time.sleep(0.05)
        self.wait_idle(timeout)
        return self.windows_named(pattern)[0]

    def choose_folder(self, chooser, folder, timeout=None):
        """Chooses `folder`, which lies inside the folder the program works in, in FLTK's own file
        chooser `chooser` (the program runs with VB_FLTK_FILE_CHOOSER set): types its path from
        there and presses Return; waits for the program. The chooser goes into each folder as its
        "/" is typed and leaves the cursor before the text it puts in: End after each one. Return
        goes into an existing folder first, so a second Return chooses it."""
        parts = pathlib.Path(folder).relative_to(self.current_folder()).parts
        _xdotool(["windowfocus", "--sync", chooser], self.display)
        _xdotool(["key", "--clearmodifiers", "ctrl+a", "BackSpace"], self.display)
        for k, part in enumerate(parts):
            _xdotool(["type", "--clearmodifiers", part + ("/" if k < len(parts) - 1 else "")],
                     self.display)
            _xdotool(["key", "--clearmodifiers", "End"], self.display)
        _xdotool(["key", "--clearmodifiers", "Return"], self.display)
        self.wait_idle(timeout)
        if chooser in self._visible_windows():
            _xdotool(["windowfocus", "--sync", chooser], self.display)
            _xdotool(["key", "--clearmodifiers", "Return"], self.display)
            self.wait_idle(timeout)

    def _visible_windows(self):
        found = _xdotool(["search", "--onlyvisible", "--pid", self.pid, "--name", ""],
                         self.display, check=False)
        return [int(w) for w in found.split()]

    def current_folder(self):
        """The folder the program works in now."""
        return pathlib.Path(os.readlink(f"/proc/{self.pid}/cwd"))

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
        self.film(timeout)
        if self.message_boxes():
            raise HarnessError("a message box after \"vision (2 tours)\": the film failed")
        return before

    def film(self, timeout=300):
        """Clicks "vision (2 tours)" and waits until the film has written its last frame (or a
        message box says it failed), then until the program is idle. A ping alone could be
        answered before the click arrives, when a window manager sees the click first."""
        last = self.folder / frame_name(FRAME_COUNT - 1)

        def stamp():
            try:
                return last.stat().st_mtime_ns, last.stat().st_ino
            except FileNotFoundError:
                return None

        before = stamp()
        self.click_button("vision (2 tours)")
        wait_until(lambda: stamp() != before or self.message_boxes() or not self.running(),
                   "the film wrote no last frame", timeout)
        self.wait_idle(timeout)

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
        # The dash is matched as any bytes: xdotool's regular expressions read bytes.
        found = _xdotool(["search", "--all", "--onlyvisible", "--pid", self.pid, "--name",
                          "^varbodine1 [^ ]+ masques"], self.display, check=False)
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
        with self._going_on_afterwards():
            yield

    @contextlib.contextmanager
    def paused_in_command(self, caption):
        """Clicks the button and stops the program (SIGSTOP) inside the command it starts,
        before the command can have done anything but begin, however fast it is. From the click
        on the X server serves the harness alone, so the program, once it has taken the click,
        waits for the server at the first answer it needs, and that is in the command: the
        command's first step makes the server catch up (x11::repaint_exposed_parts) while taking
        a click needs no answer. When its main thread waits so (in poll(); idle, FLTK waits in
        select()), it is stopped and the server serves everyone again. Input made in the block
        waits in the queue for the running command."""
        x, y, w, h = self.button_rect(caption)
        ox, oy = self.client_origin()
        with self.x.server_grabbed():
            self.x.fake_click(ox + x + w // 2, oy + y + h // 2)
            wait_until(self._waiting_for_the_server,
                       f"the program did not take the click on {caption!r}", self.timeout)
            self.process.send_signal(signal.SIGSTOP)
        with self._going_on_afterwards():
            yield

    def _waiting_for_the_server(self):
        """Whether the program's main thread sleeps in poll(), as Xlib does waiting for an answer
        of the X server."""
        call = pathlib.Path(f"/proc/{self.pid}/syscall").read_text().split()[0]
        return call in _POLL_CALLS.get(platform.machine(), ())

    @contextlib.contextmanager
    def _going_on_afterwards(self):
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
        # An answer may end the program (the main window's close asked), even while it is
        # awaited.
        self.program.wait_idle(may_end=True)
