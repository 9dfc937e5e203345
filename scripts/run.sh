#!/usr/bin/env bash
# Sets up, builds and runs the main job: the properties of an example state.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" >/dev/null
./build/release/wetgas_example
