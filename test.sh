#!/usr/bin/env bash
# Installs what the build and the tests need, then builds and runs the whole test
# suite twice: a plain build (build-test/) and one with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/). A private Firebird server runs on a
# loopback port of its own for the tests that go through a server, and is stopped
# again at the end.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
. scripts/common.sh
. scripts/packages.sh
. scripts/test-server.sh
. scripts/package-check.sh

zanderol_need_packages "${zanderol_program_packages[@]}" "${zanderol_test_packages[@]}"

# The tests that go through a server get a Firebird server of their own (port,
# configuration, security database, lock directory), stopped again at the end.
trap zanderol_stop_test_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
zanderol_start_test_server

# CI allows 90 minutes on 2 cores; the times show where they go.
build_and_test() { # preset of CMakePresets.json
    local preset=$1 start=$SECONDS
    zanderol_say "building the $preset preset"
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    zanderol_say "built the $preset preset in $((SECONDS - start)) s; testing it"
    start=$SECONDS
    ctest --preset "$preset"
    zanderol_say "tested the $preset preset in $((SECONDS - start)) s"
}

build_and_test test
zanderol_check_package build-test

# The asan test preset keeps leak checking on for the program's own code;
# scripts/lsan.supp names the libraries whose allocations live until exit by design.
# The sanitizer's own record of dynamically allocated thread-local blocks (of the
# plugins the Firebird client loads) can hold garbage that crashes the leak check
# itself at exit; without that record (intercept_tls_get_addr=0) the blocks are still
# found, and scanned, through the thread's own pointers to them.
build_and_test asan

# The parsers of text from outside the program, under libFuzzer for a while each.
fuzz_start=$SECONDS
fuzz/run.sh -max_total_time=30
zanderol_say "fuzzed the parsers in $((SECONDS - fuzz_start)) s"

zanderol_say "all tests passed in both builds"
