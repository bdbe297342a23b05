#pragma once
// Tests only: what a test needs of the program state that the program never calls. The
// list of the last scan set as a finished scan leaves it or as a change between scans
// would, and whether its files are still being written.

#include "app/program_state.h"

namespace keelgate {

struct ProgramStateTestPeer {
    // As a finished scan: the list and the time stored, the files handed to the writer,
    // apps_changed() then scan_completed().
    static void publish_scan(const MergedAppList& apps) { get_program_state()->publish_scan(apps); }
    // As a change between scans: the list stored, apps_changed() only.
    static void replace_apps(const MergedAppList& apps) { get_program_state()->replace_apps(apps); }
    // The scan's files are being written or wait to be.
    static bool scan_files_pending() { return get_program_state()->scan_files_pending(); }
};

}  // namespace keelgate
