#!/usr/bin/env bash
# Sets up and runs every test: native unit and scenario tests, benchmarks (short run), fuzz
# smoke runs, the Windows cross build and the end-to-end journeys under Wine on Xvfb.
# QUILLO_FUZZ_SECONDS sets the time per fuzz target (default 20).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
fuzz_seconds=${QUILLO_FUZZ_SECONDS:-20}
started=$(date +%s)
failed=()
stage() { echo; echo "=== $* ==="; }
record() { local name=$1; shift; "$@" || failed+=("$name"); }

stage "Setting up"
"$root/scripts/setup.sh" test || { echo "setup failed"; exit 1; }

stage "Native build and tests"
native() {
  cmake -S "$root" -B "$build/native" -DCMAKE_BUILD_TYPE=Release >/dev/null &&
    cmake --build "$build/native" -j"$(nproc)" &&
    ctest --test-dir "$build/native" --output-on-failure -j"$(nproc)"
}
record native native

stage "Benchmarks (short run; run build/native/tests/benchmarks by hand for full figures)"
record benchmarks "$build/native/tests/benchmarks" --benchmark_min_time=0.01

stage "Fuzz smoke runs (${fuzz_seconds}s each, ASan + UBSan)"
fuzz() {
  cmake -S "$root" -B "$build/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQUILLO_TESTS=OFF -DQUILLO_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all" \
    >/dev/null && cmake --build "$build/fuzz" -j"$(nproc)" || return 1
  local ok=0 target name corpus log status
  mkdir -p "$build/fuzz/crashes"
  for target in "$build"/fuzz/tests/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus="$build/fuzz/corpus/${name#fuzz_}"
    log="$build/fuzz/$name.log"
    mkdir -p "$corpus"
    cp -n "$root/tests/fuzz/corpus/${name#fuzz_}"/* "$corpus"/ 2>/dev/null || true
    echo "--- $name"
    # The whole output goes to a log and a crashing input to crashes/, to replay by hand.
    "$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
      -artifact_prefix="$build/fuzz/crashes/$name-" "$corpus" >"$log" 2>&1
    status=$?
    grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|Done' "$log"
    if [ "$status" -ne 0 ]; then
      echo "$name failed with status $status: see $log"
      ok=1
    fi
  done
  return $ok
}
record fuzz fuzz

stage "Windows cross build"
record windows-build "$root/scripts/build-windows.sh"

stage "End-to-end journeys under Wine"
# Without DISPLAY the journeys start a virtual display of their own on a free number and stop
# it afterwards, so a desktop or another display in use is never touched.
e2e() {
  env -u DISPLAY QUILLO_SCREENSHOTS="$build/screenshots" QUILLO_NATIVE_BUILD="$build/native" \
    "$root/tests/e2e/run_e2e.sh" "$build/windows"
}
[ -f "$build/windows/Quillo.exe" ] && record e2e e2e || failed+=(e2e)

stage "Summary"
echo "took $(( $(date +%s) - started )) s; screenshots in $build/screenshots"
[ ${#failed[@]} -eq 0 ] || echo "failed stages: ${failed[*]}"
echo "stages: $((5 - ${#failed[@]})) passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
