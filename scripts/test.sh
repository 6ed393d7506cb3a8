#!/usr/bin/env bash
# Builds and runs the whole test suite: once as a normal build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then the tests that run
# formatters on threads (several batches at once) under ThreadSanitizer; then
# builds the fuzzers with clang and runs each for a fixed number of runs from
# a seed corpus of the golden batches and 837 files.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKLV_SANITIZE=ON -DKLV_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# Only klv837p and its tests are built under ThreadSanitizer: the formatters
# share nothing, and these tests run them on threads.
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKLV_SANITIZE_THREAD=ON -DKLV_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan -j "$jobs" --target klv837p cli_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp \
  build-tsan/tests/cli_tests --gtest_filter='*SeveralBatches*'

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKLV_SANITIZE=ON \
  -DKLV_FUZZ=ON -DKLV_BUILD_TESTS=OFF -DKLV_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target format_batch_fuzzer report_reader_fuzzer
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
mkdir -p "$corpus/batches" "$corpus/files"
for d in tests/golden/*/; do
  name=$(basename "$d")
  cp "$d/batch.txt" "$corpus/batches/$name.txt"
  if [ -s "$d/expected.837" ]; then cp "$d/expected.837" "$corpus/files/$name.837"; fi
done
cp tests/reports/data/*.837 "$corpus/files/"
# Inputs the fuzzers once found faults with stay in the corpus as regression cases.
cp fuzz/regressions/format_batch/* "$corpus/batches/"
build-fuzz/fuzz/format_batch_fuzzer -runs=2000 -seed=1 "$corpus/batches"
build-fuzz/fuzz/report_reader_fuzzer -runs=500 -seed=1 "$corpus/files"
