# Empties the tests' sandbox and makes each test's LocalAppData, home and tmp folders.
file(REMOVE_RECURSE "${SANDBOX}")
string(REPLACE "," ";" _names "${NAMES}")
foreach(_name IN LISTS _names)
  file(MAKE_DIRECTORY "${SANDBOX}/${_name}/LocalAppData" "${SANDBOX}/${_name}/home" "${SANDBOX}/${_name}/tmp")
endforeach()
