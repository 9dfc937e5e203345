#!/usr/bin/env bash
# Installs a build tree into an empty prefix, then uses the installed tree
# as a stranger would: a C and a C++ program built against it through
# find_package(wetgas) (shared and static library) and through pkg-config,
# the wetgas command and the Python package. Every one of them must report
# the version set in include/wetgas.h, and no installed file may refer to
# the build or source tree.
#
#   install_test.sh <build tree> <source tree> <scratch directory> [<prefix>]
#
# With a prefix, the tree already installed there (an unpacked package, the
# build tree it came from given for the check of references) is used instead.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$3
installed=${4:-}
cmake=${CMAKE_COMMAND:-cmake}
. "$(dirname "$0")/tree_references.sh"

fail() { echo "install test: $*" >&2; exit 1; }

header_version() {
  local major minor patch
  major=$(sed -n 's/^#define WETGAS_VERSION_MAJOR \([0-9]*\)$/\1/p' "$1")
  minor=$(sed -n 's/^#define WETGAS_VERSION_MINOR \([0-9]*\)$/\1/p' "$1")
  patch=$(sed -n 's/^#define WETGAS_VERSION_PATCH \([0-9]*\)$/\1/p' "$1")
  [ -n "$major" ] && [ -n "$minor" ] && [ -n "$patch" ] || fail "no version numbers in $1"
  echo "$major.$minor.$patch"
}
version=$(header_version "$source/include/wetgas.h")
major=${version%%.*}

rm -rf "$work"
mkdir -p "$work"
# A whole path: CMake reads the README's example, written here, from the
# consumer's folder, where a relative path would name nothing.
work=$(cd "$work" && pwd)
if [ -n "$installed" ]; then
  prefix=$(cd "$installed" && pwd)
else
  prefix="$work/prefix"
  "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"
fi

# The files a user needs, found by their role (the library directory is the
# one GNUInstallDirs chose: lib or lib64).
libdir=$(dirname "$(find "$prefix" -name "libwetgas.so.$version" -print -quit)")
[ -d "$libdir" ] || fail "no libwetgas.so.$version installed"
for f in include/wetgas.h bin/wetgas; do
  [ -f "$prefix/$f" ] || fail "$f not installed"
done
for f in "libwetgas.so.$major" libwetgas.so libwetgas_static.a pkgconfig/wetgas.pc \
         cmake/wetgas/wetgasConfig.cmake cmake/wetgas/wetgasConfigVersion.cmake; do
  [ -e "$libdir/$f" ] || fail "$f not installed in $libdir"
done
[ "$(readlink "$libdir/libwetgas.so.$major")" = "libwetgas.so.$version" ] ||
  fail "libwetgas.so.$major does not point to libwetgas.so.$version"
soname=$(objdump -p "$libdir/libwetgas.so.$version" | awk '$1 == "SONAME" {print $2}')
[ "$soname" = "libwetgas.so.$major" ] || fail "SONAME is '$soname', not libwetgas.so.$major"
pydir="$prefix/lib/python3/dist-packages"
[ -f "$pydir/wetgas/__init__.py" ] || fail "Python package not in lib/python3/dist-packages"
[ -f "$pydir/wetgas/libwetgas.so" ] || fail "no shared library beside the Python package"
for h in wetgas.h wetgas.hpp; do
  diff -q "$prefix/include/$h" "$source/include/$h" >/dev/null ||
    fail "installed header differs from include/$h"
done
[ "$(header_version "$prefix/include/wetgas.h")" = "$version" ] || fail "installed header version"

# Nothing refers to the build or source tree (as a whole path: a tree at
# /w is not named by /usr/lib/wetgas): the text files are checked whole;
# ELF files for their run path.
leaks=$(files_naming --text "$prefix" -- "$build" "$source")
[ -z "$leaks" ] || fail "installed files name the build or source tree: $leaks"
# (No process substitution: a bare chroot has no /dev/fd.)
find "$prefix" -type f \( -name 'libwetgas.so*' -o -name wetgas \) | while IFS= read -r elf; do
  readelf -d "$elf" | grep -E 'RPATH|RUNPATH' >"$work/runpath" || true
  if [ -n "$(files_naming "$work/runpath" -- "$build" "$source")" ]; then
    fail "$elf has a run path into the build tree: $(cat "$work/runpath")"
  fi
done

# The exported targets carry the public header's directory and nothing of
# the project's own build: no internal headers, no warning or
# floating-point flags of its sources.
targets="$libdir/cmake/wetgas/wetgasTargets.cmake"
[ -f "$targets" ] || fail "no wetgasTargets.cmake in $libdir/cmake/wetgas"
bad=$(grep -E 'INTERFACE_[A-Z_]+ ' "$targets" |
      grep -v -E 'INTERFACE_INCLUDE_DIRECTORIES "\$\{_IMPORT_PREFIX\}/include"$|INTERFACE_COMPILE_DEFINITIONS "WETGAS_STATIC"$|INTERFACE_LINK_LIBRARIES "Threads::Threads"$' || true)
[ -z "$bad" ] || fail "the exported targets carry more than include/, WETGAS_STATIC and threads: $bad"

check_output() {  # name, output of a consumer
  [ "$2" = "$version 0.3971 4" ] || fail "$1 printed '$2', not '$version 0.3971 4'"
}

# The README's C++ example and the output it shows.
readme_block() {  # marker: the fenced block after the line <!-- readme-MARKER ... -->
  awk -v marker="<!-- readme-$1" '
    index($0, marker) == 1 { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    inside { print }' "$source/README.md"
}
readme_block "example: cpp" >"$work/readme_example.cpp"
readme_block "output: cpp" >"$work/readme_output.txt"
[ -s "$work/readme_example.cpp" ] && [ -s "$work/readme_output.txt" ] ||
  fail "no C++ example with its output in README.md"

# Consumers through the CMake package, configured with nothing but the prefix.
"$cmake" -S "$source/packaging/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$prefix" \
  -DWETGAS_EXPECTED_VERSION="$version" -DCMAKE_BUILD_TYPE=Release \
  -DWETGAS_README_EXAMPLE="$work/readme_example.cpp" >"$work/consumer.log"
"$cmake" --build "$work/consumer" >>"$work/consumer.log"
for exe in consumer_c consumer_cpp consumer_c_static consumer_cpp_static consumer_hpp \
           consumer_hpp_static; do
  check_output "$exe" "$("$work/consumer/$exe")"
done
"$work/consumer/readme_cpp" >"$work/readme_printed.txt" || fail "the README's C++ example failed"
diff -u "$work/readme_output.txt" "$work/readme_printed.txt" >&2 ||
  fail "the README's C++ example prints other than the README shows"
# The shared consumers use the installed library, not one of a build tree.
loaded=$(ldd "$work/consumer/consumer_c" | awk -v so="libwetgas.so.$major" '$1 == so {print $3}')
[ -n "$loaded" ] && [ "$(readlink -f "$loaded")" = "$(readlink -f "$libdir/libwetgas.so.$major")" ] ||
  fail "consumer_c loads '$loaded', not $libdir/libwetgas.so.$major"
# The package refuses another version.
if "$cmake" -S "$source/packaging/consumer" -B "$work/consumer-wrong" -DCMAKE_PREFIX_PATH="$prefix" \
     -DWETGAS_EXPECTED_VERSION="$((major + 1)).0.0" >"$work/consumer-wrong.log" 2>&1; then
  fail "find_package(wetgas $((major + 1)).0.0 EXACT) accepted version $version"
fi

# Consumers through pkg-config.
export PKG_CONFIG_PATH="$libdir/pkgconfig"
export PKG_CONFIG_LIBDIR="$libdir/pkgconfig"
[ "$(pkg-config --modversion wetgas)" = "$version" ] || fail "pkg-config --modversion"
read -r -a flags <<<"$(pkg-config --cflags --libs wetgas)"
cc -std=c99 -Wall -Werror "$source/packaging/consumer/consumer.c" "${flags[@]}" -lm \
   -o "$work/pc_c"
c++ -std=c++11 -Wall -Werror "$source/packaging/consumer/consumer.cpp" "${flags[@]}" \
   -o "$work/pc_cpp"
c++ -std=c++17 -Wall -Wextra -Werror "$source/packaging/consumer/consumer.hpp.cpp" "${flags[@]}" \
   -o "$work/pc_hpp"
for exe in pc_c pc_cpp pc_hpp; do
  check_output "$exe" "$(LD_LIBRARY_PATH="$libdir" "$work/$exe")"
done

# The command.
[ "$("$prefix/bin/wetgas" --version)" = "wetgas $version" ] || fail "wetgas --version"
rh=$("$prefix/bin/wetgas" get RH --tdb 30 --twb 20)
case "$rh" in 0.397*) ;; *) fail "wetgas get RH printed '$rh'" ;; esac

# The Python package, from its installed directory only.
python=/usr/bin/python3
if "$python" -c 'import numpy' 2>/dev/null; then
  out=$(cd "$work" && env -u WETGAS_LIBRARY PYTHONPATH="$pydir" PYTHONDONTWRITEBYTECODE=1 \
        "$python" -c '
import wetgas
print(wetgas.__version__, wetgas.library_path, round(wetgas.State(tdb=30, twb=20).rh, 4))')
  [ "$out" = "$version $pydir/wetgas/libwetgas.so 0.3971" ] ||
    fail "Python printed '$out', not '$version $pydir/wetgas/libwetgas.so 0.3971'"
else
  fail "$python has no numpy (scripts/setup.sh installs python3-numpy)"
fi
echo "install test: version $version installed and used from $prefix"
