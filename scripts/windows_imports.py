#!/usr/bin/env python3
"""Checks that the Windows program's folder holds every DLL its files import that Windows
does not have: the Qt libraries and the mingw-w64 run-time (lib*.dll). Windows' own DLLs
(kernel32.dll, user32.dll, ...) are left to Windows.
    scripts/windows_imports.py DIST_DIR
"""
import pathlib
import re
import subprocess
import sys

OURS = re.compile(r"^(qt6\w*|lib[\w+\-]*)\.dll$", re.I)


def main() -> int:
    dist = pathlib.Path(sys.argv[1])
    files = [p for p in dist.rglob("*") if p.suffix.lower() in (".exe", ".dll")]
    present = {p.name.lower() for p in files}
    missing = []
    for path in files:
        dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", str(path)], capture_output=True, text=True, check=True)
        for name in re.findall(r"DLL Name: (\S+)", dump.stdout):
            if OURS.match(name) and name.lower() not in present:
                missing.append(f"{path.relative_to(dist)} imports {name}")
    for line in missing:
        print(f"windows_imports: {line}, which is not in {dist}", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
