"""Waiting with a deadline, and the error every helper of the harness raises."""

import time

DEFAULT_TIMEOUT = 30.0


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
