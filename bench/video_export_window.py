"""The export dialog as a user meets it, measured from outside the program on a real X server:
how long Ctrl+Shift+E takes to show the dialog, how often its progress line changes while a video
is made, how long the windows take to answer meanwhile, and how long "Annuler" takes to leave
nothing behind. Run from the project's folder after a build:

    VB_PROGRAM=build/varbodine1 VB_BUILD_DIR=build \\
        xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/video_export_window.py

An answer is a _NET_WM_PING's round trip to the main window through the program's event loop (the harness polls
every 5 ms, so a time is up to 5 ms late). Times include xdotool's start (about 10 ms) where a
key is typed, and its searches for the dialog (about 10 ms each)."""

import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "e2e"))
import harness  # noqa: E402

BUILD = pathlib.Path(os.environ["VB_BUILD_DIR"])
DIALOG = "^varbodine1 .+ Exporter la vid"
# The dialog's progress line and bar, in its client area (video_export_dialog.cpp's layout).
STATUS = (10, 330, 580, 20)


def xdotool(p, *args):
    return subprocess.run(["xdotool", *map(str, args)], env=dict(os.environ, DISPLAY=p.display),
                          capture_output=True, text=True, timeout=30).stdout


def dialogs(p):
    return [int(w) for w in xdotool(p, "search", "--all", "--onlyvisible", "--pid", p.pid, "--name",
                                    DIALOG).split()]


def viewable(p, window):
    return p.x.attributes(window).map_state == 2


def open_dialog(p):
    """Ctrl+Shift+E to the dialog mapped and its first drawing answered: seconds, and its id
    (FLTK makes a new X window each time a window is shown again)."""
    xdotool(p, "windowfocus", "--sync", p.window)
    start = time.monotonic()
    xdotool(p, "key", "--clearmodifiers", "ctrl+shift+e")
    while not dialogs(p):
        time.sleep(0.001)
    known = dialogs(p)[0]
    while not viewable(p, known):
        time.sleep(0.001)
    # Answered from the event loop once it has taken what came before: the dialog's exposure.
    while not p.x.ping(p.window, 1.0):
        pass
    return time.monotonic() - start, known


def typed(p, window, *keys_and_texts):
    # A click on the dialog's empty space first: keys typed right after the dialog appears can
    # otherwise reach the main window, which had the focus.
    x, y = p.x.origin(window)
    xdotool(p, "mousemove", "--sync", x + 300, y + 380, "click", 1)
    xdotool(p, "windowfocus", "--sync", window)
    for shortcut, text in keys_and_texts:
        xdotool(p, "key", "--clearmodifiers", f"alt+{shortcut}", "ctrl+a")
        xdotool(p, "type", "--delay", 5, text)


def temporaries(folder):
    return [n for n in os.listdir(folder) if n.startswith(".") and n[-7:-6] == "."]


def during_export(p, dialog, size, seconds=5.0):
    """Starts a long export at `size`, then for `seconds`: the progress line's changes a second,
    the main window's answers (ms), and how long "Annuler" took to leave nothing (ms)."""
    typed(p, dialog, ("t", size), ("d", "600"), ("f", str(p.folder / "long.mp4")))
    xdotool(p, "key", "--clearmodifiers", "Return")
    while not temporaries(p.folder):
        time.sleep(0.002)
    dx, dy = p.x.origin(dialog)
    changes, answers, last = 0, [], None
    begin = time.monotonic()
    next_ping = begin
    while time.monotonic() - begin < seconds:
        shot = p.x.get_image(dx + STATUS[0], dy + STATUS[1], STATUS[2], STATUS[3]).rows()
        if last is not None and shot != last:
            changes += 1
        last = shot
        if time.monotonic() >= next_ping:
            sent = time.monotonic()
            if p.x.ping(p.window, 2.0):
                answers.append((time.monotonic() - sent) * 1000)
            next_ping = sent + 0.1
        time.sleep(0.01)
    rate = changes / (time.monotonic() - begin)
    xdotool(p, "windowfocus", "--sync", dialog)
    start = time.monotonic()
    xdotool(p, "key", "--clearmodifiers", "alt+a")
    while temporaries(p.folder):
        time.sleep(0.001)
    cancel = (time.monotonic() - start) * 1000
    # The dialog takes its options again once it has seen the end.
    while not p.x.ping(p.window, 1.0):
        pass
    time.sleep(0.3)
    return rate, answers, cancel


def main():
    here = pathlib.Path(tempfile.mkdtemp(prefix="vb-bench-export-"))
    scene = here / "scene"
    subprocess.run([str(BUILD / "varbodine1-demo"), str(scene)], check=True, capture_output=True)
    files = {p.name: p for p in scene.iterdir()}
    load = os.getloadavg()
    print(f"load average before: {load[0]:.2f} {load[1]:.2f} {load[2]:.2f}")

    firsts = []
    for _ in range(8):
        with harness.Program(files=files) as p:
            first, _ = open_dialog(p)
            firsts.append(first * 1000)
    print(f"dialog opens (ms): median {statistics.median(firsts):.1f}, "
          f"max {max(firsts):.1f} of {len(firsts)} program runs")

    with harness.Program(files=files) as p:
        _, dialog = open_dialog(p)
        for size in ("1280x720", "1920x1080", "3840x2160"):
            rates, answers, cancels = [], [], []
            for _ in range(3):
                rate, heard, cancel = during_export(p, dialog, size)
                rates.append(rate)
                answers += heard
                cancels.append(cancel)
            answers.sort()
            print(f"{size}: progress line changes {min(rates):.1f} to {max(rates):.1f} a second; "
                  f"main window answers in median {statistics.median(answers):.1f} ms, "
                  f"95th {answers[int(len(answers) * 0.95)]:.1f} ms, max {answers[-1]:.1f} ms "
                  f"({len(answers)} pings); Annuler to nothing left: "
                  f"{', '.join(f'{c:.0f}' for c in cancels)} ms")
    load = os.getloadavg()
    print(f"load average after: {load[0]:.2f} {load[1]:.2f} {load[2]:.2f}")


if __name__ == "__main__":
    main()
