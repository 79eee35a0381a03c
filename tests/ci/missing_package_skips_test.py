#!/usr/bin/python3
"""CI's check of skipped tests (.ci/missing-package-skips) on the results ctest writes: a skip
for want of a tool or package fails it, in each wording the tests use; a skip for another reason,
a test that ran and one that failed do not.

Usage: missing_package_skips_test.py <the check>"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop import Checks  # noqa: E402

SKIPPED = '<testcase name="{name}" status="notrun"><skipped message="SKIP_RETURN_CODE=77"/>' \
          '<system-out>{output}</system-out></testcase>'
RAN = '<testcase name="{name}" status="run"><system-out>{output}</system-out></testcase>'
FAILED = '<testcase name="{name}" status="fail"><failure message="Failed"/>' \
         '<system-out>{output}</system-out></testcase>'

# (case, test cases, the check fails)
CASES = (
    ("a tool not installed", [SKIPPED.format(name="unusable_display",
                                             output="skipped: xauth is not installed")], True),
    ("a program missing, with its package",
     [SKIPPED.format(name="orca", output="skipped: orca is missing (package orca)")], True),
    ("a library not available", [SKIPPED.format(
        name="desktop", output="skipped: libwnck through python3-gi is not available (x)")], True),
    ("lintian's own skip", [SKIPPED.format(
        name="lintian", output="-- lintian is not installed, so the package goes unchecked")],
     True),
    ("a skip for want of root", [SKIPPED.format(
        name="SaveCase.AsRoot", output="[  SKIPPED ] needs root")], False),
    ("one of each", [RAN.format(name="ran", output="ok"),
                     SKIPPED.format(name="pts", output="[  SKIPPED ] no pseudo-terminal"),
                     SKIPPED.format(name="weston", output="skipped: weston is not installed")],
     True),
    ("a run test that mentions a missing file",
     [RAN.format(name="ran", output="the copy is missing (as it should be)")], False),
    ("a failed test", [FAILED.format(name="failed", output="FAIL: something")], False),
)


def main():
    checker = sys.argv[1]
    check = Checks()
    with tempfile.TemporaryDirectory(prefix="smekhotvor-ci-") as scratch:
        for case, testcases, fails in CASES:
            results = os.path.join(scratch, "results.xml")
            with open(results, "w") as file:
                file.write('<?xml version="1.0" encoding="UTF-8"?>\n<testsuite>' +
                           "".join(testcases) + "</testsuite>\n")
            done = subprocess.run([checker, results], capture_output=True, text=True)
            check((done.returncode != 0) == fails,
                  f"{case}: {'fails' if fails else 'passes'} ({done.returncode}, "
                  f"{done.stdout.strip()!r} {done.stderr.strip()!r})")
    check.exit()


main()
