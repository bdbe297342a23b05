#!/usr/bin/env python3
"""Compiles, for syntax only, as for Windows, every test file with a Windows branch that the
Windows builds do not compile.

The Windows stage (scripts/windows_test.sh) builds src/ and the tests of the platform, utils,
core and app layers with their support for Windows for real. The tests of the interface and of
the program started whole run on the stand-in only; their Windows branches are checked here
with `x86_64-w64-mingw32-g++ -fsyntax-only` against this machine's Qt headers, which take their
Windows declarations when _WIN32 is defined. Each file gets the include folders and
definitions of its own Linux compile (from the build's compile_commands.json).
    scripts/windows_syntax_check.py BUILD_DIR
"""
import json
import pathlib
import re
import shlex
import subprocess
import sys

WINDOWS_BRANCH = re.compile(r"^\s*#\s*(if|ifdef|ifndef|elif)\b.*\b(Q_OS_WIN|_WIN32)\b", re.M)
COMPILER = "x86_64-w64-mingw32-g++-posix"
# The test folders that the Windows test build compiles (tests/windows_tests.cmake).
COMPILED_FOR_WINDOWS = ("platform", "utils", "core", "app", "support", "fakes", "tools")  # the thread model with std::mutex, as Qt's MinGW builds use


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build-test").resolve()
    entries = json.loads((build / "compile_commands.json").read_text())
    failed = 0
    checked = 0
    for entry in sorted(entries, key=lambda e: e["file"]):
        source = pathlib.Path(entry["file"])
        try:
            relative = source.relative_to(root)
        except ValueError:
            continue
        if relative.parts[0] != "tests" or relative.parts[1] in COMPILED_FOR_WINDOWS:
            continue
        if not WINDOWS_BRANCH.search(source.read_text(encoding="utf-8")):
            continue
        words = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
        command = [COMPILER, "-fsyntax-only", "-Werror", *windows_flags(words[1:]), str(source)]
        checked += 1
        result = subprocess.run(command, cwd=entry.get("directory", str(build)), capture_output=True, text=True)
        if result.returncode != 0:
            failed += 1
            print(f"FAILED {relative}\n{result.stdout}{result.stderr}", file=sys.stderr)
        else:
            print(f"ok     {relative}")
    print(f"-- {checked} files with a Windows branch checked, {failed} failed")
    return 1 if failed else 0


def windows_flags(words):
    """The include folders, definitions, language standard and warnings of a Linux compile."""
    flags = []
    i = 0
    while i < len(words):
        word = words[i]
        if word in ("-I", "-isystem", "-D") and i + 1 < len(words):
            i += 1
            word += (" " if word == "-isystem" else "") + words[i]
        if word.startswith("-isystem"):
            folder = word[len("-isystem"):].strip()
            if "mkspecs" not in folder:  # the Linux make spec has no business in a Windows compile
                flags += ["-isystem", folder]
        elif word.startswith(("-I", "-D", "-std=", "-W")):
            flags.append(word)
        i += 1
    return flags


if __name__ == "__main__":
    sys.exit(main())
