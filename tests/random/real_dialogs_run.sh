#!/usr/bin/env bash
# The long random-input run with the real file dialogs, which a random user may take anywhere: it
# creates folders, renames and deletes what it may. So it runs as a user id nobody has, with the
# folders anyone may write (/tmp, /var/tmp, /dev/shm) replaced by empty ones of its own, in a mount
# namespace of its own. Needs root. Not part of ./test.
# With DISPLAY set it runs on that X server (reached through its abstract socket, since /tmp is
# replaced), otherwise offscreen.
# A sanitizer build keeps the sanitizer settings of the project's test preset, leak suppressions
# included. Any build runs, wherever it lies: the test program and the suppressions are copied into
# the new /tmp, since a build or a checkout under one of the replaced folders would be hidden.
# Usage: [DISPLAY=:N] real_dialogs_run.sh <random_input_tests> [events] [first seed]
set -euo pipefail
binary=$(realpath "$1")
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
events=${2:-100000}
seed=${3:-1}
uid=${SMEKHOTVOR_RUN_UID:-42000}
if [ -n "${DISPLAY:-}" ]; then
    screen=(SMEKHOTVOR_TESTS_ON_DISPLAY=1 QT_QPA_PLATFORM=xcb DISPLAY="$DISPLAY")
else
    screen=(QT_QPA_PLATFORM=offscreen)
fi
# Where the run finds its copies, out of the random user's reach (root's, in the new /tmp).
copies=/tmp/run
sanitizers=(ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
            LSAN_OPTIONS=suppressions="$copies/lsan.supp":print_suppressions=0
            UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
exec unshare --mount --propagation private bash -c '
    set -euo pipefail
    # Held open, the two files can still be read once the folder they lie in is covered.
    exec 3<"$4" 4<"$5"
    for folder in /tmp /var/tmp /dev/shm; do
        mount -t tmpfs -o mode=1777 tmpfs "$folder"
    done
    mkdir -m 0755 "$6"
    install -m 0755 /dev/fd/3 "$6/random_input_tests"
    install -m 0644 /dev/fd/4 "$6/lsan.supp"
    exec 3<&- 4<&-
    mkdir /tmp/home && chown "$3:$3" /tmp/home
    cd /tmp/home
    exec setpriv --reuid="$3" --regid="$3" --clear-groups env -i PATH=/usr/bin:/bin \
        HOME=/tmp/home TMPDIR=/tmp "${@:7}" SMEKHOTVOR_REAL_DIALOGS=1 \
        SMEKHOTVOR_RANDOM_EVENTS="$1" SMEKHOTVOR_RANDOM_SEED="$2" "$6/random_input_tests"
' run "$events" "$seed" "$uid" "$binary" "$root/.ci/lsan.supp" "$copies" "${screen[@]}" \
    "${sanitizers[@]}"
