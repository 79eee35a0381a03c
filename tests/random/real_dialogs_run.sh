#!/usr/bin/env bash
# The long random-input run with the real file dialogs, which a random user may take anywhere: it
# creates folders, renames and deletes what it may. So it runs as a user id nobody has, with the
# folders anyone may write (/tmp, /var/tmp, /dev/shm) replaced by empty ones of its own, in a mount
# namespace of its own. Needs root. Not part of ./test.
# With DISPLAY set it runs on that X server (reached through its abstract socket, since /tmp is
# replaced), otherwise offscreen.
# A sanitizer build keeps the sanitizer settings of the project's test preset, leak suppressions
# included.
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
sanitizers=(ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
            LSAN_OPTIONS=suppressions="$root/.ci/lsan.supp":print_suppressions=0
            UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
exec unshare --mount --propagation private bash -c '
    set -euo pipefail
    for folder in /tmp /var/tmp /dev/shm; do
        mount -t tmpfs -o mode=1777 tmpfs "$folder"
    done
    mkdir /tmp/home && chown "$3:$3" /tmp/home
    cd /tmp/home
    exec setpriv --reuid="$3" --regid="$3" --clear-groups env -i PATH=/usr/bin:/bin \
        HOME=/tmp/home TMPDIR=/tmp "${@:5}" SMEKHOTVOR_REAL_DIALOGS=1 \
        SMEKHOTVOR_RANDOM_EVENTS="$1" SMEKHOTVOR_RANDOM_SEED="$2" "$4"
' run "$events" "$seed" "$uid" "$binary" "${screen[@]}" "${sanitizers[@]}"
