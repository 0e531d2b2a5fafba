# Dependencies of the Windows build: Boost.Regex headers on their own, tinyxml2 from its source,
# and the runtime linked statically so that the DLL needs only Windows' own DLLs.

# Putting /usr/include on the path would pull glibc's headers into the MinGW build, so the Boost
# headers are offered through a directory that holds nothing else.
find_path(VELMORIC_BOOST_INCLUDE boost/regex.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
  NO_DEFAULT_PATH REQUIRED)
set(boost_only ${CMAKE_BINARY_DIR}/boost-headers)
file(MAKE_DIRECTORY ${boost_only})
if(NOT EXISTS ${boost_only}/boost)
  file(CREATE_LINK ${VELMORIC_BOOST_INCLUDE}/boost ${boost_only}/boost SYMBOLIC)
endif()
add_library(Boost::headers INTERFACE IMPORTED)
target_include_directories(Boost::headers SYSTEM INTERFACE ${boost_only})

# Debian's tinyxml2 source package, unpacked into the build tree by scripts/setup-windows.sh.
set(VELMORIC_TINYXML2_SOURCE "" CACHE PATH "Directory of tinyxml2.cpp and tinyxml2.h")
if(NOT EXISTS "${VELMORIC_TINYXML2_SOURCE}/tinyxml2.cpp")
  message(FATAL_ERROR "VELMORIC_TINYXML2_SOURCE must name tinyxml2's source directory")
endif()
add_library(velmoric_tinyxml2 STATIC ${VELMORIC_TINYXML2_SOURCE}/tinyxml2.cpp)
target_include_directories(velmoric_tinyxml2 SYSTEM PUBLIC ${VELMORIC_TINYXML2_SOURCE})
target_compile_options(velmoric_tinyxml2 PRIVATE -w)  # not our code
add_library(tinyxml2::tinyxml2 ALIAS velmoric_tinyxml2)

add_link_options(-static)
