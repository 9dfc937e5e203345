#!/usr/bin/env bash
# The Python package as users get it: builds the sdist, and from the sdist the
# wheel (which builds the shared library with CMake), offline with Debian's
# build, setuptools and wheel; installs the wheel into a fresh venv that sees
# Debian's numpy, pandas, xarray and dask; and runs the package's tests with
# that venv's interpreter against the installed package, not the sources.
# The interpreter is Debian's /usr/bin/python3 (the python3 first on PATH may
# be another one, without Debian's packages).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh python
root=$PWD

modules='import numpy, pandas, xarray, dask.array, dask.dataframe, pytest, build, setuptools, wheel, venv, ensurepip, mypy'
python=""
for candidate in /usr/bin/python3 "$(command -v python3 || true)"; do
  if [ -n "$candidate" ] && [ -x "$candidate" ] && "$candidate" -c "$modules" >/dev/null 2>&1; then
    python=$candidate
    break
  fi
done
if [ -z "$python" ]; then
  echo "python suite: no Python interpreter with numpy, pandas, xarray, dask, pytest," \
       "build, setuptools, wheel, venv and mypy" >&2
  exit 1
fi
echo "python suite: $python ($("$python" --version 2>&1))"

out=$root/build/python-wheel
rm -rf "$out"
mkdir -p "$out"
# Without isolation nothing is downloaded: the build uses the installed
# setuptools and wheel. The wheel is built from the unpacked sdist, so the
# sdist is proved to carry everything the build needs.
if ! CMAKE_BUILD_PARALLEL_LEVEL="${WETGAS_JOBS:-$(nproc)}" "$python" -m build --no-isolation --outdir "$out/dist" \
     python >"$out/build.log" 2>&1; then
  cat "$out/build.log" >&2
  echo "python suite: the sdist or the wheel did not build" >&2
  exit 1
fi
wheel=$(ls "$out"/dist/wetgas-*.whl)
"$python" -m venv --system-site-packages "$out/venv"
"$out/venv/bin/python" -m pip install --no-index --disable-pip-version-check --quiet "$wheel"
echo "python suite: installed $(basename "$wheel") into $out/venv"

export PYTHONDONTWRITEBYTECODE=1
export WETGAS_TEST_INSTALLED="$out/venv"
unset WETGAS_LIBRARY PYTHONPATH
# Bounded: a hung worker process must not hold up the whole run. From a
# directory outside the checkout, so that nothing but the venv provides wetgas.
cd "$out"
set +e
timeout --kill-after=30 1200 "$out/venv/bin/python" -m pytest -q -p no:cacheprovider \
  "$root/python/tests"
rc=$?
set -e
if [ "$rc" -eq 5 ]; then
  echo "python suite: pytest collected no tests" >&2
  exit 1
fi
[ "$rc" -eq 0 ] || exit "$rc"

# The type hints the wheel carries (py.typed): a client typed against the
# installed package, and the package's own code, checked by mypy.
"$python" -m mypy --cache-dir "$out/mypy-cache" --python-executable "$out/venv/bin/python" \
  "$root/python/tests/typed_client.py"
"$python" -m mypy --cache-dir "$out/mypy-cache" --ignore-missing-imports --check-untyped-defs \
  "$root/python/wetgas"
