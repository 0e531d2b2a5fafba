# Where Scintilla's and Lexilla's sources come from: Debian's scite source package, fetched into
# the checkout by scripts/fetch-scite.sh and never committed, checked for the versions the
# project builds on. scintilla/ builds them.
set(VELMORIC_SCITE_SOURCE "" CACHE PATH "Directory of the scite source package (scintilla/, lexilla/)")
# Tests and fuzz targets keep Scintilla's and Lexilla's checks on: a failed one stops them.
if(VELMORIC_BUILD_TESTS OR VELMORIC_FUZZ)
  set(checks_by_default ON)
else()
  set(checks_by_default OFF)
endif()
option(VELMORIC_EDITOR_CHECKS "Compile Scintilla and Lexilla with their internal checks (no NDEBUG)"
  ${checks_by_default})

set(scintilla ${VELMORIC_SCITE_SOURCE}/scintilla)
set(lexilla ${VELMORIC_SCITE_SOURCE}/lexilla)
foreach(part scintilla:533 lexilla:522)
  string(REPLACE ":" ";" part ${part})
  list(GET part 0 name)
  list(GET part 1 expected)
  set(version_file ${VELMORIC_SCITE_SOURCE}/${name}/version.txt)
  if(NOT EXISTS ${version_file})
    message(FATAL_ERROR "VELMORIC_SCITE_SOURCE must name the scite source package "
      "(scripts/fetch-scite.sh prints it); ${version_file} is missing")
  endif()
  file(STRINGS ${version_file} found LIMIT_COUNT 1)
  if(NOT found STREQUAL expected)
    message(FATAL_ERROR "${name} in ${VELMORIC_SCITE_SOURCE} is version ${found}, not ${expected}")
  endif()
endforeach()

# The Windows DLL is the product and is packaged from the same tree as its tests: a failed
# check inside it would end the user's editor. Lexilla's checks therefore go into the plug-in
# on Linux only; the substitute editor's Scintilla keeps them everywhere.
if(VELMORIC_EDITOR_CHECKS AND NOT WIN32)
  set(VELMORIC_PLUGIN_CHECKS ON)
else()
  set(VELMORIC_PLUGIN_CHECKS OFF)
endif()
