#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test against a private test server.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
"$repo/scripts/setup.sh"
"$repo/scripts/build.sh"
ctest --test-dir "$repo/build" --output-on-failure -j 2 "$@"
