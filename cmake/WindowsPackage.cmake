# Velmoric-<version>-<arch>.zip, for Notepad++'s plug-in installer, which unpacks it whole
# into plugins\Velmoric: Velmoric.dll at its root, the install note, the rule authors' guide and
# the licence texts of everything linked into the binaries; beside it, the zip's entry for
# Plugin Admin's list. Two builds of one commit write both byte for byte alike, wherever and
# whenever they build (cmake/ReproducibleZip.py).
# Each Notepad++ edition loads only plug-ins of its own processor: the zip is named by it.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL AMD64)
  set(VELMORIC_ARCH x64)
  set(VELMORIC_EDITION 64-bit)
elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL X86)
  set(VELMORIC_ARCH x86)
  set(VELMORIC_EDITION 32-bit)
elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL ARM64)
  set(VELMORIC_ARCH arm64)
  set(VELMORIC_EDITION ARM64)
else()
  message(FATAL_ERROR "No Notepad++ edition for the processor ${CMAKE_SYSTEM_PROCESSOR} "
    "(AMD64, X86 or ARM64; see cmake/clang-windows-*.cmake)")
endif()

# Where the zips are published, for the entries' repository; empty names no address.
set(VELMORIC_RELEASE_URL "" CACHE STRING "Address of the folder the release zips are published in")
set(VELMORIC_HOMEPAGE "" CACHE STRING "The project's home page, for Plugin Admin")
if(VELMORIC_RELEASE_URL STREQUAL "")
  set(package_repository "")
else()
  set(package_repository "${VELMORIC_RELEASE_URL}/Velmoric-${PROJECT_VERSION}-${VELMORIC_ARCH}.zip")
endif()

find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Licence texts, each named in the zip after what it covers: the Debian packages' copyright
# files of what is compiled in, Scintilla's and Lexilla's own, and those of the runtimes that
# every binary links statically: LLVM's (libc++, libc++abi, libunwind, compiler-rt) and
# mingw-w64's, as the toolchain folder keeps them from their sources.
set(toolchain_licences ${VELMORIC_WINDOWS_TOOLCHAIN}/licences)
set(licences
  "Boost.txt=/usr/share/doc/libboost-regex1.81-dev/copyright"
  "tinyxml2.txt=${VELMORIC_TINYXML2_SOURCE}/debian/copyright"
  "LLVM-runtime.txt=${toolchain_licences}/LLVM.txt"
  "MinGW-w64.txt=${toolchain_licences}/mingw-w64.txt"
  "MinGW-w64-runtime.txt=${toolchain_licences}/mingw-w64-runtime.txt"
  "Scintilla.txt=${VELMORIC_SCITE_SOURCE}/scintilla/License.txt"
  "Lexilla.txt=${VELMORIC_SCITE_SOURCE}/lexilla/License.txt")

set(package_dir ${CMAKE_BINARY_DIR}/package)
set(package_name Velmoric-${PROJECT_VERSION}-${VELMORIC_ARCH})
set(package_zip ${CMAKE_BINARY_DIR}/${package_name}.zip)
set(package_entry ${CMAKE_BINARY_DIR}/${package_name}.json)

set(copy_commands)
set(copied_sources)
foreach(licence IN LISTS licences)
  string(REPLACE "=" ";" pair "${licence}")
  list(GET pair 0 name)
  list(GET pair 1 source)
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "The licence text ${source} is missing (see scripts/setup-windows.sh)")
  endif()
  list(APPEND copy_commands
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${package_dir}/licenses/${name})
  list(APPEND copied_sources ${source})
endforeach()
if(TARGET velmoric)
  list(APPEND copy_commands
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:velmoric> ${package_dir}/velmoric.exe)
  set(tool_target velmoric)
endif()

# Windows line ends, for any editor a user opens it in.
configure_file(${PROJECT_SOURCE_DIR}/docs/INSTALL.txt.in ${CMAKE_BINARY_DIR}/INSTALL.txt @ONLY
  NEWLINE_STYLE WIN32)
# Built at every build, not only when a file it holds changes: the zip's times are the commit's,
# and a new commit would otherwise keep the zip of the last one.
add_custom_target(velmoric_package ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${package_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}/licenses
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Velmoric> ${package_dir}/Velmoric.dll
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/INSTALL.txt ${package_dir}/INSTALL.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${package_dir}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/rules.md ${package_dir}/rules.md
  ${copy_commands}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/ReproducibleZip.py ${package_zip}
    ${PROJECT_SOURCE_DIR} ${package_dir}
  COMMAND ${CMAKE_COMMAND} -DZIP=${package_zip} -DENTRY=${package_entry}
    -DVERSION=${PROJECT_VERSION} -DREPOSITORY=${package_repository}
    -DHOMEPAGE=${VELMORIC_HOMEPAGE} -P ${PROJECT_SOURCE_DIR}/cmake/PluginAdminEntry.cmake
  DEPENDS Velmoric ${tool_target} ${CMAKE_BINARY_DIR}/INSTALL.txt ${PROJECT_SOURCE_DIR}/LICENSE
    ${PROJECT_SOURCE_DIR}/docs/rules.md
    ${copied_sources} ${PROJECT_SOURCE_DIR}/cmake/PluginAdminEntry.cmake
    ${PROJECT_SOURCE_DIR}/cmake/ReproducibleZip.py
  BYPRODUCTS ${package_zip} ${package_entry}
  COMMENT "Packaging ${package_zip}"
  VERBATIM)
