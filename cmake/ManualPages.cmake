# Manual pages and other documents installed compressed where that is the
# custom: on Linux, where man reads gzipped pages and Debian's policy asks
# for gzip -9n, pages go in as <page>.gz (and so into the Debian package);
# elsewhere, or without gzip, as they are. -DALTFIL_COMPRESS_DOCUMENTS=OFF
# installs them as they are on Linux too, for packaging that compresses by
# itself.

include_guard(GLOBAL)

if(ALTFIL_COMPRESS_DOCUMENTS AND NOT ALTFIL_GZIP)
  message(FATAL_ERROR "ALTFIL_COMPRESS_DOCUMENTS is ON, but gzip was not found")
endif()

# Installs `source` (a file of the source tree) into `destination` as
# `name`, gzipped where documents are compressed (`name`.gz then).
function(altfil_install_document source destination name)
  if(ALTFIL_COMPRESS_DOCUMENTS)
    set(compressed "${CMAKE_CURRENT_BINARY_DIR}/${name}.gz")
    add_custom_command(OUTPUT "${compressed}"
      COMMAND "${CMAKE_COMMAND}" -DGZIP=${ALTFIL_GZIP} -DINPUT=${source} -DOUTPUT=${compressed}
              -P "${PROJECT_SOURCE_DIR}/cmake/GzipFile.cmake"
      DEPENDS "${source}" "${PROJECT_SOURCE_DIR}/cmake/GzipFile.cmake"
      COMMENT "gzip -9n ${name}"
      VERBATIM)
    string(MAKE_C_IDENTIFIER "gzip_${destination}_${name}" target)
    add_custom_target(${target} ALL DEPENDS "${compressed}")
    install(FILES "${compressed}" DESTINATION "${destination}")
  else()
    install(FILES "${source}" DESTINATION "${destination}" RENAME "${name}")
  endif()
endfunction()

# A page of section 1 from the current source directory; for Windows, where
# there is no man, the page as plain text (<name>.txt, rendered by groff at
# build time) beside the programs.
find_program(ALTFIL_GROFF groff)
function(altfil_install_manual_page page)
  if(WIN32)
    if(NOT ALTFIL_GROFF)
      message(WARNING "altfil: no groff: the manual page ${page} is not installed as text")
      return()
    endif()
    get_filename_component(name "${page}" NAME_WE)
    set(text "${CMAKE_CURRENT_BINARY_DIR}/${name}.txt")
    add_custom_command(OUTPUT "${text}"
      COMMAND "${ALTFIL_GROFF}" -man -Tascii -P-cbu "${CMAKE_CURRENT_SOURCE_DIR}/${page}" > "${text}"
      DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${page}"
      COMMENT "${name}.txt")
    add_custom_target(${name}_page_text ALL DEPENDS "${text}")
    install(FILES "${text}" DESTINATION .)
  else()
    altfil_install_document("${CMAKE_CURRENT_SOURCE_DIR}/${page}" "${CMAKE_INSTALL_MANDIR}/man1" "${page}")
  endif()
endfunction()
