"""Runs one end-to-end test script on an X server of its own and ends with the script's exit
code: no other test's windows take its keyboard focus or cover its window, so the tests can run
side by side.

    python3 on_own_display.py test_film.py [arguments...]
"""

import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from displays import own_display  # noqa: E402


def main():
    # A test stopped for taking too long gets SIGTERM: the server goes with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    with own_display() as display:
        return subprocess.call([sys.executable, *sys.argv[1:]],
                               env=dict(os.environ, DISPLAY=display))


if __name__ == "__main__":
    sys.exit(main())
