#!/usr/bin/env python3
"""Refuses a thread_local object whose type may have a destructor.

The mingw-w64 run-time (emulated TLS) frees a thread's storage for its thread_local objects
before it runs their destructors: on Windows such a destructor writes into freed memory when
a worker thread ends. A thread_local in src/ is therefore of a type without a destructor: a
built-in number, a pointer, or a type the same file states to be trivially destructible with
    static_assert(std::is_trivially_destructible_v<Type>);
(an array of such a type is fine too).

    thread_locals.py SOURCE_DIR
"""
import pathlib
import re
import sys

BUILT_IN = re.compile(
    r"^(?:(?:const|volatile|signed|unsigned|short|long|int|char|char8_t|char16_t|char32_t|"
    r"wchar_t|bool|float|double)\s*)+$"
    r"|^(?:std::)?u?int(?:8|16|32|64|ptr|max)_t$|^(?:std::)?(?:size_t|ptrdiff_t)$")
SPECIFIERS = {"static", "inline", "extern", "constinit", "thread_local", "const", "volatile"}


def strip_comments_and_strings(text: str) -> str:
    """The code with comments and string and character literals blanked (line breaks kept)."""
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                         re.S)
    return pattern.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def declared_type(code: str, start: int) -> tuple[str, str]:
    """The type and the name of the declaration whose `thread_local` begins at start."""
    end = start
    depth = 0
    while end < len(code):
        c = code[end]
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif depth == 0 and c in ";={[(":
            break
        end += 1
    words = code[start:end].split()
    words = [w for w in words if w not in SPECIFIERS]
    if not words:
        return "", ""
    name = words[-1]
    type_text = " ".join(words[:-1])
    # "T* name" and "T *name" both end up with the star on the type.
    while name.startswith("*") or name.startswith("&"):
        type_text += name[0]
        name = name[1:]
    return type_text.strip(), name


def faults_in(path: pathlib.Path, root: pathlib.Path) -> list[str]:
    text = path.read_text(encoding="utf-8", errors="replace")
    code = strip_comments_and_strings(text)
    declared_trivial = set(
        re.findall(r"static_assert\s*\(\s*std::is_trivially_destructible_v\s*<\s*([\w:]+)\s*>", code))
    faults = []
    for match in re.finditer(r"\bthread_local\b", code):
        type_text, name = declared_type(code, match.start())
        plain = type_text.replace("const ", "").strip()
        if plain.endswith("*") or BUILT_IN.match(plain) or plain in declared_trivial:
            continue
        line = code.count("\n", 0, match.start()) + 1
        faults.append(f"{path.relative_to(root)}:{line}: thread_local {type_text or '?'} {name}: "
                      "its type may have a destructor")
    return faults


def main() -> int:
    root = pathlib.Path(sys.argv[1])
    faults = []
    for path in sorted(root.rglob("*")):
        if path.suffix in {".cpp", ".h"}:
            faults += faults_in(path, root)
    if faults:
        print("thread_local objects whose type may have a destructor (the mingw-w64 run-time runs it on freed\n"
              "memory when the thread ends); use a built-in type or a pointer, or state the type trivially\n"
              "destructible with static_assert(std::is_trivially_destructible_v<Type>) in the same file:")
        print("\n".join("  " + f for f in faults))
        return 1
    print("every thread_local has a type without a destructor")
    return 0


if __name__ == "__main__":
    sys.exit(main())
