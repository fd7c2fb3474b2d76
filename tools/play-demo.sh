#!/usr/bin/env bash
# Sets everything up, builds (which writes the demo game to build/demo), and
# plays the demo game in a window.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/build.sh"
exec "$top/build/myr_rt" --game-dir "$top/build/demo" "" "" Window "$@"
