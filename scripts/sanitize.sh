#!/usr/bin/env bash
# Installs what is missing, builds a Debug build with AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-sanitize and runs every test there.
# Arguments go to ctest (say, -R 'StandardKeys' to run some of the tests).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh" build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTARVELA_SANITIZE=ON -DTARVELA_BUILD_BENCH=OFF
cd "$root/build-sanitize"
# Leaks are not looked for: Qt keeps some of its own until the process ends.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 900 "$@"
