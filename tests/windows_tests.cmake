# The tests of the platform, utils, core and app layers built for Windows (a cross build with
# mingw-w64) and run under Wine: scripts/windows_test.sh configures this build and runs
# CTest in it, in one Wine session of its own. Each test program is started through
# scripts/wine_run_test.sh, which hands Qt Test a log file (the Windows program's standard
# output does not reach a pipe under Wine) and prints it, and hands the program the folders
# chosen here. Every test program of those layers runs (the app layer's: the program state,
# the favourites, the self-update and the job keeper, whose threads are where a Windows-only
# fault showed); a case that only the stand-in has, or that needs what Wine lacks, says so in
# its skip message. The layers above (widgets, the
# program as a whole) are checked under Wine by tests/program/windows_program_check.py.
#
# Paths the tests are given are Windows paths of this machine's files: Wine shows the Linux
# root as drive Z:.

function(keelgate_windows_path out path)
  set(${out} "Z:${path}" PARENT_SCOPE)
endfunction()

keelgate_windows_path(_source_dir "${PROJECT_SOURCE_DIR}")
keelgate_windows_path(_tests_dir "${CMAKE_CURRENT_SOURCE_DIR}")
keelgate_windows_path(_binary_dir "${CMAKE_BINARY_DIR}")

# The fake "winget" and "choco": a small Windows program (tests/fakes/fake_package_manager_win.cpp).
add_executable(fake_package_manager "${CMAKE_CURRENT_SOURCE_DIR}/fakes/fake_package_manager_win.cpp")
target_link_libraries(fake_package_manager PRIVATE shell32)
target_link_options(fake_package_manager PRIVATE -static)

# The fake "powershell.exe" (tests/fakes/fake_powershell_win.cpp).
add_executable(fake_powershell "${CMAKE_CURRENT_SOURCE_DIR}/fakes/fake_powershell_win.cpp")
target_link_libraries(fake_powershell PRIVATE shell32)
target_link_options(fake_powershell PRIVATE -static)

# Hands a test program under Wine the folders CTest chose for it (scripts/wine_run_test.sh).
add_executable(with_environment "${CMAKE_CURRENT_SOURCE_DIR}/tools/with_environment.cpp")
target_link_libraries(with_environment PRIVATE shell32)
target_link_options(with_environment PRIVATE -static)
set_target_properties(with_environment PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/tools")
set(_emulator "${PROJECT_SOURCE_DIR}/scripts/wine_run_test.sh" "${CMAKE_CURRENT_BINARY_DIR}/tools/with_environment.exe")

set(_support_names data_layouts fake_tools file_permissions http_server log_reading native_forms program_harness test_files)
set(_support_sources)
foreach(_name IN LISTS _support_names)
  list(APPEND _support_sources "${CMAKE_CURRENT_SOURCE_DIR}/support/${_name}.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/support/${_name}.h")
endforeach()
# The registry held in memory, which the unit tests fill with the cases they need, and its
# `reg export` reader (the Windows program itself reads the real registry).
list(APPEND _support_sources "${PROJECT_SOURCE_DIR}/src/platform/posix/memory_registry.cpp"
     "${PROJECT_SOURCE_DIR}/src/platform/posix/reg_file.cpp")
add_library(keelgate_test_support STATIC ${_support_sources})
target_include_directories(keelgate_test_support PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
target_link_libraries(keelgate_test_support PUBLIC Qt6::Core Qt6::Test Qt6::Network PRIVATE keelgate_utils keelgate_core)
add_dependencies(keelgate_test_support fake_package_manager fake_powershell)
target_compile_definitions(keelgate_test_support PUBLIC
  KEELGATE_TEST_DATA_DIR="${_tests_dir}/data"
  KEELGATE_TEST_FAKES_DIR="${_tests_dir}/fakes"
  KEELGATE_FAKE_TOOL_EXE="Z:$<TARGET_FILE:fake_package_manager>"
  KEELGATE_FAKE_POWERSHELL_EXE="Z:$<TARGET_FILE:fake_powershell>"
  KEELGATE_PROGRAM_PATH="Z:$<TARGET_FILE:TarvelloKeelgate>"
  KEELGATE_SOURCE_DIR="${_source_dir}"
  KEELGATE_SCREENSHOT_DIR="${_binary_dir}/screenshots")

set(_sandbox "${CMAKE_CURRENT_BINARY_DIR}/sandbox")
keelgate_windows_path(_sandbox_windows "${_sandbox}")
file(GLOB_RECURSE _test_sources CONFIGURE_DEPENDS
  "${CMAKE_CURRENT_SOURCE_DIR}/platform/tst_*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/utils/tst_*.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/core/tst_*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/app/tst_*.cpp")
set(_names)
foreach(_src IN LISTS _test_sources)
  get_filename_component(_name "${_src}" NAME_WE)
  list(APPEND _names "${_name}")
  keelgate_add_test_program(${_name} "${_src}")
  add_dependencies(${_name} TarvelloKeelgate keelgate_resources with_environment)
  set_target_properties(${_name} PROPERTIES CROSSCOMPILING_EMULATOR "${_emulator}")
  add_test(NAME ${_name} COMMAND ${_name})
  set(_dir "${_sandbox_windows}/${_name}")
  set_tests_properties(${_name} PROPERTIES
    FIXTURES_REQUIRED sandbox
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=300000;TZ=Europe/Rome;LC_ALL=C.UTF-8;LANG=C.UTF-8;LOCALAPPDATA=${_dir}/LocalAppData;USERPROFILE=${_dir}/home;TEMP=${_dir}/tmp;TMP=${_dir}/tmp"
    ENVIRONMENT_MODIFICATION "KEELGATE_REGISTRY_FILE=unset:;KEELGATE_FAKE_ADMIN=unset:;KEELGATE_FAKE_RUNAS_RESULT=unset:;KEELGATE_FAKE_SHELL_LOG=unset:")
endforeach()
# The first two push a tool's endless output up to the capture cap (64 MiB) through Wine's
# pipes several times, and the full scan's cases start dozens of fakes: 2 to 5 minutes on 8
# busy cores. The self-update's took 14 to 48 s in most runs under Wine and over 5 minutes in
# two. They get more room; a hang still ends in a quarter of an hour.
set_tests_properties(tst_pipeline tst_subprocess_utils tst_app_update_checker PROPERTIES TIMEOUT 900 ENVIRONMENT_MODIFICATION
  "QTEST_FUNCTION_TIMEOUT=set:900000;KEELGATE_REGISTRY_FILE=unset:;KEELGATE_FAKE_ADMIN=unset:;KEELGATE_FAKE_RUNAS_RESULT=unset:;KEELGATE_FAKE_SHELL_LOG=unset:")

# Qt's own catalogues (qtbase_*.qm): the program finds them where QLibraryInfo says, which
# the qt.conf beside the program as shipped makes its resources/translations folder, where
# scripts/build_windows.sh copies them from the host's Qt. The language test gets the same
# setting as a built-in qt.conf naming that source, and Qt's other folders as they are.
get_filename_component(_qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
keelgate_windows_path(_qt_prefix_windows "${_qt_prefix}")
set(_qt_conf "${CMAKE_CURRENT_BINARY_DIR}/tst_i18n/qt.conf")
file(WRITE "${_qt_conf}" "[Paths]\nPrefix = ${_qt_prefix_windows}\nTranslations = Z:/usr/share/qt6/translations\n")
qt_add_resources(tst_i18n tst_i18n_qt_conf PREFIX "/qt/etc" BASE "${CMAKE_CURRENT_BINARY_DIR}/tst_i18n" FILES "${_qt_conf}")

string(JOIN "," _names_text ${_names})
add_test(NAME sandbox_reset COMMAND ${CMAKE_COMMAND} "-DSANDBOX=${_sandbox}" "-DNAMES=${_names_text}" -P "${CMAKE_CURRENT_SOURCE_DIR}/reset_sandbox.cmake")
set_tests_properties(sandbox_reset PROPERTIES FIXTURES_SETUP sandbox)
