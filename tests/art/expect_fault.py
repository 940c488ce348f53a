#!/usr/bin/env python3
"""Runs a check that must find a fault: passes only when it exits 1 and prints the expected text.

Usage: expect_fault.py TEXT -- COMMAND...   (a crash or a wrong exit code fails too)
"""
import subprocess
import sys

text, command = sys.argv[1], sys.argv[sys.argv.index("--") + 1 :]
run = subprocess.run(command, capture_output=True, text=True)
print(run.stdout, end="")
print(run.stderr, end="", file=sys.stderr)
if run.returncode != 1 or text not in run.stdout:
    print(f"expected exit 1 and {text!r}; got exit {run.returncode}")
    sys.exit(1)
