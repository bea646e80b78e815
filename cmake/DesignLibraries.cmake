# The two libraries of the design tools, both header-only and in Debian:
#   Eigen 3 (libeigen3-dev) computes the poles of a gain set, the
#   eigenvalues of a general 3x3 matrix, robustly for close, repeated and
#   complex poles alike, where a hand-written cubic loses digits or picks
#   the wrong branch, and solves the nine linear equations of the noise a
#   gain set lets through;
#   nlohmann-json (nlohmann-json3-dev) writes altfil-design's JSON output:
#   strings escaped as JSON requires, doubles in their shortest round-trip
#   form, non-finite numbers as null.
# Each becomes an INTERFACE target (altfil_eigen, altfil_json): its CMake
# package where found, else the host's include directory (ALTFIL_EIGEN_INCLUDE_DIR,
# ALTFIL_JSON_INCLUDE_DIR name it where neither is found), which serves every
# target alike, headers being all there is: Emscripten and the cross builds
# confine find_package to their sysroots. Without them the design tools are
# not built, and the configure output says so.

function(altfil_header_library target package package_target header hint_variable)
  if(TARGET ${target})
    return()
  endif()
  if(${hint_variable})
    if(NOT EXISTS "${${hint_variable}}/${header}")
      message(FATAL_ERROR "altfil: ${hint_variable}=${${hint_variable}} holds no ${header}")
    endif()
    add_library(${target} INTERFACE)
    target_include_directories(${target} SYSTEM INTERFACE "${${hint_variable}}")
    message(STATUS "altfil: ${package}: ${${hint_variable}}")
    return()
  endif()
  find_package(${package} QUIET NO_MODULE)
  if(TARGET ${package_target})
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${package_target})
    message(STATUS "altfil: ${package}: its package")
    return()
  endif()
  find_path(altfil_${target}_include "${header}" PATHS /usr/include /usr/local/include
            PATH_SUFFIXES eigen3 NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
  if(altfil_${target}_include)
    set(include "${altfil_${target}_include}")
    if(CMAKE_CROSSCOMPILING AND include MATCHES "^/usr(/local)?/include$")
      # The host's own include directory would put the host's C library
      # before the target's: the library's folder alone, copied.
      string(REGEX REPLACE "/.*" "" folder "${header}")
      file(COPY "${include}/${folder}" DESTINATION "${CMAKE_BINARY_DIR}/external/${target}")
      set(include "${CMAKE_BINARY_DIR}/external/${target}")
    endif()
    add_library(${target} INTERFACE)
    # Its own warnings are not the project's.
    target_include_directories(${target} SYSTEM INTERFACE "${include}")
    message(STATUS "altfil: ${package}: ${include}")
  endif()
endfunction()

altfil_header_library(altfil_eigen Eigen3 Eigen3::Eigen Eigen/Eigenvalues ALTFIL_EIGEN_INCLUDE_DIR)
altfil_header_library(altfil_json nlohmann_json nlohmann_json::nlohmann_json nlohmann/json.hpp ALTFIL_JSON_INCLUDE_DIR)
if(TARGET altfil_eigen AND TARGET altfil_json)
  set(ALTFIL_DESIGN_TOOLS ON)
else()
  set(ALTFIL_DESIGN_TOOLS OFF)
  message(WARNING "altfil: the design tools and altfil-design are not built: they need Eigen 3 and nlohmann-json "
                  "(on Debian: apt-get install libeigen3-dev nlohmann-json3-dev)")
endif()
