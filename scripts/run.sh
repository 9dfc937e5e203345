#!/usr/bin/env bash
# Sets up, builds and runs the main job: every property of an example state,
# air at 30 °C dry bulb and 20 °C wet bulb at standard sea-level pressure.
# Installs only the compiler, CMake and the command's libraries, and builds
# only the library and the command (preset command, build/command).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh cli
cmake --preset command >/dev/null
cmake --build --preset command -j "${WETGAS_JOBS:-$(nproc)}" >/dev/null
./build/command/cli/wetgas state --tdb 30 --twb 20
