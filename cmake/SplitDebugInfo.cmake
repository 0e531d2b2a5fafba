# Moves a Windows binary's debug information into <binary>.debug beside it and leaves the
# binary stripped of it and of its symbol table (the debug file keeps both), with a debug link
# by which a debugger finds that file. The binary that the tests run is the one that ships.
function(velmoric_split_debug_info target)
  set(binary $<TARGET_FILE:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${binary} ${binary}.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${binary}.debug ${binary}
    VERBATIM)
endfunction()
