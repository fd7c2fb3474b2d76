#!/usr/bin/env bash
# Sets everything up, builds, gives every fuzz target a short fixed-seed run,
# runs every test and a short soak (the demo played with random keys); then
# builds once more with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ (no benchmarks) and runs every test and the short soak there,
# so that a read past a buffer fails too.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/build.sh"
"$top/tools/fuzz-smoke.sh"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$top/build" --output-on-failure --parallel "$(nproc)" --timeout 300
"$top/build/bench/soak/soak" --frames 10000

cmake -S "$top" -B "$top/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMYR_SANITIZE=ON \
  -DMYR_BENCH=OFF >/dev/null
cmake --build "$top/build-asan" --parallel "$(nproc)"
export LSAN_OPTIONS="suppressions=$top/tools/lsan-suppressions.txt"
ctest --test-dir "$top/build-asan" --output-on-failure --parallel "$(nproc)" --timeout 300
"$top/build-asan/bench/soak/soak" --frames 10000
