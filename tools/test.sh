#!/usr/bin/env bash
# Sets everything up, builds, gives every fuzz target a short fixed-seed run,
# and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/build.sh"
"$top/tools/fuzz-smoke.sh"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$top/build" --output-on-failure --parallel "$(nproc)" --timeout 300
