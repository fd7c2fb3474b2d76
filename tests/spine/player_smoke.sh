#!/usr/bin/env bash
# Starts the player on a copy of the demo game under SDL's dummy video driver,
# which saves every presented frame as a BMP; once one exists, SIGTERM must
# close the player with status 0 within a few seconds.
set -u
player=$1
demo=$2
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
cp -R "$demo"/. "$game"/
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_VIDEO_DUMMY_SAVE_FRAMES=1
# The demo is a complete game: it needs no resource package. The user's
# folders stay untouched.
export XDG_CONFIG_HOME="$game/config" XDG_DATA_HOME="$game/data"
"$player" --game-dir "$game" "" "" Window &
pid=$!
for _ in $(seq 100); do
  compgen -G "$game/SDL_window*.bmp" >/dev/null && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.05
done
if ! compgen -G "$game/SDL_window*.bmp" >/dev/null; then
  echo "no frame was presented"
  kill -KILL $pid 2>/dev/null
  exit 1
fi
kill -TERM $pid
for _ in $(seq 60); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.05
done
if kill -0 $pid 2>/dev/null; then
  echo "the player did not close within 3 seconds of SIGTERM"
  kill -KILL $pid
  exit 1
fi
wait $pid
status=$?
[ $status -eq 0 ] || { echo "exit status $status"; exit 1; }
