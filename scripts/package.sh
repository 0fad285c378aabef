#!/usr/bin/env bash
# Builds a Release copy in BUILD_DIR (default build/package) and makes the Debian
# package of it; prints the package's path. Install it with: sudo apt install ./cksstat_*.deb
#   scripts/package.sh [BUILD_DIR]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
dir=$(realpath -m "${1:-$repo/build/package}")
"$repo/scripts/setup.sh" >&2
# Debian's hardening flags (stack protector, fortified functions, read-only relocations bound at start).
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S "$repo" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >&2
cmake --build "$dir" -j "$(nproc)" >&2
rm -f "$dir"/cksstat_*.deb
(cd "$dir" && cpack -G DEB >&2)
ls "$dir"/cksstat_*.deb
