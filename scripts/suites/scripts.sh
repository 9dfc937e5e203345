#!/usr/bin/env bash
# The setup scripts' own tests: scripts/programs.py on small files (every
# way a script or program runs another), and scripts/check_commands.sh on
# this machine with programs and package lists given to it.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh scripts
python3 -m unittest discover -s scripts/tests -v
bash scripts/tests/check_commands_test.sh
