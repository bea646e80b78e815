include(${CMAKE_CURRENT_LIST_DIR}/ManualPages.cmake)

# One program of the system: its iteration and report as the library
# <program>_core, shared by the program, its tests and the benchmark, and the
# program itself from <program>.cpp. Where the model on the software number
# format is built, the twins <program>_core_soft and <program>_soft too.
function(add_altfil_program program)
  foreach(suffix "" _soft)
    if(suffix STREQUAL "_soft" AND NOT TARGET altfil_model_soft)
      continue()
    endif()
    add_library(${program}_core${suffix} STATIC ${ARGN})
    target_include_directories(${program}_core${suffix} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${program}_core${suffix} PUBLIC altfil_model${suffix})

    add_executable(${program}${suffix} ${program}.cpp)
    target_link_libraries(${program}${suffix} PRIVATE ${program}_core${suffix})
    # `--version` prints the project's version.
    target_compile_definitions(${program}${suffix} PRIVATE ALTFIL_VERSION="${PROJECT_VERSION}")
  endforeach()

  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  altfil_install_manual_page(${program}.1)
endfunction()
