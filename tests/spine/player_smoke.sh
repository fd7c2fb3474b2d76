#!/usr/bin/env bash
# The real player, run as a user would, once per case:
#   closes on SIGTERM / SIGHUP: the demo game under SDL's dummy video driver,
#     which saves every presented frame as a BMP; once one exists, the signal
#     must close the player with status 0 within a few seconds (also the
#     battle test of the training group);
#   shows the title: in test play (no logos) a saved frame shows the demo's
#     title picture (its sun and its hill) within seconds; SIGTERM then gives
#     status 0; that frame is kept at TITLE_FRAME for review;
#   no game: a folder without MYR_RT.qdb ends at once with status 1 and a line
#     naming the folder;
#   no display: with no SDL_VIDEODRIVER and no display to show a window on,
#     status 1 and SDL's reason;
#   a battle test whose group is no number: status 1 and the error line.
# Usage: player_smoke.sh PLAYER DEMO_WRITER TITLE_FRAME
set -u
player=$1
demo_writer=$2
title_frame=$3
work=$(cd "$(mktemp -d)" && pwd -P)  # as the player names it
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_VIDEO_DUMMY_SAVE_FRAMES=1
# The user's folders stay untouched.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
failures=0
fail() { echo "$1: $2"; failures=$((failures + 1)); }

# Sends the signal to the running player: it must end within 3 seconds with
# status 0.
stops_on() {
  local case=$1 signal=$2 pid=$3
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
  stops_on "$case" "$signal" $pid
}

# "R G B" of the pixel at (x, y) of the 320 x 240 game screen in a saved
# frame: a BMP of the window, bottom-up or top-down, 24 or 32 bits a pixel.
pixel() {
  local file=$1 x=$2 y=$3
  read -r offset width height bits < <({ od -An -tu4 -j10 -N4 "$file"; od -An -td4 -j18 -N8 "$file";
                                         od -An -tu2 -j28 -N2 "$file"; } | tr '\n' ' ')
  local bytes=$((bits / 8)) rows=${height#-}
  local scale=$((width / 320)) stride=$(((width * bits / 8 + 3) / 4 * 4))
  local row=$((y * scale))
  [ "$height" -gt 0 ] && row=$((rows - 1 - row))
  od -An -tu1 -j$((offset + row * stride + x * scale * bytes)) -N3 "$file" | awk '{ print $3, $2, $1 }'
}

# The sun of the title picture is orange, its hill green.
is_title() {
  local r g b
  read -r r g b < <(pixel "$1" 250 50)
  [ "$r" -gt 150 ] && [ "$g" -gt 80 ] && [ "$b" -lt 100 ] || return 1
  read -r r g b < <(pixel "$1" 10 230)
  [ "$g" -gt "$r" ] && [ "$g" -gt "$b" ]
}

shows_the_title() {
  local case="shows the title" game="$work/game-title" shown=""
  rm -f "$title_frame"  # a failed run keeps no earlier title
  "$demo_writer" "$game" >/dev/null || { fail "$case" "the demo game was not written"; return; }
  "$player" --game-dir "$game" KWILMARO "" Window &
  local pid=$!
  for _ in $(seq 200); do
    local newest
    newest=$(ls -t "$game"/SDL_window*.bmp 2>/dev/null | head -1)
    if [ -n "$newest" ] && is_title "$newest"; then
      shown=yes
      mkdir -p "$(dirname "$title_frame")" && cp "$newest" "$title_frame" ||
        fail "$case" "the title frame was not kept at $title_frame"
      break
    fi
    kill -0 $pid 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$shown" ] || fail "$case" "no saved frame showed the title picture within 10 seconds"
  stops_on "$case" TERM $pid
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
shows_the_title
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
