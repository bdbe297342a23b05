#pragma once
// Files and the environment, named by UTF-16 text as Windows names them: the calls of the
// C run-time that take a path differ between Windows (wide names) and the stand-in
// (UTF-8 bytes). Standard C++ only in this header (no Qt).

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace keelgate::platform {

// The path as the standard library's file-system functions take it.
std::filesystem::path fs_path(const std::u16string& path);

// The errno that reading a folder as a file gives: EACCES on Windows, EISDIR elsewhere.
int folder_read_errno();

// fopen in binary mode, for appending or (append false) for writing from the start; null
// with errno set when the file cannot be opened.
std::FILE* open_file(const std::u16string& path, bool append);

// fopen in binary mode for reading; null with errno set when the file cannot be opened.
std::FILE* open_file_for_reading(const std::u16string& path);

// Moves the file `from` over `to` in one step, replacing a file at `to`. The failure's
// code is a Windows error code (std::system_category) on Windows, errno
// (std::generic_category) elsewhere.
std::error_code replace_file(const std::u16string& from, const std::u16string& to);

// Puts what was written to the file at `path` on the disk, out of the system's cache, so
// that it survives a power cut: fsync on the stand-in, FlushFileBuffers on Windows (the
// file is opened again by its name for it).
// The failure's code as for replace_file.
std::error_code flush_file(const std::u16string& path);

// Puts the folder's list of names on the disk, after a file was moved into it: fsync of
// the folder on the stand-in. Nothing on Windows, where replace_file's move is written
// through before it returns. The failure's code as for replace_file.
std::error_code flush_folder(const std::u16string& path);

// remove / rename of the C run-time: 0 on success, otherwise -1 with errno set. Renaming
// onto an existing file fails on Windows.
int remove_file(const std::u16string& path);
int rename_file(const std::u16string& from, const std::u16string& to);

// Sets a variable of the process environment in one call of the system's environment
// interface (the wide form on Windows keeps names outside the ANSI code page intact);
// children started afterwards inherit it.
void set_environment_variable(const std::u16string& name, const std::u16string& value);

}  // namespace keelgate::platform
