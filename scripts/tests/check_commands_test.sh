#!/usr/bin/env bash
# scripts/check_commands.sh on this machine, on programs given to it: npm,
# which a Node.js of another origin may bundle and Debian's nodejs does
# not, passes only with the list entry that brings it where it is missing;
# a program run that is not on the machine fails, one only looked for
# does not; one of several alternatives is enough; a program of a package
# that no list brings fails.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

programs() {  # lines of KIND NAMES into a file
  local f=$work/programs.$((n += 1)) line
  : >"$f"
  for line in "$@"; do printf '%s\t-\t(test)\n' "${line/ /$'\t'}" >>"$f"; done
  echo "$f"
}
check() {  # expected status, what, lists, programs...; the words it printed
  local want=$1 what=$2 lists=$3 rc=0
  shift 3
  bash scripts/check_commands.sh --lists "$lists" --programs "$(programs "$@")" >"$work/out" 2>&1 || rc=$?
  if { [ "$want" = pass ] && [ "$rc" -ne 0 ]; } || { [ "$want" = fail ] && [ "$rc" -eq 0 ]; }; then
    echo "check commands test: FAILED: $what (exit $rc):"
    cat "$work/out"
    failed=1
  else
    if [ "$want" = pass ]; then echo "check commands test: $what: passes"
    else echo "check commands test: $what: refused, as it should be"; fi
  fi
}
n=0

check pass "npm and node with the package lists" scripts/packages.d "run npm" "run node|nodejs"
mkdir "$work/no-npm"
for f in scripts/packages.d/*.txt; do sed 's/[^ ]*?npm//' "$f" >"$work/no-npm/${f##*/}"; done
check fail "npm without the entry that brings it" "$work/no-npm" "run npm"
grep -q 'npm' "$work/out" || { echo "check commands test: FAILED: the refusal names no npm"; failed=1; }
check fail "a program that is not here" scripts/packages.d "run wetgas-no-such-program"
check pass "a program only looked for that is not here" scripts/packages.d "probe wetgas-no-such-program"
check pass "one of two alternatives" scripts/packages.d "run wetgas-no-such-program|sh"
mkdir "$work/build-only"
cp scripts/packages.d/build.txt "$work/build-only/"
check fail "a program of a package that no list brings" "$work/build-only" "run cppcheck"
check pass "a program of minimal Debian" "$work/build-only" "run sed" "run /bin/sh"
exit "$failed"
