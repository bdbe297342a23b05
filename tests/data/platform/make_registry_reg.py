#!/usr/bin/env python3
"""Writes registry.reg: the registry cases shared by the Linux stand-in test and the
Win32 test under Wine, in the form `reg export` writes (UTF-16LE with a BOM, CR LF,
hex data wrapped at 80 columns with a trailing backslash).

Values are listed in each key in name order: Windows enumerates values in the order
they were written, Wine in name order, so only a sorted list gives both the same
answers. Names use letters, digits and blanks only (the two sort other punctuation
differently). Run it again after a change; registry_cases.txt holds the answers.
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def hex_value(name, kind, data):
    """One value in hex form, wrapped the way reg export wraps it."""
    head = (quote(name) if name else "@") + "=" + kind + ":"
    items = ["%02x" % b for b in data]
    lines = []
    line = head
    for i, item in enumerate(items):
        piece = item + ("," if i + 1 < len(items) else "")
        if len(line) + len(piece) > 78:
            lines.append(line + "\\")
            line = "  "
        line += piece
    lines.append(line)
    return "\r\n".join(lines)


def utf16(text):
    return text.encode("utf-16-le")


def sz(text):
    return utf16(text + "\0")


def multi(strings):
    return b"".join(sz(s) for s in strings) + b"\0\0"


LONG_TEXT = "".join("Keelgate long value %03d; " % i for i in range(30))  # 750 units

keys = [
    ("HKEY_LOCAL_MACHINE\\SOFTWARE\\KeelgateTest", []),
    ("HKEY_LOCAL_MACHINE\\SOFTWARE\\KeelgateTest\\Types", [
        '@="default text"',
        hex_value("BigEndian", "hex(5)", bytes([0x00, 0x00, 0x01, 0x02])),
        hex_value("Binary", "hex", bytes([0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF])),
        '"Dword"=dword:0000002a',
        '"DwordMax"=dword:ffffffff',
        hex_value("EmptyBinary", "hex", b""),
        hex_value("EmptyExpand", "hex(2)", sz("")),
        hex_value("EmptyMulti", "hex(7)", b"\0\0"),
        '"EmptyString"=""',
        hex_value("EmptyStringNoNull", "hex(1)", b""),
        hex_value("Expand", "hex(2)", sz("%SystemRoot%\\System32;%ProgramFiles%\\Keelgate")),
        hex_value("Multi", "hex(7)", multi(["first", "second value", "C:\\Program Files\\Keelgate"])),
        hex_value("NoneType", "hex(0)", bytes([0x01, 0x02])),
        hex_value("Qword", "hex(b)", (0x0123456789ABCDEF).to_bytes(8, "little")),
        hex_value("QwordSmall", "hex(b)", (7).to_bytes(8, "little")),
        '"Text"=' + quote('C:\\Program Files\\Keelgate\\app.exe "quoted" /S'),
        '"Unicode"=' + quote("Caff\u00e8 \u2615 \u65e5\u672c\u8a9e \U0001D11E"),
        '"ZeroDword"=dword:00000000',
    ]),
    ("HKEY_LOCAL_MACHINE\\SOFTWARE\\KeelgateTest\\Case", [
        '"Caf\u00e9 Name"="accented name"',
        '"DisplayName"="Mixed Case Name"',
    ]),
    ("HKEY_LOCAL_MACHINE\\SOFTWARE\\KeelgateTest\\Long", [
        hex_value("BigBinary", "hex", bytes((i * 7 + 3) % 256 for i in range(1000))),
        hex_value("BigExpand", "hex(2)", sz("%TEMP%\\" + LONG_TEXT)),
        '"BigText"=' + quote(LONG_TEXT),
        '"Small"="fits"',
    ]),
    # Subkeys are written out of order: the registry lists them sorted, ignoring case.
    ("HKEY_LOCAL_MACHINE\\SOFTWARE\\KeelgateTest\\Order\\Charlie", []),
    ("HKEY_LOCAL_MACHINE\\SOFTWARE\\KeelgateTest\\Order\\alpha", []),
    ("HKEY_LOCAL_MACHINE\\SOFTWARE\\KeelgateTest\\Order\\delta 2", []),
    ("HKEY_LOCAL_MACHINE\\SOFTWARE\\KeelgateTest\\Order\\Bravo", []),
    ("HKEY_LOCAL_MACHINE\\SOFTWARE\\KeelgateTest\\Order\\delta", []),
    ("HKEY_LOCAL_MACHINE\\SOFTWARE\\KeelgateTest\\Order\\10", []),
    ("HKEY_LOCAL_MACHINE\\SOFTWARE\\KeelgateTest\\Views", ['"Which"="64-bit view"']),
    ("HKEY_LOCAL_MACHINE\\SOFTWARE\\KeelgateTest\\OnlyIn64", ['"Here"=dword:00000040']),
    ("HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\KeelgateTest", []),
    ("HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\KeelgateTest\\Views", ['"Which"="32-bit view"']),
    ("HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\KeelgateTest\\OnlyIn32", ['"Here"=dword:00000020']),
    ("HKEY_CURRENT_USER\\Software\\KeelgateTest", []),
    ("HKEY_CURRENT_USER\\Software\\KeelgateTest\\User", [
        hex_value("Path", "hex(2)", sz("%USERPROFILE%\\bin;C:\\Tools")),
        '"Which"="current user"',
    ]),
]

lines = ["Windows Registry Editor Version 5.00", ""]
for key, values in keys:
    lines.append("[" + key + "]")
    lines.extend(values)
    lines.append("")
text = "\r\n".join(lines) + "\r\n"
(HERE / "registry.reg").write_bytes(b"\xff\xfe" + text.encode("utf-16-le"))
