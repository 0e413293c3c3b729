"""X servers of their own, so that no other test's windows take the focus or cover a window."""

import contextlib
import os
import subprocess
import time

from waiting import DEFAULT_TIMEOUT, HarnessError, _deadline
from xlib import X, _XA_WINDOW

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
