# What `cmake --install` puts beside the programs, and the package `cpack`
# makes of it all. On Linux and the like: both programs, stripped, their
# manual pages gzipped (see ManualPages.cmake), the changelog and the
# machine-readable copyright file in share/doc/altfil, as the Debian package
# `cpack -G DEB` makes, with its library dependencies as dpkg-shlibdeps finds
# them; `lintian` reports no error and no warning on it. For Windows: a ZIP
# of one folder, with the programs (.exe), README.md, LICENSE and the manual
# pages as text.

include(${CMAKE_CURRENT_LIST_DIR}/ManualPages.cmake)

set(debian_dir "${CMAKE_CURRENT_LIST_DIR}/debian")

# The changelog's latest entry is the release being built.
file(STRINGS "${debian_dir}/changelog" latest_entry LIMIT_COUNT 1)
if(NOT latest_entry MATCHES "^altfil \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/debian/changelog: the latest entry is not version ${PROJECT_VERSION}: ${latest_entry}")
endif()

if(WIN32)
  install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION .)
else()
  altfil_install_document("${debian_dir}/changelog" "${CMAKE_INSTALL_DOCDIR}" changelog)
  install(FILES "${debian_dir}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
endif()

set(CPACK_PACKAGE_NAME altfil)
set(CPACK_PACKAGE_VENDOR "altfil")
set(CPACK_PACKAGE_CONTACT "altfil maintainers <maintainers@altfil.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Steady-state gains of three-state altitude Kalman filters")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Two console programs compute the steady-state gains of a three-state\n"
    "discrete Kalman filter (altitude, vertical velocity and vertical\n"
    "acceleration) for altimeter firmware, and print them in decimal and as\n"
    "16-bit fixed-point fractions to paste into fixed-point filter code:\n"
    "altfil32 for two measurements per sample, pressure altitude and\n"
    "acceleration, and altfil31 for one, the altitude. A third,\n"
    "altfil-design, measures the rate and noise of a flight log, suggests a\n"
    "tuning, replays the filter on the log, and gives a gain set's response\n"
    "and a C header of its gains.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
find_program(ALTFIL_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ALTFIL_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "altfil-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR}")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
endif()
include(CPack)
