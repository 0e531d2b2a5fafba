# Scintilla's and Lexilla's sources from Debian's scite source package, fetched into the
# checkout by scripts/fetch-scite.sh and never committed:
#   velmoric_editor_interfaces  Scintilla's and Lexilla's public headers and lexlib's headers
#   velmoric_lexlib             Lexilla's lexer support classes, compiled into the plug-in
#   velmoric_scintilla_document Scintilla's Document on its own, for the substitute editor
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

# Their code, not ours: no warnings, and their checks on where the build asks for them.
function(velmoric_editor_source_options target checks)
  target_compile_options(${target} PRIVATE -w)
  if(checks)
    target_compile_options(${target} PRIVATE -UNDEBUG)
  endif()
endfunction()

add_library(velmoric_editor_interfaces INTERFACE)
target_include_directories(velmoric_editor_interfaces SYSTEM INTERFACE
  ${scintilla}/include ${lexilla}/include ${lexilla}/lexlib)

add_library(velmoric_lexlib STATIC
  ${lexilla}/lexlib/CharacterSet.cxx
  ${lexilla}/lexlib/DefaultLexer.cxx
  ${lexilla}/lexlib/LexAccessor.cxx
  ${lexilla}/lexlib/StyleContext.cxx
)
target_link_libraries(velmoric_lexlib PUBLIC velmoric_editor_interfaces)
velmoric_editor_source_options(velmoric_lexlib ${VELMORIC_PLUGIN_CHECKS})

# The document alone builds without the rest of the editor; std::regex searching is left out,
# which also makes Document.cxx several times quicker to compile. Platform::Assert and
# Platform::DebugPrintf come from the substitute editor.
set(document_sources)
foreach(source CellBuffer ChangeHistory CharacterCategoryMap CharClassify Decoration Document
    PerLine RESearch RunStyles UniConversion)
  list(APPEND document_sources ${scintilla}/src/${source}.cxx)
endforeach()
add_library(velmoric_scintilla_document STATIC ${document_sources})
target_include_directories(velmoric_scintilla_document SYSTEM PUBLIC ${scintilla}/src)
target_link_libraries(velmoric_scintilla_document PUBLIC velmoric_editor_interfaces)
target_compile_definitions(velmoric_scintilla_document PRIVATE NO_CXX11_REGEX)
velmoric_editor_source_options(velmoric_scintilla_document ${VELMORIC_EDITOR_CHECKS})
