#!/usr/bin/env bash
# Builds Oriel with AddressSanitizer, UndefinedBehaviorSanitizer and warnings as errors, then
# runs every test (windows offscreen). The benchmarks and fuzz harness are built, not run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
# Every C++ file keeps the repository's format; a file that drifted fails here, before the build.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
else
    find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print \
        | xargs clang-format --dry-run --Werror
fi
launcher=()
if command -v ccache >/dev/null; then
    # Optional: a developer with ccache shares compiled objects between checkouts.
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
    -DORIEL_SANITIZE=ON -DORIEL_WERROR=ON -DORIEL_TESTS=ON -DORIEL_BENCH=ON
cmake --build build-test
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
