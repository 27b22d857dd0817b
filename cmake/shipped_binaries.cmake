# The tests' tree (POSIX thread model) does not build the deliverables again: its tests,
# the scenarios and the demo run the ones that ship, built in ADWARDEN_SHIPPED_DIR with the
# win32 thread model. The targets Adwarden and hwguard copy them to where this tree would
# have built them, so that every path relative to a test program still holds;
# ADWARDEN_DLL and HWGUARD_EXE name the copies.
if(NOT ADWARDEN_SHIPPED_DIR)
  message(FATAL_ERROR "ADWARDEN_SHIPPED_DIR must name the build folder of the 64-bit deliverables")
endif()

function(adwarden_shipped_binary target)
  set(copies)
  foreach(relative ${ARGN})
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${relative}
      COMMAND ${CMAKE_COMMAND} -E copy ${ADWARDEN_SHIPPED_DIR}/${relative} ${CMAKE_BINARY_DIR}/${relative}
      DEPENDS ${ADWARDEN_SHIPPED_DIR}/${relative})
    list(APPEND copies ${CMAKE_BINARY_DIR}/${relative})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${copies})
endfunction()

set(ADWARDEN_DLL ${CMAKE_BINARY_DIR}/addon/Adwarden.dll)
set(HWGUARD_EXE ${CMAKE_BINARY_DIR}/hwguard/hwguard.exe)
adwarden_shipped_binary(Adwarden addon/Adwarden.dll)
# The help text ships beside the program.
adwarden_shipped_binary(hwguard hwguard/hwguard.exe hwguard/about.txt)
