# The source scan of a program's translations.
#
#   panel_translation_scan(<program> ENGLISH <program>_en_GB.ts DIRS <folder> ... [QML <folder> ...])
#
# lupdate lists every source text of the program's sources below DIRS (tests
# folders left out) in <build>/languages/<program>_sources.ts; the test
# tst_translations_<program> fails on a source text without an English text in the
# ENGLISH file, and on a literal text shown by a QML page below QML outside qsTr.
# The key-coverage tests of the pages read the same list (TestSupport::TranslationFile).

include_guard(GLOBAL)

find_program(PANEL_LUPDATE NAMES lupdate lupdate-qt5 REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(panel_translation_scan program)
  cmake_parse_arguments(A "" "ENGLISH" "DIRS;QML" ${ARGN})
  set(sources)
  foreach(dir ${A_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${dir}/*.cpp ${dir}/*.h ${dir}/*.qml ${dir}/*.js)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/tests/")
  list(REMOVE_DUPLICATES sources)
  list(SORT sources)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/languages/${program}_sources.lst)
  string(REPLACE ";" "\n" lines "${sources}")
  file(WRITE ${list_file}.in "${lines}\n")
  configure_file(${list_file}.in ${list_file} COPYONLY)
  set(scan ${CMAKE_CURRENT_BINARY_DIR}/languages/${program}_sources.ts)
  add_custom_command(OUTPUT ${scan}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${scan}
    COMMAND ${PANEL_LUPDATE} -silent -locations none -I ${PANEL_SOURCE_ROOT} @${list_file} -ts ${scan}
    DEPENDS ${sources} ${list_file}
    COMMENT "Listing the source texts of ${program}")
  add_custom_target(${program}SourceTexts ALL DEPENDS ${scan})
  add_test(NAME tst_translations_${program}
    COMMAND ${Python3_EXECUTABLE} ${PANEL_SOURCE_ROOT}/testing/translations/translationscan.py
            --sources ${scan} --english ${A_ENGLISH} --root ${PANEL_SOURCE_ROOT}/ --qml ${A_QML})
  set_tests_properties(tst_translations_${program} PROPERTIES TIMEOUT 60)
endfunction()
