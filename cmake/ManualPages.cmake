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

# A page of section 1 from the current source directory.
function(altfil_install_manual_page page)
  altfil_install_document("${CMAKE_CURRENT_SOURCE_DIR}/${page}" "${CMAKE_INSTALL_MANDIR}/man1" "${page}")
endfunction()
