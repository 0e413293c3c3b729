"""What happens to the files of a folder, as the Linux kernel tells it (inotify): which file was
opened, which was written."""

import ctypes
import ctypes.util
import os
import select
import struct
import time

from waiting import HarnessError, _deadline

_IN_OPEN = 0x20
_IN_CLOSE_WRITE = 0x08
_IN_MOVED_TO = 0x80
_IN_NONBLOCK = 0o4000
_IN_CLOEXEC = 0o2000000
# A file is written in place (closed after writing) or put in place whole (renamed there).
_KINDS = {"opened": _IN_OPEN, "written": _IN_CLOSE_WRITE | _IN_MOVED_TO}
_EVENT = struct.Struct("iIII")  # watch, mask, cookie, length of the name that follows

_libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)


class FolderEvents:
    """Records, from its creation on, which files of `folder` are opened and written. A context
    manager: the watch ends with the block."""

    def __init__(self, folder):
        self.folder = folder
        self.events = []  # (mask, name) in the order they happened
        self.fd = _libc.inotify_init1(_IN_NONBLOCK | _IN_CLOEXEC)
        if self.fd < 0:
            raise HarnessError(f"inotify: {os.strerror(ctypes.get_errno())}")
        mask = _IN_OPEN | _IN_CLOSE_WRITE | _IN_MOVED_TO
        if _libc.inotify_add_watch(self.fd, str(folder).encode(), mask) < 0:
            error = ctypes.get_errno()
            os.close(self.fd)
            raise HarnessError(f"cannot watch {folder}: {os.strerror(error)}")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        os.close(self.fd)
        return False

    def _read(self, timeout):
        """Records the events that came, waiting up to `timeout` seconds for the first."""
        ready, _, _ = select.select([self.fd], [], [], max(0, timeout))
        if not ready:
            return
        data = os.read(self.fd, 65536)
        at = 0
        while at < len(data):
            _, mask, _, length = _EVENT.unpack_from(data, at)
            name = data[at + _EVENT.size: at + _EVENT.size + length].rstrip(b"\0").decode()
            self.events.append((mask, name))
            at += _EVENT.size + length

    def count(self, kind, name):
        """How many times the file `name` was `kind` ("opened" or "written") so far."""
        self._read(0)
        return sum(1 for mask, n in self.events if n == name and mask & _KINDS[kind])

    def wait_for(self, kind, name, timeout=None):
        """Waits until the file `name` has been `kind` ("opened" or "written") at least once."""
        end = _deadline(timeout)
        while self.count(kind, name) == 0:
            left = end - time.monotonic()
            if left <= 0:
                raise HarnessError(f"{name} was not {kind} in {self.folder}")
            self._read(left)
