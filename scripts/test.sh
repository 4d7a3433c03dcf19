#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, a build under AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target for a while. Fails on any failure or report.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-60}

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_WERROR=ON >/dev/null
ninja -C build
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizers"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_WERROR=ON -DZV_SANITIZE=ON \
      -DZV_BENCH=OFF >/dev/null
ninja -C build-asan
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== benchmarks (one short pass, to see they run)"
for b in build/bench/bench_*; do
  [ -x "$b" ] && "$b" --benchmark_min_time=0.01 >/dev/null
done

echo "== fuzz (${fuzz_seconds}s per target)"
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DZV_FUZZ=ON -DZV_BENCH=OFF >/dev/null
targets=$(cd fuzz && ls *.cpp | sed 's/\.cpp$//')
ninja -C build-fuzz $targets
pids=()
for t in $targets; do
  mkdir -p "build-fuzz/corpus/$t"
  # Seeds kept with the sources, where a target has them.
  [ -d "fuzz/corpus/$t" ] && cp -n fuzz/corpus/"$t"/* "build-fuzz/corpus/$t/"
  # A fixed seed, so that a failure here can be repeated by running the same line.
  ./build-fuzz/fuzz/"$t" -seed="${FUZZ_SEED:-1}" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=0 "build-fuzz/corpus/$t" $([ -d "fuzz/corpus/$t" ] && echo "fuzz/corpus/$t") \
      >"build-fuzz/$t.log" 2>&1 &
  pids+=($!)
done
status=0
i=0
for t in $targets; do
  if ! wait "${pids[$i]}"; then
    echo "fuzz target $t failed:"; tail -40 "build-fuzz/$t.log"; status=1
  fi
  i=$((i + 1))
done
exit $status
