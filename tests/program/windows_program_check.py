#!/usr/bin/env python3
"""The Windows program, started as a Windows user starts it, under Wine.

Runs TarvelloKeelgate.exe from the folder of the zip (nothing else on Wine's search path)
on a private Xvfb display, in a Wine session of its own on the prefix WINEPREFIX (an
initialised prefix whose session is not running: the session is started here, on the
display, because Wine's desktop process takes the display it was started with), with a new
data folder in the prefix's %LOCALAPPDATA% holding only the setting "scan for updates on
startup", the fake "winget" and "choco" of the Windows tests first on the user's search
path, where Windows keeps it (the registry), and the uninstall entries of UNINSTALL_REG
in the registry (installed applications, a system component and an update among them).
It checks that:
  - the window appears with its title, at its size;
  - the scan at start-up reads the registry's applications and asks the fake "winget list"
    with the program's arguments;
  - installed_index.json, config.json and app.log are written in the prefix's data folder,
    as on the stand-in;
  - the Installed Apps page shows what "winget" answered (a screenshot is kept and looked at);
  - text typed into the two search boxes (the Installed Apps filter, Search Apps) is drawn,
    with Wine's own face for "Segoe UI", taller than the one the program is made for
    (screenshots wine_installed_filter_typed.png and wine_search_typed.png);
  - a window close (WM_CLOSE, as the title bar's button sends it) ends the program with exit
    code 0, app.log complete, and no temporary file is left in the data folder;
  - started again, the end of the Windows session (WM_QUERYENDSESSION / WM_ENDSESSION, as
    Windows sends them before it logs off) ends it with its files whole and no temporary
    file left.
    windows_program_check.py DIST_DIR FAKE_TOOL_EXE UNINSTALL_REG SCREENSHOT_DIR
"""
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

WAIT_SECONDS = 300  # the limit of every wait: reached only when something went wrong
TITLE = "Tarvello Keelgate v{version}"
WINGET_LIST = ["winget", "list", "--accept-source-agreements", "--disable-interactivity"]
# What the fake "winget list" answers: three applications, two with an update.
WINGET_TABLE = (
    "Name              Id                Version   Available  Source\r\n"
    "----------------------------------------------------------------\r\n"
    "Foo App           Foo.App           1.0       2.0        winget\r\n"
    "Bar Tool          Bar.Tool          3.1       3.2        winget\r\n"
    "Alpha Editor      Alpha.Editor      5.0                  winget\r\n"
)
# Their signatures in installed_index.json (beside whatever the prefix's registry holds).
WINGET_SIGNATURES = ["alphaeditor", "bartool", "fooapp"]
LAST_RECORD = "Chiusura applicazione (exit code 0)"
# What the scan finds in UNINSTALL_REG: its nine entries less the system component and the
# update (KB…), which the scan leaves out.
REGISTRY_SCAN = "Scansione registro completata: 7 applicazioni trovate"


def winpath(path):
    return "Z:" + str(path).replace("/", "\\")


def run(*args, check=False, text=False):
    """Runs a command to its end; its output is read from files, not pipes: a Wine command
    may start the session's background programs (services, devices), which inherit its
    handles and would hold a pipe open for as long as the session lasts."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        done = subprocess.run(list(args), stdin=subprocess.DEVNULL, stdout=out, stderr=err, timeout=WAIT_SECONDS)
        out.seek(0)
        err.seek(0)
        stdout, stderr = out.read(), err.read()
    if text:
        stdout, stderr = stdout.decode("utf-8", "replace"), stderr.decode("utf-8", "replace")
    result = subprocess.CompletedProcess(done.args, done.returncode, stdout, stderr)
    if check:
        result.check_returncode()
    return result


def wine(*args, **kwargs):
    return run("wine", *args, **kwargs)


def wait_for(what, condition, process=None):
    """Polls `condition` until it gives a true value; fails when the time or the program ends."""
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        if process is not None and process.poll() is not None:
            raise AssertionError(f"the program ended (exit code {process.returncode}) before {what}")
        time.sleep(0.2)
    raise AssertionError(f"no {what} after {WAIT_SECONDS} s")


def window_id(title):
    found = run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$", text=True)
    ids = found.stdout.split()
    return ids[0] if ids else None


def window_geometry(wid):
    info = run("xwininfo", "-id", wid, text=True, check=True).stdout
    fields = dict(line.strip().split(": ", 1) for line in info.splitlines() if ": " in line)
    return int(fields["Width"]), int(fields["Height"])


def window_picture(wid, path):
    """The window's picture saved in `path`, and its bytes."""
    run("import", "-window", wid, str(path), check=True)
    return path.read_bytes()


def window_pixels(wid, path):
    """The window's picture, saved in `path` (a PNG) and read from a PPM copy taken with it:
    (width, height, RGB bytes row by row)."""
    run("import", "-window", wid, str(path), check=True)
    ppm = path.with_suffix(".ppm")
    run("import", "-window", wid, str(ppm), check=True)
    data = ppm.read_bytes()
    ppm.unlink()
    fields, at = [], 0
    while len(fields) < 4:  # "P6", width, height, largest value; "#" starts a comment
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at) + 1
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    # 8 bits a sample, or 16 (ImageMagick's own depth), of which the high byte is kept.
    assert fields[0] == b"P6" and fields[3] in (b"255", b"65535"), f"not a PPM picture: {fields[:4]}"
    width, height = int(fields[1]), int(fields[2])
    samples = data[at + 1:]
    if fields[3] == b"65535":
        samples = samples[::2]
    return width, height, samples[:width * height * 3]


def pixel(picture, x, y):
    width, _, data = picture
    at = (y * width + x) * 3
    return tuple(data[at:at + 3])


# The text fields' background (the palette's bg_elevated), and what counts as a pixel of the
# typed text (text_primary, #f1f1f1, drawn on it): brighter than the placeholder, which is
# the same colour half transparent.
FIELD_BACKGROUND = (0x29, 0x29, 0x29)


def text_field_rows(picture, x):
    """The rows (first, last) of the first text field met going down the column x from the
    window's top: a run of its background at least 16 pixels high; None when there is none."""
    _, height, _ = picture
    start = None
    for y in range(height):
        if pixel(picture, x, y) == FIELD_BACKGROUND:
            start = y if start is None else start
            continue
        if start is not None and y - start >= 16:
            return start, y - 1
        start = None
    return None


def bright_pixels(picture, rows):
    """Pixels of typed text in the given rows, across the page (right of the sidebar)."""
    width, _, _ = picture
    first, last = rows
    return sum(1 for y in range(first, last + 1) for x in range(240, width)
               if min(pixel(picture, x, y)) > 200)


def check_typing(wid, work, shot, column, text):
    """Clicks the first text field in the window's column `column`, types `text` and checks
    that its pixels appear in the field's rows."""
    before = window_pixels(wid, work / "before-typing.png")
    rows = text_field_rows(before, column)
    assert rows, f"no text field in the column x = {column} (picture {shot})"
    run("xdotool", "mousemove", "--window", wid, str(column), str((rows[0] + rows[1]) // 2), "click", "1",
        check=True)
    run("xdotool", "type", "--delay", "50", text, check=True)
    bright_before = bright_pixels(before, rows)
    drawn = {}

    def typed_text_drawn():
        drawn["count"] = bright_pixels(window_pixels(wid, shot), rows) - bright_before
        return drawn["count"] >= 60
    try:
        wait_for(f'"{text}" drawn in the field at rows {rows[0]}..{rows[1]}', typed_text_drawn)
    except AssertionError as failure:
        raise AssertionError(f"{failure}: {drawn.get('count')} new text pixels (picture {shot})") from None
    return drawn["count"]


def log_records(path):
    """The records of app.log: (level, logger, message)."""
    records = []
    if not path.exists():
        return records
    for line in path.read_bytes().decode("utf-8").split("\r\n"):
        parts = line.split(" | ", 3)
        if len(parts) == 4:
            records.append((parts[1].strip(), parts[2], parts[3]))
        elif records and line:
            level, logger, message = records[-1]
            records[-1] = (level, logger, message + "\n" + line)
    return records


class Display:
    """A private Xvfb server, ended with the check."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start")
        self.name = f":{number}"

    def close(self):
        self.server.terminate()
        self.server.wait(timeout=WAIT_SECONDS)


class Program:
    """TarvelloKeelgate.exe started from the zip's folder, its output kept in `work`."""

    def __init__(self, dist, env, work, run_name):
        self.out_path = work / f"{run_name}-stdout.txt"
        self.err_path = work / f"{run_name}-stderr.txt"
        with open(self.out_path, "wb") as out, open(self.err_path, "wb") as err:
            self.process = subprocess.Popen(["wine", str(dist / "TarvelloKeelgate.exe")], cwd=dist, env=env,
                                            stdin=subprocess.DEVNULL, stdout=out, stderr=err)
        self.started = time.monotonic()

    def wait_for_window(self, title):
        wid = wait_for(f'a window titled "{title}"', lambda: window_id(title), self.process)
        print(f"ok the window \"{title}\" appeared after {time.monotonic() - self.started:.1f} s")
        return wid

    def wait_for_end(self, how):
        """Waits for the program's end and checks its exit code."""
        self.process.wait(timeout=WAIT_SECONDS)
        assert self.process.returncode == 0, f"{how}: the program ended with exit code {self.process.returncode}"

    def kill_if_running(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def print_output(self):
        for path in (self.out_path, self.err_path):
            text = path.read_bytes().decode("utf-8", "replace") if path.exists() else ""
            print(f"--- {path.name} ---\n{text[-4000:]}", file=sys.stderr)


def check_clean_end(data, how, records_before, closed_itself=True):
    """No error in app.log since `records_before`, its last line whole, no temporary file
    left in the data folder; when the program closed itself, app.log ends with its last
    record. Returns the number of records."""
    log_bytes = (data / "logs" / "app.log").read_bytes()
    assert log_bytes.endswith(b"\r\n"), f"{how}: app.log ends in the middle of a line: {log_bytes[-200:]}"
    records = log_records(data / "logs" / "app.log")
    new = records[records_before:]
    assert new, f"{how}: nothing new in app.log"
    if closed_itself:
        assert new[-1][2] == LAST_RECORD, f"{how}: app.log ends with {new[-1]}"
    bad = [r for r in new if r[0] in ("ERROR", "CRITICAL")]
    assert not bad, f"{how}: app.log has errors: {bad}"
    left = sorted(p.name for p in data.iterdir() if p.suffix in (".tmp", ".bad"))
    assert not left, f"{how}: files left in the data folder: {left}"
    for name in ("config.json", "installed_index.json"):
        json.loads((data / name).read_bytes())
    return len(records)


def main():
    dist = pathlib.Path(sys.argv[1]).resolve()
    fake_tool = pathlib.Path(sys.argv[2]).resolve()
    uninstall_reg = pathlib.Path(sys.argv[3]).resolve()
    screenshots = pathlib.Path(sys.argv[4]).resolve()
    screenshots.mkdir(parents=True, exist_ok=True)
    version = dist.name.split("-")[1]
    title = TITLE.format(version=version)

    work = pathlib.Path(tempfile.mkdtemp(prefix="keelgate-wine-program-"))
    bin_dir = work / "bin"
    fixtures = work / "fixtures"
    bin_dir.mkdir()
    fixtures.mkdir()
    for tool in ("winget", "choco"):
        shutil.copy(fake_tool, bin_dir / f"{tool}.exe")
    (fixtures / "winget_list.txt").write_bytes(WINGET_TABLE.encode())
    calls_log = work / "tool_calls.log"

    display = Display()
    env = dict(os.environ)
    env.pop("WINEPATH", None)
    env["DISPLAY"] = display.name
    env["KEELGATE_FAKE_TOOL_LOG"] = winpath(calls_log)
    env["KEELGATE_FAKE_TOOL_FIXTURES"] = winpath(fixtures)
    os.environ["DISPLAY"] = display.name  # for xdotool, xwininfo, import and the session below

    program = None
    data = None
    try:
        # The session, started on the display: the server first, kept until the end.
        # Both start programs that run on in the background: they must hold no pipe of ours.
        with open(work / "session.txt", "wb") as session_log:
            for command in (["wineserver", "--persistent"], ["wine", "wineboot"]):
                subprocess.run(command, stdin=subprocess.DEVNULL, stdout=session_log, stderr=session_log, check=True,
                               timeout=WAIT_SECONDS)

        # The data folder in the prefix's %LOCALAPPDATA%, new, with the one setting a user
        # changed: the scan at start-up.
        local_app_data = wine("cmd", "/c", "echo %LOCALAPPDATA%", text=True).stdout.strip().splitlines()[-1]
        unix_local = run("winepath", "-u", local_app_data, text=True, check=True).stdout.strip()
        data = pathlib.Path(unix_local) / "Tarvello" / "Keelgate"
        shutil.rmtree(data, ignore_errors=True)
        data.mkdir(parents=True)
        (data / "config.json").write_text(json.dumps({"scan_on_startup": True}), encoding="utf-8")

        # Applications installed, as regedit imports them.
        wine("regedit", "/S", winpath(uninstall_reg), check=True)
        # The fakes first on the user's search path, where Windows keeps it.
        wine("reg", "add", r"HKCU\Environment", "/v", "PATH", "/t", "REG_EXPAND_SZ", "/d", winpath(bin_dir), "/f",
             check=True)

        program = Program(dist, env, work, "first")
        wid = program.wait_for_window(title)
        size = window_geometry(wid)
        assert size == (1200, 700), f"the window is {size[0]} x {size[1]}, not 1200 x 700"
        print("ok it is 1200 x 700")

        index = data / "installed_index.json"
        wait_for("installed_index.json", index.exists, program.process)
        calls = [json.loads(line) for line in calls_log.read_text(encoding="utf-8").splitlines()]
        assert WINGET_LIST in calls, f"the fake tools were called with {calls}"
        print(f"ok the scan at start-up called {' '.join(WINGET_LIST)}")
        written = json.loads(index.read_bytes())
        assert set(WINGET_SIGNATURES) <= set(written.get("signatures", [])), f"installed_index.json holds {written}"
        print(f"ok installed_index.json holds {', '.join(WINGET_SIGNATURES)}")
        config = json.loads((data / "config.json").read_bytes())
        assert config.get("scan_on_startup") is True and config.get("startup_dependency_check_passed") is True, \
            f"config.json holds {config}"
        print("ok config.json keeps the setting and the passed dependency check")
        messages = [message for _, _, message in log_records(data / "logs" / "app.log")]
        for expected in (f"Avvio Tarvello Keelgate v{version}", REGISTRY_SCAN,
                         "Scansione WinGet completata: 3 applicazioni trovate"):
            assert any(m.startswith(expected) for m in messages), f"app.log has no \"{expected}\": {messages}"
        print("ok app.log has the start, the registry scan and the WinGet scan")

        # The sidebar's second tab: Installed Apps. The page counts as drawn once the window
        # no longer looks like the dashboard and two pictures of it in a row are the same.
        shot = screenshots / "wine_installed_apps.png"
        dashboard = window_picture(wid, work / "dashboard.png")
        run("xdotool", "mousemove", "--window", wid, "110", "197", "click", "1", check=True)
        pictures = [dashboard]

        def page_drawn():
            pictures.append(window_picture(wid, shot))
            return pictures[-1] != dashboard and pictures[-1] == pictures[-2]
        wait_for("the Installed Apps page drawn", page_drawn, program.process)
        print(f"ok the Installed Apps page, screenshot {shot}")

        # Typing into both search boxes, with Wine's own face standing in for "Segoe UI":
        # the text shows. The filter box lies right of "Update All", the Search Apps box left
        # of its buttons; each is found down a column of the window by its background.
        typed = screenshots / "wine_installed_filter_typed.png"
        count = check_typing(wid, work, typed, 800, "Foo App Editor")
        print(f"ok the text typed into the Installed Apps filter is drawn ({count} text pixels), screenshot {typed}")
        run("xdotool", "mousemove", "--window", wid, "110", "239", "click", "1", check=True)
        page = {}

        def search_page_drawn():
            page["picture"] = window_pixels(wid, work / "search-page.png")
            page.setdefault("pictures", []).append(page["picture"][2])
            rows = text_field_rows(page["picture"], 500)
            return rows and len(page["pictures"]) > 1 and page["pictures"][-1] == page["pictures"][-2]
        wait_for("the Search Apps page drawn", search_page_drawn, program.process)
        typed = screenshots / "wine_search_typed.png"
        count = check_typing(wid, work, typed, 500, "Firefox Browser")
        print(f"ok the text typed into the Search Apps box is drawn ({count} text pixels), screenshot {typed}")

        # A window close, as the title bar's button sends it: WM_CLOSE.
        wine("taskkill", "/im", "TarvelloKeelgate.exe")
        program.wait_for_end("a window close")
        seen = check_clean_end(data, "a window close", 0)
        print("ok a window close ended it with exit code 0, app.log complete, no temporary file left")

        # Started again: the end of the Windows session.
        program = Program(dist, env, work, "second")
        program.wait_for_window(title)
        wine("wineboot", "--end-session")
        # Windows ends the process once it has answered WM_ENDSESSION (Qt's answer:
        # "aboutToQuit", then a quit that may not get to run), and Wine kills it: the
        # program's own last record may or may not be written. What counts is that nothing
        # it keeps was left half done.
        program.process.wait(timeout=WAIT_SECONDS)
        check_clean_end(data, "the end of the session", seen, closed_itself=False)
        print("ok the end of the session ended it: app.log whole, the data files whole, no temporary file left")
    except BaseException:
        if program is not None:
            program.kill_if_running()
            program.print_output()
        log = data / "logs" / "app.log" if data else None
        if log and log.exists():
            print(f"--- app.log ---\n{log.read_text(encoding='utf-8', errors='replace')[-6000:]}", file=sys.stderr)
        raise
    finally:
        wine("reg", "delete", r"HKCU\Environment", "/v", "PATH", "/f")
        run("wineserver", "-k")
        display.close()
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as failure:
        print(f"windows_program_check: {failure}", file=sys.stderr)
        sys.exit(1)
