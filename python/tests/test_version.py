"""wetgas.__version__ is the version set in include/wetgas.h, both where the
build wrote it beside the package and when the package runs from a source
checkout and reads the header itself."""

import os
import re
import subprocess
import sys

import wetgas

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def header_version():
    with open(os.path.join(ROOT, "include", "wetgas.h"), encoding="utf-8") as f:
        parts = dict(re.findall(r"^#define WETGAS_VERSION_(MAJOR|MINOR|PATCH) +(\d+)$",
                                f.read(), re.M))
    return ".".join(parts[k] for k in ("MAJOR", "MINOR", "PATCH"))


def test_version_is_the_headers():
    assert wetgas.__version__ == header_version()


def test_source_checkout_reads_the_header():
    env = dict(os.environ, PYTHONPATH=os.path.join(ROOT, "python"),
               WETGAS_LIBRARY=wetgas.library_path, PYTHONDONTWRITEBYTECODE="1")
    out = subprocess.run(
        [sys.executable, "-c", "import wetgas; print(wetgas.__file__, wetgas.__version__)"],
        env=env, cwd=ROOT, capture_output=True, text=True, check=True).stdout.split()
    assert out == [os.path.join(ROOT, "python", "wetgas", "__init__.py"), header_version()]
