#!/usr/bin/python3 -S
"""A stand-in for the `winget` and `choco` command-line tools in black-box tests.

Installed under both names; the name it was started as is the tool. Each call:

1. appends its exact argument list, as one JSON array per line (the tool name first),
   to the file named by KEELGATE_FAKE_TOOL_LOG; and, when KEELGATE_FAKE_TOOL_TIMES names a
   file, two JSON lines there: {"pid": ..., "argv": [...], "start": t} when it begins and
   {"pid": ..., "end": t} just before it ends (t in seconds since the epoch), so that a
   test sees which calls ran at the same time and which one still runs;
2. picks the fixture of the call in the folder KEELGATE_FAKE_TOOL_FIXTURES: the longest
   of "<tool>_<arg1>_<arg2>_..." (all arguments, then one fewer, ... down to the first)
   and then "<tool>" alone for which any fixture file exists. Characters other than
   letters, digits, ".", "-" and "+" in an argument become "_". The fixture files are:
     <name>.gate    a closed gate: while this file exists the call waits before
                    answering (at most ten minutes), its process id in
                    <name>.gate.pid; the test opens the gate by removing the file
     <name>.sleep   seconds to wait before answering (a decimal number); while it
                    waits, its process id is in <name>.sleep.pid
     <name>.txt     raw bytes for standard output (CR LF and spinner noise kept)
     <name>.err     raw bytes for standard error
     <name>.exit    the exit code (decimal or 0x hex; POSIX keeps its low 8 bits)
     <name>.spawn   seconds a child process of the fake's own sleeps; the fake starts
                    it first and writes its process id to <name>.spawn.pid
     <name>.flood   raw bytes written to standard output again and again without end
                    (after the .txt and .err answers): a tool that never stops printing
     <name>.errflood  the same on standard error
   Without a fixture the call prints nothing and exits with 0.
3. when KEELGATE_TEST_EXIT_CODE_DIR names a folder, writes its full exit code (which the
   8-bit POSIX status cannot carry) to the file named by its process id there, for the
   runner of a test build to read.
"""

import json
import os
import re
import sys
import time


def safe(arg):
    return re.sub(r"[^A-Za-z0-9.+\-]", "_", arg)


def fixture_base(folder, tool, args):
    names = []
    parts = [safe(a) for a in args]
    for n in range(len(parts), 0, -1):
        names.append("_".join([tool] + parts[:n]))
    names.append(tool)
    for name in names:
        if len(name) > 200:
            continue
        base = os.path.join(folder, name)
        for ext in (".txt", ".err", ".exit", ".sleep", ".gate", ".flood", ".errflood"):
            if os.path.exists(base + ext):
                return base
    return None


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def record_time(record):
    path = os.environ.get("KEELGATE_FAKE_TOOL_TIMES")
    if path:
        record["pid"] = os.getpid()
        with open(path, "a", encoding="utf-8") as times:
            times.write(json.dumps(record, ensure_ascii=False) + "\n")


def main():
    tool = os.path.basename(sys.argv[0])
    if tool.lower().endswith(".exe"):
        tool = tool[:-4]
    args = sys.argv[1:]

    record_time({"argv": [tool] + args, "start": time.time()})
    log_path = os.environ.get("KEELGATE_FAKE_TOOL_LOG")
    if log_path:
        with open(log_path, "a", encoding="utf-8") as log:
            log.write(json.dumps([tool] + args, ensure_ascii=False) + "\n")
    try:
        return answer(tool, args)
    finally:
        record_time({"end": time.time()})


def answer(tool, args):
    folder = os.environ.get("KEELGATE_FAKE_TOOL_FIXTURES", "")
    base = fixture_base(folder, tool, args) if folder else None
    if base is None:
        return 0

    spawn = read(base + ".spawn")
    if spawn is not None and spawn.strip():
        import subprocess
        child = subprocess.Popen([sys.executable, "-c", "import time; time.sleep(%f)" % float(spawn.strip())])
        with open(base + ".spawn.pid", "w") as f:
            f.write(str(child.pid))

    if os.path.exists(base + ".gate"):
        with open(base + ".gate.pid", "w") as f:
            f.write(str(os.getpid()))
        deadline = time.monotonic() + 600
        while os.path.exists(base + ".gate") and time.monotonic() < deadline:
            time.sleep(0.02)

    delay = read(base + ".sleep")
    if delay is not None and delay.strip():
        with open(base + ".sleep.pid", "w") as f:
            f.write(str(os.getpid()))
        time.sleep(float(delay.strip()))

    out = read(base + ".txt")
    if out:
        sys.stdout.buffer.write(out)
        sys.stdout.buffer.flush()
    err = read(base + ".err")
    if err:
        sys.stderr.buffer.write(err)
        sys.stderr.buffer.flush()

    for ext, stream in ((".flood", sys.stdout.buffer), (".errflood", sys.stderr.buffer)):
        unit = read(base + ext)
        if unit:
            flood(stream, unit)

    code = read(base + ".exit")
    if code is not None and code.strip():
        return report_exit_code(int(code.strip(), 0))
    return 0


def flood(stream, unit):
    block = unit * max(1, (1 << 20) // len(unit))
    try:
        while True:
            stream.write(block)
            stream.flush()
    except (BrokenPipeError, OSError):
        os._exit(1)


def report_exit_code(code):
    folder = os.environ.get("KEELGATE_TEST_EXIT_CODE_DIR")
    if folder and code != code & 0xFF:
        with open(os.path.join(folder, str(os.getpid())), "w") as f:
            f.write(str(code))
    return code & 0xFF


if __name__ == "__main__":
    sys.exit(main())
