#!/usr/bin/env bash
# The C# binding: checks that dotnet/Wetgas.cs is what dotnet/gen_cs.py
# derives from include/wetgas.h, builds and installs the library into a
# prefix of its own, compiles Wetgas.cs with Mono's mcs as a library against
# the reference assemblies of .NET Framework 4.6.1 (the first to implement
# .NET Standard 2.0; Debian packages no .NET Standard reference assembly),
# then the tests against that library, and runs them and the examples of
# docs/dotnet.md under Mono against the installed libwetgas.so. The tests
# compare the binding with the C calls over the shared table of requests,
# tests/requests/requests.txt. (Wine runs no .NET program without Wine's own
# Mono, which Debian does not package: the DLL is tested under Wine by the
# windows suite, from C.) Prints the time of each step.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh dotnet
root=$(pwd)
jobs=${WETGAS_JOBS:-$(nproc)}
step_start=$(date +%s)

step() {
  local now
  now=$(date +%s)
  echo "dotnet suite: $1 ($(( now - step_start )) s)"
  step_start=$now
}

python3 dotnet/gen_cs.py --check

tree=$root/build/dotnet
rm -rf "$tree/bin"
mkdir -p "$tree/bin"
libdir=$(dirname "$(scripts/install_library.sh "$tree" "$jobs")")
step "built and installed the library in $tree/prefix"

export WETGAS_REQUESTS=$root/tests/requests/requests.txt

api=/usr/lib/mono/4.6.1-api
mcs -langversion:7 -target:library -nostdlib -noconfig -warnaserror+ -doc:"$tree/bin/Wetgas.xml" \
    -r:"$api/mscorlib.dll" -r:"$api/System.dll" -r:"$api/System.Core.dll" \
    -out:"$tree/bin/Wetgas.dll" dotnet/Wetgas.cs
mcs -langversion:7 -warnaserror+ -r:"$tree/bin/Wetgas.dll" -out:"$tree/bin/tests.exe" \
    dotnet/tests/Tests.cs
step "compiled Wetgas.cs and the tests"

export LD_LIBRARY_PATH=$libdir MONO_PATH=$tree/bin
timeout --kill-after=30 600 mono "$tree/bin/tests.exe"
step "ran the tests under Mono"
python3 docs/check_examples.py --front csharp --wetgas-dll "$tree/bin/Wetgas.dll"
step "ran the C# examples of the README and the docs under Mono"
