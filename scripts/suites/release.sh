#!/usr/bin/env bash
# Release packages: builds the Debian package (with the tarball of the same
# tree) in build/release12-deb and the Windows zip in build/release12-mingw,
# checks what each holds, uses the unpacked Debian tree like an installed
# one, and installs the Debian package in a clean Debian root made with
# debootstrap, where the command, the Python package and outside C and C++
# programs must work with nothing but the package and its dependencies, and
# the Python wheel installs into a venv with pip, offline.
# Prints the time of each step.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh cli release
root=$(pwd)
jobs=${WETGAS_JOBS:-$(nproc)}
step_start=$(date +%s)

step() {
  local now
  now=$(date +%s)
  echo "release suite: $1 ($(( now - step_start )) s)"
  step_start=$now
}

deb_tree=build/release12-deb
mingw_tree=build/release12-mingw

# Linux: prefix /usr, so that the library goes to Debian's multiarch
# directory; only the folders that are packaged.
cmake -S . -B "$deb_tree" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DWETGAS_TESTS=OFF -DWETGAS_EXAMPLES=OFF "-DWETGAS_TOOLS=cli;python" >/dev/null
cmake --build "$deb_tree" -j "$jobs" >"$deb_tree/build.log" 2>&1 ||
  { cat "$deb_tree/build.log"; exit 1; }
rm -rf "$deb_tree/packages"
(cd "$deb_tree" && cpack -G "DEB;TGZ" >cpack.log 2>&1) || { cat "$deb_tree/cpack.log"; exit 1; }
deb=$(ls "$deb_tree"/packages/wetgas_*.deb)
step "built $deb"

cmake -S . -B "$mingw_tree" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DWETGAS_TESTS=OFF -DWETGAS_EXAMPLES=OFF -DWETGAS_TOOLS= \
      >/dev/null
cmake --build "$mingw_tree" -j "$jobs" >"$mingw_tree/build.log" 2>&1 ||
  { cat "$mingw_tree/build.log"; exit 1; }
rm -rf "$mingw_tree/packages"
(cd "$mingw_tree" && cpack -G ZIP >cpack.log 2>&1) || { cat "$mingw_tree/cpack.log"; exit 1; }
zip=$(ls "$mingw_tree"/packages/wetgas-*-win64.zip)
step "built $zip"

# The Python wheel, with the library of this tree in it (the python suite
# builds it from the sdist and tests it; here it goes into the clean root).
# Built from a copy of python/: setuptools writes its egg-info and build
# folders beside the sources, and the python suite builds in python/ at the
# same time. The C sources are linked in for the version in the header.
rm -rf "$deb_tree/wheel" "$deb_tree/wheel-src"
mkdir -p "$deb_tree/wheel-src"
cp -r python "$deb_tree/wheel-src/python"
for part in CMakeLists.txt cmake include src README.md CHANGELOG.md; do
  ln -s "$root/$part" "$deb_tree/wheel-src/$part"
done
lib=$(ls "$deb_tree"/libwetgas.so.*.*.*)
WETGAS_WHEEL_LIBRARY="$root/$lib" /usr/bin/python3 -m build --wheel --no-isolation \
  --outdir "$deb_tree/wheel" "$deb_tree/wheel-src/python" >"$deb_tree/wheel.log" 2>&1 ||
  { cat "$deb_tree/wheel.log"; exit 1; }
wheel=$(ls "$deb_tree"/wheel/wetgas-*.whl)
step "built $wheel"

bash packaging/check_package.sh deb "$deb" "$deb_tree" . "$deb_tree/check"
step "checked the Debian package and used its unpacked tree"
bash packaging/check_package.sh zip "$zip" "$mingw_tree" . "$mingw_tree/check"
step "checked the Windows zip"

# A clean Debian: a minimal root of the running release, the package
# installed there by apt with its dependencies, then the installed-tree test
# run inside. No file systems are mounted into the root.
chroot_dir="$root/$deb_tree/clean-root"
rm -rf "$chroot_dir"
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
mirror=http://deb.debian.org/debian
if [ "$(id -u)" -ne 0 ]; then
  # chroot needs root; the unpacked tree was checked above.
  echo "release suite: not root: the package was checked unpacked, not in a clean root"
  exit 0
fi
command -v debootstrap >/dev/null || { echo "release suite: debootstrap missing" >&2; exit 1; }
[ -n "$suite" ] || { echo "release suite: not a Debian release" >&2; exit 1; }
if ! debootstrap --variant=minbase "$suite" "$chroot_dir" "$mirror" >"$deb_tree/debootstrap.log" 2>&1; then
  tail -20 "$deb_tree/debootstrap.log"
  echo "release suite: debootstrap of $suite from $mirror failed" >&2
  exit 1
fi
step "made a clean $suite root"
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
mkdir -p "$chroot_dir/opt/check/include"
cp "$deb" "$chroot_dir/opt/check/"
# What the installed-tree test compares with and reads: the public headers,
# and the README with the C++ example it builds.
cp include/wetgas.h include/wetgas.hpp "$chroot_dir/opt/check/include/"
cp README.md "$chroot_dir/opt/check/"
cp -r packaging "$chroot_dir/opt/check/"
cp "$wheel" "$chroot_dir/opt/check/"
set +e
chroot "$chroot_dir" /bin/sh -c '
  set -e
  export DEBIAN_FRONTEND=noninteractive
  log=/opt/check/apt.log
  apt-get update -qq >$log 2>&1 || { cat $log; exit 1; }
  apt-get install -y -qq --no-install-recommends /opt/check/wetgas_*.deb >>$log 2>&1 ||
    { cat $log; exit 1; }
  # What a user then brings to build against it, and the Recommends.
  apt-get install -y -qq --no-install-recommends python3-numpy gcc g++ make cmake \
    pkg-config binutils >>$log 2>&1 || { cat $log; exit 1; }
  command -v wetgas
  bash /opt/check/packaging/install_test.sh /opt/check /opt/check /tmp/use /usr
  # The wheel as a Python user installs it: a venv that takes numpy from
  # Debian, pip with no index; the library inside the wheel, not the one
  # of the Debian package.
  apt-get install -y -qq --no-install-recommends python3-venv >>$log 2>&1 || { cat $log; exit 1; }
  python3 -m venv --system-site-packages /opt/venv
  /opt/venv/bin/pip install --no-index --disable-pip-version-check --quiet /opt/check/wetgas-*.whl
  cd /tmp && /opt/venv/bin/python -c "
import wetgas
assert wetgas.library_path.startswith(\"/opt/venv/\"), wetgas.library_path
assert round(wetgas.State(tdb=30, twb=20).rh, 4) == 0.3971
print(\"wheel in a venv:\", wetgas.__version__, wetgas.library_path)"
' 2>&1
rc=$?
set -e
# Nothing is mounted there, so the whole root can go.
if grep -q " $chroot_dir" /proc/mounts; then
  echo "release suite: something is mounted in $chroot_dir; left in place" >&2
  exit 1
fi
rm -rf "$chroot_dir"
[ "$rc" -eq 0 ] || { echo "release suite: the package failed in a clean $suite root" >&2; exit 1; }
step "installed and used the package in a clean $suite root"
