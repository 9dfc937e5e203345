#!/usr/bin/env bash
# The chart as pictures: rendered to PNG with rsvg-convert (what --png uses
# where it is found) and opened in a real browser (headless Chromium, what
# people will look at the SVG with); each picture must have the requested
# size and show each family of curves, the process arrow and the comfort
# region. A renderer that is not installed is skipped; with neither, the
# test is skipped.
set -euo pipefail
wetgas=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
check=(python3 "$(dirname "$0")/check_png.py")
# Colours of the saturation curve, the relative-humidity curves, the
# enthalpy and the specific-volume lines and the comfort region as the chart
# draws them.
colours=(saturation='#c0141e' rh='#1f5fbf' enthalpy='#2e8b57' volume='#d2691e')
chart=(chart --width 1000 --height 700 --state tdb=32,rh=40% --state tdb=14,rh=90%
       --process 'A->B' --comfort summer)
rendered=0
for renderer in rsvg chromium; do
  case $renderer in
    rsvg) command -v rsvg-convert >/dev/null 2>&1 || { echo "no rsvg-convert: skipped"; continue; } ;;
    chromium) { command -v chromium || command -v chromium-browser; } >/dev/null 2>&1 ||
                { echo "no chromium: skipped"; continue; } ;;
  esac
  "$wetgas" "${chart[@]}" -o "$out/chart-$renderer.svg" --png "$out/chart-$renderer.png" \
    --png-renderer "$renderer"
  echo "$renderer:"
  "${check[@]}" "$out/chart-$renderer.png" 1000 700 "${colours[@]}"
  rendered=$((rendered + 1))
done
if [ "$rendered" -eq 0 ]; then
  echo "SKIP: neither rsvg-convert (librsvg2-bin) nor chromium is installed"
  exit 77
fi
