"""Runs the tests against the staged package of a build tree (PYTHONPATH set
by scripts/suites/python.sh) or, failing that, against the sources beside
this folder, which then find the library in the checkout's build trees."""

import os
import sys

try:
    import wetgas  # noqa: F401
except ImportError:
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
