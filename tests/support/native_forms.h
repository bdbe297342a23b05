#pragma once
// What the program's texts look like on the system the tests run on: paths it joins with
// the system's separator ("\" on Windows), the system's own wording of an error, and a few
// facts of the Windows session (Wine, the administrators group) that the real checks
// are compared with.

#include <QString>

namespace keelgate::testing {

// A path as the program joins it: `relative` ("Tarvello/Keelgate/config.json") added to
// `head`, which is kept as given, with the system's separator (a backslash on Windows)
// between them and within `relative`; none is added after a `head` that ends in one.
QString program_path(const QString& head, const QString& relative);

// The program's data folder "<LOCALAPPDATA>/Tarvello/Keelgate" (and below it: `tail`)
// as the program names it.
QString program_data_path(const QString& local_appdata, const QString& tail = QString());

// The environment variable that names the temporary folder: TMPDIR, on Windows TMP
// (which the system asks before TEMP).
const char* temp_folder_variable();

// Whether the tests run under Wine (on Windows; never on the stand-in). Wine words some
// system errors otherwise than Windows does.
bool running_under_wine();

// Windows: whether the process's token holds the administrators group enabled, the
// answer the shell's administrator check must give. The stand-in has no token: false.
bool token_is_administrator();

// A Windows error as the program words it, "[WinError <code>] <the system's words>", for
// the errors the tests meet (2, 3, 5, 193): Windows' words ("[WinError 5] Access is
// denied"), which the stand-in uses too; under Wine, Wine's ("[WinError 5] Access denied").
QString windows_error_text(unsigned code);

// The system's words for "the file does not exist" where the program reports an error
// number of its own platform: "[Errno 2] No such file or directory" on the stand-in,
// windows_error_text(2) on Windows.
QString missing_file_text();

// The same without its error number, as Qt hands the system's description on: "No such
// file or directory", on Windows the system's own sentence.
QString missing_file_description();

// The runner's words for a program that is not there: missing_file_text() followed by
// ": '<program>'".
QString missing_program_text(const QString& program);

// The error of a folder that cannot be made because a file lies where one of its
// parents should be: Windows reports such a path as one that is not there.
QString path_through_a_file_text();

// The system's words for a folder where a file was expected, as the program's error texts
// begin: read as a file ("[Errno 21] Is a directory", on Windows "[Errno 13] Permission
// denied"), and a file moved over it ("[Errno 21] Is a directory", on Windows
// windows_error_text(5)).
QString folder_read_error();
QString folder_replace_error();

}  // namespace keelgate::testing
