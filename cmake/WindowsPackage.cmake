# Velmoric-<version>-x64.zip: Velmoric.dll at its root, as the plug-in installer expects, and
# the install note.
set(package_dir ${CMAKE_BINARY_DIR}/package)
set(package_zip ${CMAKE_BINARY_DIR}/Velmoric-${PROJECT_VERSION}-x64.zip)
add_custom_command(OUTPUT ${package_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${package_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package_dir}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Velmoric> ${package_dir}/Velmoric.dll
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/INSTALL.txt ${package_dir}/INSTALL.txt
  COMMAND ${CMAKE_COMMAND} -E chdir ${package_dir}
    ${CMAKE_COMMAND} -E tar cf ${package_zip} --format=zip Velmoric.dll INSTALL.txt
  DEPENDS Velmoric ${PROJECT_SOURCE_DIR}/docs/INSTALL.txt
  COMMENT "Packaging ${package_zip}")
add_custom_target(velmoric_package ALL DEPENDS ${package_zip})
