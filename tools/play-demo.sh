#!/usr/bin/env bash
# Sets everything up, builds, and plays the generated demo game in a window.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/build.sh"
game="$top/build/demo"
mkdir -p "$game"
exec "$top/build/myr_rt" --game-dir "$game" "" "" Window "$@"
