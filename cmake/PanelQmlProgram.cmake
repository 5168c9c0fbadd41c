# The resources of a QML program beside its backend.
#
#   panel_qml_program_resources(<Program> <name> QRC <file.qrc> ...)
#
# Makes, in the calling folder:
#  - fonts.qrc with the DejaVu fonts of the pages (from Debian's font package);
#  - <Program>Resources, an object library of every resource file as text (the tests
#    that load the pages link it and read the QML);
#  - <Program>ResourcesCompiled, the same resources as the program carries them: the
#    QML compiled at build time by Qt's Quick Compiler (qmlcachegen), so that no page
#    is compiled at start;
#  - <Program>Translations, languages/<name>_en_GB.qm beside the program, compiled
#    from languages/<name>_en_GB.ts (lrelease found as <NAME>_LRELEASE);
#  - the source scan of the program's texts (tst_translations_<name>) over the
#    folder, the updater library and the shared update pages.

include_guard(GLOBAL)

function(panel_qml_program_resources program name)
  cmake_parse_arguments(A "" "" "QRC" ${ARGN})
  set(fontdir /usr/share/fonts/truetype/dejavu)
  foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    configure_file(${fontdir}/${font} ${CMAKE_CURRENT_BINARY_DIR}/fonts/${font} COPYONLY)
  endforeach()
  set(fonts ${CMAKE_CURRENT_BINARY_DIR}/fonts.qrc)
  file(WRITE ${fonts}
    "<RCC><qresource prefix=\"/\"><file>fonts/DejaVuSans.ttf</file><file>fonts/DejaVuSans-Bold.ttf</file></qresource></RCC>\n")

  set(common ${PANEL_SOURCE_ROOT}/hmi_commonsource/Frontend/update_common)
  set(qrc ${A_QRC} ${common}/update_common.qrc)
  add_library(${program}Resources OBJECT ${qrc} ${fonts})
  target_link_libraries(${program}Resources PRIVATE Qt5::Core)
  find_package(Qt5 5.15 REQUIRED COMPONENTS QuickCompiler)
  qtquick_compiler_add_resources(compiled ${qrc})
  add_library(${program}ResourcesCompiled OBJECT ${compiled} ${fonts})
  target_link_libraries(${program}ResourcesCompiled PRIVATE Qt5::Core Qt5::Qml)

  string(TOUPPER ${name} upper)
  find_program(${upper}_LRELEASE lrelease REQUIRED)
  set(ts ${CMAKE_CURRENT_SOURCE_DIR}/languages/${name}_en_GB.ts)
  set(qm ${CMAKE_CURRENT_BINARY_DIR}/languages/${name}_en_GB.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${${upper}_LRELEASE} -silent ${ts} -qm ${qm}
    DEPENDS ${ts})
  add_custom_target(${program}Translations ALL DEPENDS ${qm})

  panel_translation_scan(${name} ENGLISH ${ts}
    DIRS ${CMAKE_CURRENT_SOURCE_DIR} ${PANEL_SOURCE_ROOT}/hmi_commonsource/Backend ${common}
    QML ${CMAKE_CURRENT_SOURCE_DIR}/qml ${common})
endfunction()
