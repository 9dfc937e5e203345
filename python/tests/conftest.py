"""The tests run against the installed package when WETGAS_TEST_INSTALLED is
set (scripts/suites/python.sh installs the wheel into a fresh venv and sets
it): then a wetgas imported from anywhere but that environment, or a library
loaded from anywhere but the package itself, stops the run. Otherwise they
run against whatever `import wetgas` finds (PYTHONPATH=<build>/python, an
installed wheel) or, failing that, the sources beside this folder, which then
find the library in the checkout's build trees."""

import os
import sys

import pytest

try:
    import wetgas
except ImportError:
    if os.environ.get("WETGAS_TEST_INSTALLED"):
        raise
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    import wetgas

_installed = os.environ.get("WETGAS_TEST_INSTALLED")
if _installed:
    prefix = os.path.realpath(_installed)
    package = os.path.realpath(os.path.dirname(wetgas.__file__))
    if os.path.commonpath([prefix, package]) != prefix:
        pytest.exit(f"wetgas was imported from {package}, not from the environment {prefix}",
                    returncode=3)
    if os.path.dirname(os.path.realpath(wetgas.library_path)) != package:
        pytest.exit(f"wetgas loaded {wetgas.library_path}, not the library of its package",
                    returncode=3)


def pytest_configure(config):
    # The package warns of supersaturated states and of rh below 0.01 °C;
    # many tests give such states on purpose. pytest.warns still sees them.
    config.addinivalue_line("filterwarnings", "ignore::wetgas.WetgasWarning")
