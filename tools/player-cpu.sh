#!/usr/bin/env bash
# The real player's share of one core over ten seconds, read from /proc: the
# demo game (a fresh copy) in test play under SDL's dummy drivers, on its
# title, since the dummy driver brings no keys. The field's share, with keys,
# is bench/player's (build/bench/player/bench_player).
# Usage: tools/player-cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
seconds=${2:-10}
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; rm -rf "$work"' EXIT
pid=
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The user's own settings and saves stay untouched.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
"$build/tools/demo/myr_demo_game" "$work/game" >/dev/null
"$build/myr_rt" --game-dir "$work/game" KWILMARO "" Window &
pid=$!
# utime + stime of all the process's threads, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
sleep 2  # start-up and the title's opening
before=$(ticks)
sleep "$seconds"
after=$(ticks)
kill -TERM $pid
wait $pid
pid=
awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
  'BEGIN { printf "myr_rt on the title: %.2f s of CPU in %d s, %.1f %% of one core\n", t / hz, s, 100 * t / hz / s }'
