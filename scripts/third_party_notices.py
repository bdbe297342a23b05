#!/usr/bin/env python3
"""Writes the third-party notice of the Windows zip: every component the zip carries besides
the program itself, with its licence text, and for Qt the exact source it was built from.

    third_party_notices.py QT_PREFIX FONT_LICENCE OUT_FILE

QT_PREFIX is the Qt for Windows of scripts/setup_qt_windows.sh: its debian-source.txt says
which Debian source package and which patches it was built from, and its notices/ folder holds
Qt's licence texts and the attribution of each library bundled in Qt that the build compiled.
The mingw-w64 run-time's terms come from Debian's copyright files of the cross compiler.
"""
import json
import pathlib
import re
import subprocess
import sys

RULE = "=" * 78
GCC_COPYRIGHT = pathlib.Path("/usr/share/doc/gcc-mingw-w64-base/copyright")
MINGW_COPYRIGHT = pathlib.Path("/usr/share/doc/mingw-w64-common/copyright")
GPL3 = pathlib.Path("/usr/share/common-licenses/GPL-3")


def package_version(package: str) -> str:
    result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True, text=True)
    if result.returncode != 0 or not result.stdout:
        sys.exit(f"third_party_notices: the version of {package} is unknown")
    return result.stdout


def read(path: pathlib.Path) -> str:
    try:
        return path.read_text(encoding="utf-8", errors="replace").strip("\n")
    except OSError as error:
        sys.exit(f"third_party_notices: {path} cannot be read: {error}")


def dep5_stanzas(path: pathlib.Path) -> list[dict[str, str]]:
    """The stanzas of a machine-readable Debian copyright file, field name to value."""
    stanzas = []
    for block in re.split(r"\n\s*\n", read(path)):
        fields: dict[str, str] = {}
        name = None
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + (line[1:] if line[1:].strip() != "." else "")
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        if fields:
            stanzas.append(fields)
    return stanzas


def gcc_runtime_exception() -> str:
    text = read(GCC_COPYRIGHT)
    start = text.find("GCC RUNTIME LIBRARY EXCEPTION")
    end_marker = "requirements of the license of GCC."
    end = text.find(end_marker, start)
    if start < 0 or end < 0:
        sys.exit(f"third_party_notices: the GCC Runtime Library Exception is not in {GCC_COPYRIGHT}")
    return text[start:end + len(end_marker)]


def winpthreads_terms() -> str:
    stanzas = dep5_stanzas(MINGW_COPYRIGHT)
    licences = {s["License"].split("\n")[0]: s["License"] for s in stanzas if "License" in s and "Files" not in s}
    parts = []
    for stanza in stanzas:
        files = stanza.get("Files", "")
        if "winpthreads/" not in files or "tests_pthread" in files:
            continue
        licence_lines = stanza.get("License", "").split("\n")
        name = licence_lines[0]
        body = "\n".join(licence_lines[1:]).strip("\n") or "\n".join(licences.get(name, "").split("\n")[1:])
        parts.append(f"Files: {' '.join(files.split())}\nCopyright: {' '.join(stanza.get('Copyright', '').split())}\n"
                     f"License: {name}\n{body.rstrip()}")
    if not parts:
        sys.exit(f"third_party_notices: the winpthreads terms are not in {MINGW_COPYRIGHT}")
    return "\n\n".join(parts)


def attribution_entries(folder: pathlib.Path) -> list[dict]:
    entries = []
    for path in sorted(folder.glob("*/qt_attribution.json")):
        # Some attribution files hold raw control characters (tabs) in their strings.
        data = json.loads(path.read_text(encoding="utf-8"), strict=False)
        for entry in data if isinstance(data, list) else [data]:
            entry["_folder"] = path.parent
            entries.append(entry)
    return entries


def attribution_text(entry: dict, licences: pathlib.Path) -> str:
    lines = [entry.get("Name", entry.get("Id", "?"))]
    for key in ("Version", "Homepage", "License", "Copyright"):
        if entry.get(key):
            lines.append(f"{key}: {entry[key]}")
    texts = []
    names = entry.get("LicenseFile") or entry.get("LicenseFiles") or []
    for name in [names] if isinstance(names, str) else names:
        candidate = entry["_folder"] / pathlib.Path(name).name
        if candidate.is_file():
            texts.append(read(candidate))
    if not texts:
        for spdx in re.findall(r"[A-Za-z0-9.+-]+", entry.get("LicenseId", "")):
            candidate = licences / f"{spdx}.txt"
            if candidate.is_file():
                texts.append(read(candidate))
    return "\n".join(lines) + ("\n\n" + "\n\n".join(texts) if texts else "")


def main() -> int:
    qt, font_licence, out = (pathlib.Path(a) for a in sys.argv[1:4])
    source = read(qt / "debian-source.txt")
    notices = qt / "notices"
    licences = notices / "LICENSES"
    gcc_version = package_version("gcc-mingw-w64-x86-64-posix-runtime")
    mingw_version = package_version("mingw-w64-x86-64-dev")

    sections = [
        "Third-party software in Tarvello Keelgate for Windows\n\n"
        "Besides the program (TarvelloKeelgate.exe and the files in resources/ but the icon font), this\n"
        "folder holds the components below, each under its own licence. Their full texts follow.",
        "1. Qt 6 (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, Qt6Network.dll and the plugins in\n"
        "   platforms/, styles/, tls/ and imageformats/)\n\n"
        "Copyright (C) The Qt Company Ltd. and other contributors.\n"
        "Used under the GNU Lesser General Public License version 3 (LGPL-3.0-only), whose text\n"
        "follows with the GNU General Public License version 3 that it refers to. The Qt libraries are\n"
        "separate DLLs: they can be replaced by another build of the same Qt version.\n\n"
        "These Qt libraries were built for Windows (mingw-w64) from this exact source:\n\n"
        f"{source}\n\n"
        "The source package (the .dsc, the upstream tarball and Debian's .debian.tar.xz with the\n"
        "patches) is available from the Debian archive and its snapshot service\n"
        "(https://snapshot.debian.org/package/qt6-base/), and on request from the maker of this program\n"
        "for three years from the date of this release.",
    ]
    entries = attribution_entries(notices / "attributions")
    if entries:
        sections.append("2. Libraries bundled in Qt and compiled into the Qt libraries above\n\n" +
                        ("\n\n" + "-" * 78 + "\n\n").join(attribution_text(e, licences) for e in entries))
    sections.append(
        "3. The GCC run-time libraries (libstdc++-6.dll, libgcc_s_seh-1.dll)\n\n"
        "Copyright (C) Free Software Foundation, Inc.\n"
        "Licensed under the GNU General Public License version 3 with the GCC Runtime Library\n"
        f"Exception version 3.1 (both texts below). From Debian's gcc-mingw-w64 {gcc_version}.\n\n"
        + gcc_runtime_exception())
    sections.append(
        "4. The mingw-w64 POSIX threads library (libwinpthread-1.dll)\n\n"
        f"From Debian's mingw-w64 {mingw_version}.\n\n" + winpthreads_terms())
    sections.append("5. Font Awesome 5 Free, solid (resources/fonts/fa-solid-900.ttf)\n\n" + read(font_licence))
    sections.append("GNU Lesser General Public License version 3\n\n" + read(licences / "LGPL-3.0-only.txt"))
    sections.append("GNU General Public License version 3\n\n" + read(GPL3))

    out.write_text(("\n\n" + RULE + "\n\n").join(sections) + "\n", encoding="utf-8", newline="\r\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
