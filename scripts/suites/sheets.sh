#!/usr/bin/env bash
# The spreadsheet front ends. Calc: builds the shared library (build/sheets)
# and from it wetgas.oxt, installs that with unopkg into a private profile,
# and runs one headless soffice that loads, recalculates and exports a sheet
# using every worksheet function (calc/tests/roundtrip.py), each cell
# compared with the library; the same soffice computes the formulas the
# docs show (calc/tests/doc_formulas.py), which must give what the pages
# say (docs/check_examples.py). unopkg will not install into root's own
# profile, so as root both run as the unprivileged user nobody.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh sheets
root=$PWD
jobs=${WETGAS_JOBS:-$(nproc)}
out=$root/build/sheets
program=/usr/lib/libreoffice/program

cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DWETGAS_TESTS=OFF -DWETGAS_EXAMPLES=OFF \
      -DWETGAS_TOOLS= >/dev/null
cmake --build "$out" -j "$jobs" --target wetgas >/dev/null
/usr/bin/python3 calc/build_oxt.py "$out/libwetgas.so" "$out/wetgas.oxt"
/usr/bin/python3 windows/gen_workbook.py "$out/wetgas-examples.xlsx"
/usr/bin/python3 windows/gen_xlsm.py "$out/wetgas-examples.xlsm" windows/wetgas.bas
echo "sheets suite: built $out/wetgas.oxt, $out/wetgas-examples.xlsx and .xlsm"
# The .xlsm's package and compound file, read back by a reader of the test's own.
/usr/bin/python3 windows/tests/check_xlsm.py "$out/wetgas-examples.xlsm" windows/wetgas.bas

/usr/bin/python3 docs/check_examples.py --front sheet --emit "$out/doc_formulas.json"

# A private profile and pipe, so that runs do not meet each other or a
# person's LibreOffice.
work=$(mktemp -d /tmp/wetgas-sheets.XXXXXX)
soffice_pid=""
cleanup() {
  if [ -n "$soffice_pid" ]; then kill "$soffice_pid" 2>/dev/null || true; fi
  cd /
  rm -rf "$work"
}
trap cleanup EXIT
# Everything the unprivileged user reads is copied here: the checkout may
# lie where only root can read (/root).
cp "$out/wetgas.oxt" "$out/wetgas-examples.xlsx" "$out/wetgas-examples.xlsm" calc/tests/roundtrip.py windows/gen_workbook.py \
   windows/wetgas.bas calc/tests/doc_formulas.py calc/tests/uno_pipe.py "$out/doc_formulas.json" \
   tests/requests/requests.txt "$work/"
cd "$work"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$work"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
profile="file://$work/profile"
pipe="wetgas_sheets_$$"

timeout 120 env HOME="$work" "${as_user[@]}" "$program/unopkg" add \
  "-env:UserInstallation=$profile" "$work/wetgas.oxt"
echo "sheets suite: installed the extension with unopkg"
installed=$(find "$work/profile" -name libwetgas.so -path '*/uno_packages/cache/*/wetgas.oxt/*' |
            head -n 1)
[ -n "$installed" ] || { echo "sheets suite: the installed extension has no libwetgas.so" >&2; exit 1; }

HOME=$work timeout 300 "${as_user[@]}" "$program/soffice" --headless --invisible --norestore \
  --nologo --nodefault "-env:UserInstallation=$profile" "--accept=pipe,name=$pipe;urp;" \
  >"$work/soffice.log" 2>&1 &
soffice_pid=$!
set +e
HOME=$work PYTHONDONTWRITEBYTECODE=1 timeout 120 "${as_user[@]}" /usr/bin/python3 \
  "$work/doc_formulas.py" "$pipe" "$work/doc_formulas.json" "$work/doc_results.json"
docs_rc=$?
HOME=$work PYTHONDONTWRITEBYTECODE=1 timeout 240 "${as_user[@]}" /usr/bin/python3 \
  "$work/roundtrip.py" "$installed" "$pipe" "$work" "$work/wetgas-examples.xlsx" "$work/wetgas.bas" \
  "$work/wetgas-examples.xlsm" "$work/requests.txt"
rc=$?
set -e
# The driver ends soffice; if it failed before that, soffice is ended here.
for _ in $(seq 60); do
  kill -0 "$soffice_pid" 2>/dev/null || break
  sleep 0.5
done
kill "$soffice_pid" 2>/dev/null || true
wait "$soffice_pid" 2>/dev/null || true
soffice_pid=""
cp "$work"/roundtrip.ods "$work"/roundtrip.csv "$work"/wetgas-examples.ods "$work"/doc_results.json \
   "$out/" 2>/dev/null || true
if [ "$rc" -ne 0 ] || [ "$docs_rc" -ne 0 ]; then
  cat "$work/soffice.log" >&2
  [ "$rc" -ne 0 ] && exit "$rc"
  exit "$docs_rc"
fi
# The formulas of the docs against what the pages show.
/usr/bin/python3 "$root/docs/check_examples.py" --front sheet --results "$out/doc_results.json"
