"""What the tests read from the source tree."""

import os
import re

from waiting import HarnessError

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
