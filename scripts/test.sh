#!/usr/bin/env bash
# Builds everything and runs every test, in six stages:
#   release  the Release build (plug-in, tools, benchmarks) and the whole suite;
#   juce8    the same build and suite against JUCE 8.0.12, from the archive beside the
#            repository (../shared/juce/JUCE-8.0.12.tar.gz), unpacked once into the stage's
#            folder; skipped, and counted so, where the archive is not there;
#   asan     the suite again under AddressSanitizer and UndefinedBehaviorSanitizer (clang);
#   tsan     the thread-safety test under ThreadSanitizer (clang);
#   fuzz     each libFuzzer target for a bounded time, from its committed seed corpus (clang,
#            built in the asan stage's folder with the same sanitizers);
#   ardour   the built LV2 and VST3 in Debian's Ardour 7, headless (the Release folder's
#            tests labelled "ardour", about 15 s).
# KESTRANI_TEST_STAGES picks stages ("release juce8 asan tsan fuzz ardour" by default),
# KESTRANI_FUZZ_SECONDS the time per fuzz target (45 by default), KESTRANI_BUILD_DIR the Release
# folder ("build"); the JUCE 8 and sanitizer folders sit beside it with the suffixes -juce8,
# -asan and -tsan. KESTRANI_JOBS sets the parallel jobs of the builds and tests (all cores by
# default).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs="${KESTRANI_JOBS:-$(nproc)}"
build="${KESTRANI_BUILD_DIR:-build}"
stages=" ${KESTRANI_TEST_STAGES:-release juce8 asan tsan fuzz ardour} "
fuzz_seconds="${KESTRANI_FUZZ_SECONDS:-45}"
# A fixed mutation seed makes a run repeat the same inputs in the same order, so a run that
# passed here passes again on an equal or slower machine; set KESTRANI_FUZZ_SEED=0 for a
# fresh seed each run (libFuzzer then prints the one it chose).
fuzz_seed="${KESTRANI_FUZZ_SEED:-1}"

stage() { [[ "$stages" == *" $1 "* ]]; }

started=$SECONDS
report() { echo "== $1 done after $((SECONDS - started)) s"; }

# Tests counted over the stages, for the summary line at the end. It is printed on every exit,
# also when a stage stops the run (set -e), and the exit status is kept; a run stopped by
# something other than a counted test (a build, a tool) counts that as one failure.
passed=0
failed=0
skipped=0
summary() {
    local status=$?
    trap - EXIT
    if ((status != 0 && failed == 0)); then
        echo "stopped with exit status $status before any test failed"
        failed=1
    fi
    echo "tests: $passed passed, $failed failed, $skipped skipped"
    exit "$status"
}
trap summary EXIT
run_ctest() {
    local log
    log="$(mktemp)"
    local status=0
    ctest "$@" 2>&1 | tee "$log" || status=$?
    local line total bad skips
    line="$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)"
    # ctest counts a skipped (or disabled) test among the passed ones and lists it apart.
    skips="$(grep -cE '^[[:space:]]*[0-9]+ - .* \((Skipped|Disabled)\)$' "$log" || true)"
    rm -f "$log"
    if [[ "$line" =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
        bad="${BASH_REMATCH[1]}"
        total="${BASH_REMATCH[2]}"
        passed=$((passed + total - bad - skips))
        failed=$((failed + bad))
        skipped=$((skipped + skips))
    fi
    return "$status"
}

# Every sanitizer report fails the run, with a stack to read.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

if stage release; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKESTRANI_BUILD_TESTS=ON -DKESTRANI_BUILD_TOOLS=ON \
        -DKESTRANI_BUILD_BENCHMARKS=ON
    cmake --build "$build" -j "$jobs"
    run_ctest --test-dir "$build" -j "$jobs" --output-on-failure --label-exclude ardour
    report "Release build and tests"
fi

# JUCE 8.0.12 as JUCE's own source tree, unpacked from the archive that sits beside the
# repository; the sanitizer and fuzz stages stay on the installed JUCE 7.
juce8_archive="../shared/juce/JUCE-8.0.12.tar.gz"
if stage juce8; then
    if [ -f "$juce8_archive" ]; then
        juce8="${build}-juce8"
        mkdir -p "$juce8"
        juce8_source="$(cd "$juce8" && pwd)/JUCE-8.0.12"
        if [ ! -f "$juce8_source/CMakeLists.txt" ]; then
            # Unpacked beside its final name and moved there whole, so that an interrupted
            # run unpacks it again rather than building a partial tree.
            rm -rf "$juce8_source.unpacking"
            mkdir -p "$juce8_source.unpacking"
            tar xzf "$juce8_archive" -C "$juce8_source.unpacking"
            rm -rf "$juce8_source"
            mv "$juce8_source.unpacking/JUCE-8.0.12" "$juce8_source"
            rm -rf "$juce8_source.unpacking"
        fi
        cmake -S . -B "$juce8" -DCMAKE_BUILD_TYPE=Release -DKESTRANI_BUILD_TESTS=ON -DKESTRANI_BUILD_TOOLS=ON \
            -DKESTRANI_BUILD_BENCHMARKS=ON -DKESTRANI_JUCE_SOURCE_DIR="$juce8_source"
        cmake --build "$juce8" -j "$jobs"
        run_ctest --test-dir "$juce8" -j "$jobs" --output-on-failure --label-exclude ardour
        report "JUCE 8.0.12 build and tests"
    else
        echo "== juce8 skipped: $juce8_archive is not there (it comes beside the repository, in shared/juce/)"
        skipped=$((skipped + 1))
    fi
fi

# The sanitizer builds take only the targets they run: the tests (and the command-line host
# that a test drives), the fuzz targets, the thread-safety test.
asan="${build}-asan"
if stage asan || stage fuzz; then
    CC=clang CXX=clang++ cmake -S . -B "$asan" -DCMAKE_BUILD_TYPE=Release -DKESTRANI_BUILD_TESTS=ON \
        -DKESTRANI_BUILD_TOOLS=ON -DKESTRANI_BUILD_FUZZERS=ON \
        -DKESTRANI_SANITIZE="address,undefined,fuzzer-no-link"
fi

if stage asan; then
    cmake --build "$asan" -j "$jobs" --target kestrani-tests
    # The plug-in binary test and the window test load the plug-ins, which only the Release stage builds.
    run_ctest --test-dir "$asan" -j "$jobs" --output-on-failure --exclude-regex '^(PluginBinary|StandaloneWindowTest)'

    report "AddressSanitizer and UndefinedBehaviorSanitizer tests"
fi

if stage tsan; then
    tsan="${build}-tsan"
    CC=clang CXX=clang++ cmake -S . -B "$tsan" -DCMAKE_BUILD_TYPE=Release -DKESTRANI_BUILD_TESTS=ON \
        -DKESTRANI_BUILD_TOOLS=OFF -DKESTRANI_SANITIZE=thread
    cmake --build "$tsan" -j "$jobs" --target ThreadSafetyTest
    tsan_log="$(mktemp)"
    tsan_status=0
    "$tsan/tests/ThreadSafetyTest" 2>&1 | tee "$tsan_log" || tsan_status=$?
    tsan_passed="$(grep -Eo '^\[  PASSED  \] [0-9]+' "$tsan_log" | grep -Eo '[0-9]+$' || echo 0)"
    tsan_skipped="$(grep -Eo '^\[  SKIPPED \] [0-9]+' "$tsan_log" | grep -Eo '[0-9]+$' || echo 0)"
    tsan_failed="$(grep -Eo '^\[  FAILED  \] [0-9]+' "$tsan_log" | grep -Eo '[0-9]+$' || echo 0)"
    rm -f "$tsan_log"
    passed=$((passed + tsan_passed))
    skipped=$((skipped + tsan_skipped))
    failed=$((failed + tsan_failed))
    ((tsan_status == 0))
    report "ThreadSanitizer test"
fi

if stage fuzz; then
    cmake --build "$asan" -j "$jobs" --target kestrani-fuzzers

    # Each target starts from its committed seeds (tests/fuzz/corpus/<name>) and writes what it
    # finds into a scratch corpus and, on a failure, the input into the build folder. The
    # targets run side by side: each is single-threaded.
    pids=()
    names=()
    for fuzzer in "$asan"/fuzz/*Fuzzer; do
        name="$(basename "$fuzzer" Fuzzer)"
        name="${name,,}"
        seeds="tests/fuzz/corpus/$name"
        scratch="$asan/fuzz-work/$name"
        mkdir -p "$scratch" "$asan/fuzz-failures"
        dictionary=()
        if [ -f "tests/fuzz/$name.dict" ]; then dictionary=(-dict="tests/fuzz/$name.dict"); fi
        # Further libFuzzer flags of a target, such as the preset target's input limit: a preset is
        # about 3 KB, and longer inputs mostly repeat what a full one holds at twice the parse time.
        options=()
        if [ -f "tests/fuzz/$name.options" ]; then read -r -a options < "tests/fuzz/$name.options"; fi

        "$fuzzer" -seed="$fuzz_seed" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
            -artifact_prefix="$asan/fuzz-failures/$name-" "${dictionary[@]}" "${options[@]}" "$scratch" "$seeds" \
            > "$asan/fuzz-work/$name.log" 2>&1 &
        pids+=("$!")
        names+=("$name")
    done

    fuzz_failed=0
    for i in "${!pids[@]}"; do
        if wait "${pids[$i]}"; then
            echo "fuzz ${names[$i]}: $(grep -E '^Done' "$asan/fuzz-work/${names[$i]}.log" || true)"
            passed=$((passed + 1))
        else
            echo "fuzz ${names[$i]} FAILED; log follows (input saved under $asan/fuzz-failures/)"
            tail -n 80 "$asan/fuzz-work/${names[$i]}.log"
            fuzz_failed=$((fuzz_failed + 1))
        fi
    done
    failed=$((failed + fuzz_failed))
    ((fuzz_failed == 0))
    report "fuzzing"
fi

if stage ardour; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKESTRANI_BUILD_TESTS=ON -DKESTRANI_BUILD_TOOLS=ON
    cmake --build "$build" -j "$jobs" --target ArdourSessionTest
    run_ctest --test-dir "$build" -j 2 --output-on-failure --label-regex ardour
    report "Ardour sessions"
fi

# Every test of every stage, fuzz targets counted one each: the EXIT trap prints the summary.
