#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-16 in build-fuzz/ and gives each a
# short run with a fixed seed over the seed corpus that its own code writes
# with the game builder. Any finding fails; its input is kept in
# build-fuzz/artifacts/. MYR_FUZZ_SECONDS sets the length of each run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-fuzz"
seconds=${MYR_FUZZ_SECONDS:-4}
cmake -S "$top" -B "$build" -G Ninja -DMYR_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 >/dev/null
cmake --build "$build" --parallel "$(nproc)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/artifacts"
mapfile -t targets < <(find "$build/fuzz" -type f -name 'fuzz_*' -perm -u+x | sort)
pids=()
for bin in "${targets[@]}"; do
  name=$(basename "$bin")
  mkdir -p "$work/$name"
  MYR_FUZZ_WRITE_CORPUS="$work/$name" "$bin"
  "$bin" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$build/artifacts/$name-" "$work/$name" >"$work/$name.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  name=$(basename "${targets[$i]}")
  if wait "${pids[$i]}"; then
    echo "fuzz: $name clean ($(grep -o 'Done [0-9]* runs' "$work/$name.log" || echo 'no run count'))"
  else
    echo "fuzz: $name FOUND A PROBLEM"
    tail -40 "$work/$name.log"
    status=1
  fi
done
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no targets built"; status=1; }
exit $status
