#!/usr/bin/env bash
# The real player, run as a user would, once per case:
#   closes on SIGTERM / SIGHUP: the demo game under SDL's dummy video driver,
#     which saves every presented frame as a BMP; once one exists, the signal
#     must close the player with status 0 within a few seconds;
#     (also the battle test of the training group);
#   no game: a folder without MYR_RT.qdb ends at once with status 1 and a line
#     naming the folder;
#   no display: with no SDL_VIDEODRIVER and no display to show a window on,
#     status 1 and SDL's reason;
#   a battle test whose group is no number: status 1 and the error line.
# Usage: player_smoke.sh PLAYER DEMO_WRITER
set -u
player=$1
demo_writer=$2
work=$(cd "$(mktemp -d)" && pwd -P)  # as the player names it
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_VIDEO_DUMMY_SAVE_FRAMES=1
# The user's folders stay untouched.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
failures=0
fail() { echo "$1: $2"; failures=$((failures + 1)); }

# closes_on SIGNAL [WORD...]: the command words, "" "" Window when none are given.
closes_on() {
  local signal=$1 case="closes on SIG$1 $*" game="$work/game-$1-$#"
  shift
  local words=("$@")
  [ ${#words[@]} -gt 0 ] || words=("" "" Window)
  "$demo_writer" "$game" >/dev/null || { fail "$case" "the demo game was not written"; return; }
  "$player" --game-dir "$game" "${words[@]}" &
  local pid=$!
  for _ in $(seq 100); do
    compgen -G "$game/SDL_window*.bmp" >/dev/null && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.05
  done
  if ! compgen -G "$game/SDL_window*.bmp" >/dev/null; then
    kill -KILL $pid 2>/dev/null
    fail "$case" "no frame was presented"
    return
  fi
  kill -"$signal" $pid
  for _ in $(seq 60); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 $pid 2>/dev/null; then
    kill -KILL $pid
    fail "$case" "the player did not close within 3 seconds"
    return
  fi
  wait $pid
  local status=$?
  [ $status -eq 0 ] || fail "$case" "exit status $status"
}

# Runs the player to its end: expects the status and a line of stderr that
# begins with the text.
ends_with() {
  local case=$1 status=$2 text=$3
  shift 3
  local err="$work/stderr" got
  timeout 20 "$@" 2>"$err" >/dev/null
  got=$?
  [ $got -eq "$status" ] || fail "$case" "exit status $got, not $status"
  awk -v text="$text" 'index($0, text) == 1 { found = 1 } END { exit !found }' "$err" ||
    fail "$case" "no line of stderr begins with '$text': $(cat "$err")"
}

closes_on TERM
closes_on HUP
# The battle test on the demo's training dummy, and a group that is no number.
closes_on TERM BattleTest "" Window 5

mkdir -p "$work/empty"
ends_with "no game" 1 "myr_rt: no game in $work/empty (MYR_RT.qdb is missing); give one with --game-dir DIR" \
  "$player" --game-dir "$work/empty" "" "" Window

"$demo_writer" "$work/shown" >/dev/null
ends_with "no display" 1 "myr_rt: cannot open a window: " \
  env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY "$player" --game-dir "$work/shown" "" "" Window

ends_with "battle test without a group number" 1 "Myr Demo: Invalid Monsters Group" \
  "$player" --game-dir "$work/shown" BattleTest "" Window 12a

[ $failures -eq 0 ]
