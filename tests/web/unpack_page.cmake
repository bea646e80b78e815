# Unpacks the page's archive, and checks that it holds one folder with the
# page and everything it loads.
#   cmake -DARCHIVE=<file.tar.gz> -DFOLDER=<where> -DNAME=<its folder's name> -P unpack_page.cmake
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xzf "${ARCHIVE}" WORKING_DIRECTORY "${FOLDER}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${ARCHIVE} does not unpack: ${status}")
endif()
file(GLOB top RELATIVE "${FOLDER}" "${FOLDER}/*")
if(NOT top STREQUAL NAME)
  message(FATAL_ERROR "${ARCHIVE} holds ${top}, not the one folder ${NAME}")
endif()
foreach(file index.html page.js calculator_worker.js calculator.js page.css LICENSE)
  if(NOT EXISTS "${FOLDER}/${NAME}/${file}")
    message(FATAL_ERROR "${ARCHIVE} lacks ${NAME}/${file}")
  endif()
endforeach()
