include(${CMAKE_CURRENT_LIST_DIR}/ManualPages.cmake)

# One program of the system: its iteration and report as the library
# <program>_core (and its twin <program>_core_soft on the software format,
# where twins are built), shared by the program, the page, the design tools,
# the tests and the benchmark; the program itself from <program>.cpp, with
# its twin <program>_soft; its manual page <program>.1. In the Emscripten
# build the program is a Node.js script, <output>/node/<program>.js.
function(add_altfil_program program)
  altfil_format_library(${program}_core STATIC SOURCES ${ARGN} LINKS altfil_program)
  set(suffixes "")
  if(ALTFIL_FORMAT_TWINS)
    set(suffixes _soft)
  endif()
  foreach(suffix IN ITEMS "" ${suffixes})
    add_executable(${program}${suffix} ${program}.cpp)
    target_link_libraries(${program}${suffix} PRIVATE ${program}_core${suffix})
    # `--version` prints the project's version.
    target_compile_definitions(${program}${suffix} PRIVATE ALTFIL_VERSION="${PROJECT_VERSION}")
  endforeach()
  if(EMSCRIPTEN)
    altfil_node_program(${program})
  endif()

  if(WIN32)
    install(TARGETS ${program} RUNTIME DESTINATION .)
  else()
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
  altfil_install_manual_page(${program}.1)
endfunction()

# A program as a Node.js script. Standard output goes through the file
# system straight to file descriptor 1: without FORCE_FILESYSTEM Emscripten
# leaves the file system out of a program that opens no file and prints
# through the console instead, a line at a time, which adds a line end to a
# last partial line and never reports a failed write. The exit status is
# main's, and the module is inside the script, so Node.js never fetches a
# .wasm file. The optimizer runs when a module is linked, under Node.js,
# and finds its acorn module in ALTFIL_NODE_MODULES.
function(altfil_node_program program)
  set_target_properties(${program} PROPERTIES
    SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${ALTFIL_WEB_OUTPUT_DIR}/node
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${ALTFIL_NODE_MODULES}")
  target_link_options(${program} PRIVATE
    -sENVIRONMENT=node -sNODERAWFS=1 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=1 -sSINGLE_FILE=1)
endfunction()
