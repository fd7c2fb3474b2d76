#!/usr/bin/env bash
# Sets everything up, builds, and plays the generated demo game in a window.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/build.sh"
game="$top/build/demo"
mkdir -p "$game"
# The demo game carries everything it needs: no resource package.
[ -e "$game/MYR_RT.ini" ] || printf '[MYR_RT]\nFullPackageFlag=1\nGameTitle=Demo\n' > "$game/MYR_RT.ini"
exec "$top/build/myr_rt" --game-dir "$game" "" "" Window "$@"
