"""Builds the wetgas wheel: the Python package with the shared library inside it.

The library comes from one of two places:

- ``WETGAS_WHEEL_LIBRARY``: the path of a ``libwetgas.so`` (``wetgas.dll``)
  already built by CMake, copied into the wheel as it is;
- otherwise CMake builds it here (Release, the library target only) from the C
  sources: those of the checkout around this folder, or the copy under
  ``csrc/`` that the sdist carries. ``CMAKE_BUILD_PARALLEL_LEVEL`` sets the
  number of compile jobs (default: every core).

The version is the one set in include/wetgas.h. The wheel is tagged
``py3-none-<platform>``: it holds a native library, but the package loads it
through ctypes and so runs on any Python 3 of that platform.
"""

import glob
import os
import re
import shutil
import subprocess
import sys

from setuptools import setup
from setuptools.command.build_py import build_py
from setuptools.command.sdist import sdist
from setuptools.dist import Distribution

try:
    from wheel.bdist_wheel import bdist_wheel
except ImportError:  # building an sdist needs no wheel package
    bdist_wheel = None

HERE = os.path.dirname(os.path.abspath(__file__))
# What the sdist copies of the C library: enough for its CMake build (whose
# install and packaging rules read the README and the changelog).
C_TREE = ("CMakeLists.txt", "cmake", "include", "src", "README.md", "CHANGELOG.md")


def c_sources():
    """The root of the C library's sources: the sdist's copy or the checkout."""
    for root in (os.path.join(HERE, "csrc"), os.path.dirname(HERE)):
        if all(os.path.exists(os.path.join(root, part)) for part in C_TREE):
            return root
    sys.exit("setup.py: the C sources of wetgas (CMakeLists.txt, cmake/, include/, src/) "
             "are neither in csrc/ nor around this folder")


def header_version():
    with open(os.path.join(c_sources(), "include", "wetgas.h"), encoding="utf-8") as f:
        parts = dict(re.findall(r"^#define WETGAS_VERSION_(MAJOR|MINOR|PATCH) +(\d+)\s*$",
                                f.read(), re.M))
    if len(parts) != 3:
        sys.exit("setup.py: include/wetgas.h does not define the three version numbers")
    return ".".join(parts[k] for k in ("MAJOR", "MINOR", "PATCH"))


def library_name():
    return "wetgas.dll" if sys.platform == "win32" else "libwetgas.so"


def cmake_library(build_temp):
    """Builds the shared library with CMake under build_temp; returns its path."""
    cmake = shutil.which("cmake")
    if cmake is None:
        sys.exit("setup.py: building the wetgas library needs cmake (and a C++17 compiler); "
                 "or set WETGAS_WHEEL_LIBRARY to a libwetgas.so built already")
    tree = os.path.join(os.path.abspath(build_temp), "wetgas-cmake")
    subprocess.run([cmake, "-S", c_sources(), "-B", tree, "-DCMAKE_BUILD_TYPE=Release",
                    "-DWETGAS_TESTS=OFF", "-DWETGAS_EXAMPLES=OFF", "-DWETGAS_TOOLS="],
                   check=True)
    jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
    subprocess.run([cmake, "--build", tree, "--target", "wetgas", "-j", jobs], check=True)
    found = [p for p in glob.glob(os.path.join(tree, "**", library_name()), recursive=True)]
    if not found:
        sys.exit(f"setup.py: the CMake build made no {library_name()} under {tree}")
    return found[0]


class build_with_library(build_py):
    """build_py, then the shared library and _version.py beside the modules."""

    def run(self):
        super().run()
        target = os.path.join(self.build_lib, "wetgas")
        given = os.environ.get("WETGAS_WHEEL_LIBRARY")
        if given:
            if not os.path.isfile(given):
                where = "" if os.path.isabs(given) else \
                    f" (a relative path is read from {os.getcwd()}, where the build runs: give an absolute one)"
                sys.exit(f"setup.py: WETGAS_WHEEL_LIBRARY names {given!r}, which is no file{where}")
            library = given
        else:
            library = cmake_library(self.get_finalized_command("build").build_temp)
        # The file itself, under its linker name, wherever a link points.
        shutil.copyfile(library, os.path.join(target, library_name()))
        with open(os.path.join(target, "_version.py"), "w", encoding="utf-8") as f:
            f.write("# Written by the build from the version in wetgas.h.\n"
                    f'__version__ = "{header_version()}"\n')


class sdist_with_c_sources(sdist):
    """sdist, with the C library's sources under csrc/ for the wheel's build."""

    def make_release_tree(self, base_dir, files):
        super().make_release_tree(base_dir, files)
        root = c_sources()
        for part in C_TREE:
            src = os.path.join(root, part)
            dst = os.path.join(base_dir, "csrc", part)
            if os.path.isdir(src):
                shutil.copytree(src, dst, ignore=shutil.ignore_patterns("__pycache__"))
            else:
                os.makedirs(os.path.dirname(dst), exist_ok=True)
                shutil.copyfile(src, dst)


class BinaryDistribution(Distribution):
    """A distribution with a native part: its wheel is tagged for the platform."""

    def has_ext_modules(self):
        return True


commands = {"build_py": build_with_library, "sdist": sdist_with_c_sources}

if bdist_wheel is not None:
    class platform_wheel(bdist_wheel):
        def finalize_options(self):
            super().finalize_options()
            self.root_is_pure = False

        def get_tag(self):
            # ctypes, not the C API: any Python 3 of this platform.
            return "py3", "none", super().get_tag()[2]

    commands["bdist_wheel"] = platform_wheel

setup(version=header_version(), cmdclass=commands, distclass=BinaryDistribution)
