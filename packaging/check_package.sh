#!/usr/bin/env bash
# Checks a package made by CPack: it holds exactly the files a user needs
# (nothing from the build tree: no objects, no CMake scratch files, no test
# programs) and no file in it names the build or source tree. The Debian
# package is then unpacked and its tree used like an installed one
# (install_test.sh); the Windows zip is checked for the DLL's exports and
# version resource.
#
#   check_package.sh deb <package.deb> <build tree> <source tree> <scratch>
#   check_package.sh zip <package.zip> <build tree> <source tree> <scratch>
set -euo pipefail
kind=$1
package=$(readlink -f "$2")
build=$(cd "$3" && pwd)
source=$(cd "$4" && pwd)
work=$5
. "$(dirname "$0")/tree_references.sh"

fail() { echo "package check: $(basename "$package"): $*" >&2; exit 1; }

major=$(sed -n 's/^#define WETGAS_VERSION_MAJOR \([0-9]*\)$/\1/p' "$source/include/wetgas.h")
minor=$(sed -n 's/^#define WETGAS_VERSION_MINOR \([0-9]*\)$/\1/p' "$source/include/wetgas.h")
patch=$(sed -n 's/^#define WETGAS_VERSION_PATCH \([0-9]*\)$/\1/p' "$source/include/wetgas.h")
version=$major.$minor.$patch

rm -rf "$work"
mkdir -p "$work/root"

# The docs every package carries: the README, the changelog and docs/*.md.
docs() {
  local dir=$1
  echo "$dir/README.md"
  echo "$dir/CHANGELOG.md"
  for f in "$source"/docs/*.md; do echo "$dir/$(basename "$f")"; done
}

case "$kind" in
  deb)
    dpkg-deb -x "$package" "$work/root"
    [ "$(dpkg-deb -f "$package" Package)" = wetgas ] || fail "package name"
    [ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "version is not $version"
    depends=$(dpkg-deb -f "$package" Depends)
    case "$depends" in *libc6*) ;; *) fail "no run-time dependencies found: '$depends'" ;; esac
    libdir=$(cd "$work/root" && find usr -name "libwetgas.so.$version" -printf '%h\n')
    [ -n "$libdir" ] || fail "no libwetgas.so.$version"
    {
      echo usr/bin/wetgas
      echo usr/include/wetgas.h
      echo usr/include/wetgas.hpp
      for f in "libwetgas.so" "libwetgas.so.$major" "libwetgas.so.$version" libwetgas_static.a \
               pkgconfig/wetgas.pc cmake/wetgas/wetgasConfig.cmake \
               cmake/wetgas/wetgasConfigVersion.cmake cmake/wetgas/wetgasTargets.cmake \
               cmake/wetgas/wetgasTargets-release.cmake; do
        echo "$libdir/$f"
      done
      for f in "$source"/python/wetgas/*.py; do
        echo "usr/lib/python3/dist-packages/wetgas/$(basename "$f")"
      done
      echo usr/lib/python3/dist-packages/wetgas/_version.py
      echo usr/lib/python3/dist-packages/wetgas/py.typed
      echo usr/lib/python3/dist-packages/wetgas/libwetgas.so
      docs usr/share/doc/wetgas
    } | sort >"$work/expected"
    ;;
  zip)
    (cd "$work/root" && unzip -q "$package")
    top=wetgas-$version-win64
    [ -d "$work/root/$top" ] || fail "no folder $top"
    {
      for f in bin/wetgas.dll lib/libwetgas.dll.a lib/wetgas.lib lib/libwetgas_static.a \
               include/wetgas.h include/wetgas.hpp vba/wetgas.bas vba/wetgas-examples.xlsm \
               dotnet/Wetgas.cs lib/pkgconfig/wetgas.pc \
               lib/cmake/wetgas/wetgasConfig.cmake lib/cmake/wetgas/wetgasConfigVersion.cmake \
               lib/cmake/wetgas/wetgasTargets.cmake lib/cmake/wetgas/wetgasTargets-release.cmake; do
        echo "$top/$f"
      done
      docs "$top/docs"
    } | sort >"$work/expected"
    ;;
  *) fail "unknown kind $kind" ;;
esac

# Exactly the expected files and links, no more and no fewer.
(cd "$work/root" && find . \( -type f -o -type l \) -printf '%P\n' | sort) >"$work/found"
if ! diff -u "$work/expected" "$work/found" >"$work/files.diff"; then
  cat "$work/files.diff" >&2
  fail "files differ from the expected list (- missing, + unexpected)"
fi

# No file, binary or text, names the build or source tree as a whole path
# (the binaries are stripped: no debug information with compile directories).
leaks=$(files_naming "$work/root" -- "$build" "$source")
[ -z "$leaks" ] || fail "files name the build or source tree: $leaks"

# The header and the VBA module are the ones of the source tree.
header=$(find "$work/root" -path '*/include/wetgas.h')
cmp -s "$header" "$source/include/wetgas.h" || fail "header differs from include/wetgas.h"

case "$kind" in
  deb)
    [ -L "$work/root/usr/lib/python3/dist-packages/wetgas/libwetgas.so" ] ||
      fail "the Python package's library is not a link to the installed one"
    [ -e "$work/root/usr/lib/python3/dist-packages/wetgas/libwetgas.so" ] ||
      fail "the Python package's library link is dangling"
    # The unpacked tree serves outside programs, the command and Python.
    bash "$source/packaging/install_test.sh" "$build" "$source" "$work/use" "$work/root/usr"
    ;;
  zip)
    cmp -s "$work/root/$top/vba/wetgas.bas" "$source/windows/wetgas.bas" ||
      fail "VBA module differs from windows/wetgas.bas"
    cmp -s "$work/root/$top/dotnet/Wetgas.cs" "$source/dotnet/Wetgas.cs" ||
      fail "C# binding differs from dotnet/Wetgas.cs"
    python3 "$source/windows/tests/check_xlsm.py" "$work/root/$top/vba/wetgas-examples.xlsm" \
      "$source/windows/wetgas.bas" || fail "vba/wetgas-examples.xlsm is not sound"
    dll="$work/root/$top/bin/wetgas.dll"
    objdump=x86_64-w64-mingw32-objdump
    exports=$("$objdump" -p "$dll" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
              awk '/\[/ && $NF ~ /^wetgas_/ {print $NF}' | sort | tr '\n' ' ')
    # Exactly the functions the header declares.
    declared=$(grep -o 'WETGAS_CALL  *wetgas_[a-z_]*' "$source/include/wetgas.h" |
               awk '{print $2}' | sort | tr '\n' ' ')
    [ "$exports" = "$declared" ] || fail "DLL exports '$exports', the header declares '$declared'"
    # Only Windows system DLLs: the runtime is linked in.
    imports=$("$objdump" -p "$dll" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z' | sort -u |
              tr '\n' ' ')
    case "$imports" in
      *libgcc*|*libstdc*|*libwinpthread*) fail "DLL needs MinGW runtime DLLs: $imports" ;;
    esac
    # The version resource carries the header's version (UTF-16 strings).
    python3 - "$dll" "$version" <<'EOF' || fail "DLL version resource does not hold $version"
import sys
data = open(sys.argv[1], "rb").read()
key = "FileVersion".encode("utf-16-le")
i = data.find(key)
value = data[i + len(key):i + len(key) + 64].decode("utf-16-le", "replace").lstrip("\0")
sys.exit(0 if i >= 0 and i % 2 == 0 and value.startswith(sys.argv[2] + "\0") else 1)
EOF
    ;;
esac
echo "package check: $(basename "$package"): $(wc -l <"$work/found") files, as expected"
