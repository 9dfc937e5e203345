#!/usr/bin/env bash
# Sets up, builds and runs the main job: every property of an example state,
# air at 30 °C dry bulb and 20 °C wet bulb at standard sea-level pressure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" >/dev/null
./build/release/cli/wetgas state --tdb 30 --twb 20
