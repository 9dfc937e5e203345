#!/usr/bin/env bash
# Opens the chart in a real browser: headless Chromium renders the SVG to a
# PNG of the requested size, which must show each family of curves.
set -euo pipefail
wetgas=$1
out=$2
if ! command -v chromium >/dev/null 2>&1 && ! command -v chromium-browser >/dev/null 2>&1; then
  echo "SKIP: chromium is not installed (Debian package chromium), so the chart cannot be rendered"
  exit 77
fi
rm -rf "$out"
mkdir -p "$out"
"$wetgas" chart --width 1000 --height 700 -o "$out/chart.svg" --png "$out/chart.png" \
  --state tdb=32,rh=40% --state tdb=14,rh=90% --process 'A->B'
# Colours of the saturation curve, the relative-humidity curves, the
# enthalpy and the specific-volume lines as the chart draws them.
python3 "$(dirname "$0")/check_png.py" "$out/chart.png" 1000 700 \
  saturation='#c0141e' rh='#1f5fbf' enthalpy='#2e8b57' volume='#d2691e'
