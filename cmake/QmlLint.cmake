# The syntax check of the programs' QML: qmllint in its plain mode over every QML and
# JavaScript file of the three programs and of the shared frontends (the tests' own
# QML files aside). Fails with qmllint's findings.
#
#   cmake -DQMLLINT=<qmllint> -DROOT=<source folder> -P QmlLint.cmake
if(NOT QMLLINT OR NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DQMLLINT=<qmllint> -DROOT=<source folder> -P QmlLint.cmake")
endif()
set(files "")
foreach(dir hmi updater display hmi_commonsource)
  file(GLOB_RECURSE found LIST_DIRECTORIES false ${ROOT}/${dir}/*.qml ${ROOT}/${dir}/*.js)
  foreach(file IN LISTS found)
    file(RELATIVE_PATH rel ${ROOT} ${file})
    if(NOT rel MATCHES "(^|/)tests/")
      list(APPEND files ${file})
    endif()
  endforeach()
endforeach()
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no QML files below ${ROOT}")
endif()
list(SORT files)
execute_process(COMMAND ${QMLLINT} ${files}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qmllint found faults (exit ${rc}) in ${count} files:\n${out}${err}")
endif()
message(STATUS "qmllint: ${count} files without findings")
