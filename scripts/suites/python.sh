#!/usr/bin/env bash
# The Python package: builds the shared library in its own tree (build/python),
# stages the package beside it and runs the package's tests with the
# interpreter that has numpy, pandas, dask and pytest (Debian's /usr/bin/python3;
# the python3 first on PATH may be another one).
set -euo pipefail
cd "$(dirname "$0")/../.."

has_modules() {
  "$1" -c 'import numpy, pandas, dask.array, dask.dataframe, pytest' >/dev/null 2>&1
}
python=""
for candidate in /usr/bin/python3 "$(command -v python3 || true)"; do
  if [ -n "$candidate" ] && [ -x "$candidate" ] && has_modules "$candidate"; then
    python=$candidate
    break
  fi
done
if [ -z "$python" ]; then
  echo "python suite: no Python interpreter with numpy, pandas, dask and pytest" >&2
  exit 1
fi
echo "python suite: $python ($("$python" --version 2>&1))"

cmake -S . -B build/python -DCMAKE_BUILD_TYPE=Release -DWETGAS_TESTS=OFF \
      -DWETGAS_EXAMPLES=OFF >/dev/null
cmake --build build/python -j "$(nproc)" --target wetgas_python

export PYTHONPATH="$PWD/build/python/python"
export PYTHONDONTWRITEBYTECODE=1
# Bounded: a hung worker process must not hold up the whole run.
set +e
timeout --kill-after=30 1200 "$python" -m pytest -q -p no:cacheprovider python/tests
rc=$?
set -e
if [ "$rc" -eq 5 ]; then
  echo "python suite: pytest collected no tests" >&2
  exit 1
fi
exit "$rc"
