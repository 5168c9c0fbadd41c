# Build helpers shared by every folder of the project.
#
#   panel_add_library(<name> SOURCES ... [LIBS ...] [PUBLIC_LIBS ...] [INCLUDE <dir> ...])
#   panel_screen_links(<library>:<library> ...)
#   panel_add_program(<name> SOURCES ... [LIBS ...])
#   panel_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...] [TIMEOUT s] [QUICK])
#
# Product libraries are remembered so that the configure step can check that
# their links only point downward (see panel_check_link_rules).

include_guard(GLOBAL)

set(PANEL_SOURCE_ROOT ${CMAKE_SOURCE_DIR})
set(PANEL_TEST_LAUNCHER ${CMAKE_SOURCE_DIR}/testing/launcher/run-test.sh)

# The include root: every target includes the project's headers by their path from
# the repository root ("hmi/shell/base/configuration.h",
# "hmi_commonsource/Backend/Misc/configuration.h"), so that two headers of one name
# in different libraries cannot be taken for each other.
include_directories(${PANEL_SOURCE_ROOT})

if(PANEL_SANITIZE)
  string(REPLACE ";" "," _panel_san "${PANEL_SANITIZE}")
  add_compile_options(-fsanitize=${_panel_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_panel_san})
  option(PANEL_TSAN_QT_ANNOTATIONS "Declare Qt's hand-overs to ThreadSanitizer" ON)
  if("thread" IN_LIST PANEL_SANITIZE AND PANEL_TSAN_QT_ANNOTATIONS)
    # Tells ThreadSanitizer about Qt's mutex and wait-condition hand-overs (Qt
    # itself is not instrumented); linked into every executable of this build.
    add_library(PanelTsanQtSync OBJECT ${CMAKE_SOURCE_DIR}/testing/tsan/qt_sync_annotations.cpp)
    target_link_libraries(PanelTsanQtSync PRIVATE Qt5::Core)
    link_libraries(PanelTsanQtSync ${CMAKE_DL_LIBS})
  endif()
endif()

# A fuzz build instruments every library for coverage and both sanitizers; only the
# fuzz targets (target "fuzz_targets") are meant to be built in it.
if(PANEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PANEL_FUZZ needs clang: configure with -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
  endif()
  if(PANEL_SANITIZE)
    message(FATAL_ERROR "PANEL_FUZZ brings its own sanitizers; leave PANEL_SANITIZE empty")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined -gline-tables-only)
  add_link_options(-fsanitize=address,undefined)
endif()

# One version.h per program, from cmake/PanelVersions.cmake: VorlaVersion, PelmarVersion
# and DorvinVersion carry its folder; it defines VORLA_VERSION, PELMAR_VERSION or
# DORVIN_VERSION as a string literal.
foreach(_panel_program Vorla Pelmar Dorvin)
  string(TOUPPER ${_panel_program} _panel_upper)
  string(TOLOWER ${_panel_program} _panel_lower)
  set(PANEL_VERSION_MACRO ${_panel_upper}_VERSION)
  set(PANEL_VERSION_VALUE ${PANEL_${_panel_upper}_VERSION})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
    ${CMAKE_BINARY_DIR}/version/${_panel_lower}/version.h @ONLY)
  if(NOT TARGET ${_panel_program}Version)
    add_library(${_panel_program}Version INTERFACE)
    target_include_directories(${_panel_program}Version INTERFACE ${CMAKE_BINARY_DIR}/version/${_panel_lower})
  endif()
endforeach()

# The logging categories of every area (hmi_commonsource/CommonCore/Logging, header
# only, included from the repository root): every product library and program links them.
if(NOT TARGET PanelLogging)
  add_library(PanelLogging INTERFACE)
endif()

find_program(PANEL_CCACHE ccache)
if(PANEL_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${PANEL_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${PANEL_CCACHE})
endif()

# Every test executable links the product libraries statically, and a build holds some
# three hundred of them: packed relative relocations and compressed debug sections
# keep a sanitizer build's folder to about two thirds of its size. The programs and the
# benchmarks (whose start-up is measured) are linked as before.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" PANEL_LINKER_PACKS_RELOCATIONS)
check_linker_flag(CXX "-Wl,--compress-debug-sections=zlib" PANEL_LINKER_COMPRESSES_DEBUG)
function(_panel_compact_link target)
  if(PANEL_LINKER_PACKS_RELOCATIONS)
    target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
  if(PANEL_LINKER_COMPRESSES_DEBUG)
    target_link_options(${target} PRIVATE -Wl,--compress-debug-sections=zlib)
  endif()
endfunction()

function(_panel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
  if(PANEL_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Folder class of a target, used by the link rule check.
function(_panel_folder_class out dir)
  file(RELATIVE_PATH rel ${PANEL_SOURCE_ROOT} ${dir})
  if(rel MATCHES "^hmi_commonsource/CommonCore/")
    set(cls commoncore)
  elseif(rel MATCHES "^hmi_commonsource/Frontend/")
    set(cls frontend)
  elseif(rel MATCHES "^hmi_commonsource/Backend")
    set(cls updaterlib)
  elseif(rel MATCHES "^updater/ZipLib")
    set(cls ziplib)
  elseif(rel MATCHES "^updater")
    set(cls updater)
  elseif(rel MATCHES "^display")
    set(cls display)
  elseif(rel MATCHES "^hmi")
    set(cls hmi)
  elseif(rel MATCHES "^tools|^testing")
    set(cls testpeer)
  else()
    set(cls other)
  endif()
  set(${out} ${cls} PARENT_SCOPE)
endfunction()

# Links: PUBLIC_LIBS are the project's libraries that the library's headers include
# (its users need them too); the project's libraries in LIBS are used by its sources
# only and linked PRIVATE. Outside libraries in LIBS (Qt5::..., PkgConfig::..., every
# name with "::") stay PUBLIC: their headers are system headers for every user.
function(panel_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;PUBLIC_LIBS;INCLUDE" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  # INCLUDE: folders of generated headers; the sources' own are found from the root.
  if(A_INCLUDE)
    target_include_directories(${name} PUBLIC ${A_INCLUDE})
  endif()
  set(private_libs "")
  set(public_libs ${A_PUBLIC_LIBS})
  foreach(lib IN LISTS A_LIBS)
    if(lib MATCHES "::")
      list(APPEND public_libs ${lib})
    else()
      list(APPEND private_libs ${lib})
    endif()
  endforeach()
  if(public_libs)
    target_link_libraries(${name} PUBLIC ${public_libs})
  endif()
  if(private_libs)
    target_link_libraries(${name} PRIVATE ${private_libs})
  endif()
  target_link_libraries(${name} PUBLIC PanelLogging)
  _panel_warnings(${name})
  _panel_folder_class(cls ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES PANEL_FOLDER_CLASS ${cls})
  # The two top libraries of the machine HMI, by folder: hmi/shell/app (start-up and
  # shutdown) and hmi/home (the home screen that creates every screen).
  file(RELATIVE_PATH rel ${PANEL_SOURCE_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
  # Below the screens: the PLC link, the shared services, the PLC data, the parameter
  # files and the home screen's utility. Every other hmi/ library is a screen library
  # of the area named by its first folder below hmi/ (hmi/users/caliper: "users").
  if(rel STREQUAL "hmi/shell/app")
    set_target_properties(${name} PROPERTIES PANEL_HMI_LEVEL top)
  elseif(rel STREQUAL "hmi/home")
    set_target_properties(${name} PROPERTIES PANEL_HMI_LEVEL home)
  elseif(rel MATCHES "^hmi/(PlcApi(/.*)?|shell/base|plcdata|programs/data|home/util)$")
    set_target_properties(${name} PROPERTIES PANEL_HMI_LEVEL service)
  elseif(rel MATCHES "^hmi/([^/]+)")
    set_target_properties(${name} PROPERTIES PANEL_HMI_LEVEL screen PANEL_HMI_AREA ${CMAKE_MATCH_1})
  endif()
  if(NOT cls STREQUAL "testpeer")
    set_property(GLOBAL APPEND PROPERTY PANEL_PRODUCT_LIBRARIES ${name})
  endif()
endfunction()

function(panel_add_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} PanelLogging)
  _panel_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY PANEL_PROGRAMS ${name})
endfunction()

# A test executable: links the test support and runs under the sandbox launcher.
function(panel_add_test name)
  cmake_parse_arguments(A "QUICK" "TIMEOUT" "SOURCES;LIBS;LABELS;ARGS;ENV;LOCKS" ${ARGN})
  # Vorla's pages with the home page that records its calls (cmake/RecordingHomePage.cmake).
  if(VORLA_TEST_QML_QRC)
    list(TRANSFORM A_SOURCES REPLACE "^${PANEL_SOURCE_ROOT}/hmi/qml/qml\\.qrc$" "${VORLA_TEST_QML_QRC}")
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE TestSupport ${A_LIBS})
  # Waits of every test grow with a sanitizer build's slowness (testing/support/slowbuild.h).
  target_compile_options(${name} PRIVATE "SHELL:-include ${PANEL_SOURCE_ROOT}/testing/support/slowbuild.h")
  target_compile_definitions(${name} PRIVATE
    PANEL_SOURCE_DIR="${PANEL_SOURCE_ROOT}"
    PANEL_BINARY_DIR="${CMAKE_BINARY_DIR}"
    PANEL_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  _panel_warnings(${name})
  _panel_compact_link(${name})
  add_test(NAME ${name} COMMAND ${PANEL_TEST_LAUNCHER} $<TARGET_FILE:${name}> ${A_ARGS})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  # Sanitizer builds run three to five times slower, and CI runs them on every core at
  # once: their limit is three times as long, so that only a test that hangs reaches it.
  if(PANEL_SANITIZE)
    math(EXPR A_TIMEOUT "${A_TIMEOUT} * 3")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT})
  if(A_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${A_LABELS}")
  endif()
  if(A_ENV)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${A_ENV}")
  endif()
  if(A_LOCKS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${A_LOCKS}")
  endif()
  # The English translation of the program the test belongs to: the review screenshots
  # are taken with it (testing/support/reviewshot.h).
  _panel_folder_class(cls ${CMAKE_CURRENT_SOURCE_DIR})
  # It is made with the test, also where only some tests are built (the
  # ThreadSanitizer build makes just the threaded ones).
  if(cls STREQUAL "updater" OR cls STREQUAL "updaterlib" OR cls STREQUAL "ziplib")
    set(english ${CMAKE_BINARY_DIR}/updater/languages/pelmar_en_GB.qm)
    add_dependencies(${name} PelmarTranslations)
  elseif(cls STREQUAL "display")
    set(english ${CMAKE_BINARY_DIR}/display/languages/dorvin_en_GB.qm)
    add_dependencies(${name} DorvinTranslations)
  else()
    set(english ${CMAKE_BINARY_DIR}/hmi/languages/vorla_en_GB.qm)
    add_dependencies(${name} VorlaTranslations)
  endif()
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "PANEL_ENGLISH_QM=${english}")
  # The version.h of the same program.
  if(cls STREQUAL "updater" OR cls STREQUAL "updaterlib" OR cls STREQUAL "ziplib")
    target_link_libraries(${name} PRIVATE PelmarVersion)
  elseif(cls STREQUAL "display")
    target_link_libraries(${name} PRIVATE DorvinVersion)
  else()
    target_link_libraries(${name} PRIVATE VorlaVersion)
  endif()
endfunction()

# The links between screen libraries that the check lets pass, each "<from>:<to>"
# (library names); every other link from one screen area to another is refused.
# Called once, in hmi/CMakeLists.txt.
function(panel_screen_links)
  set_property(GLOBAL APPEND PROPERTY PANEL_SCREEN_LINKS ${ARGN})
endfunction()

# The hmi/ libraries of one program, from the bottom: ShellBase (hmi/shell/base),
# PlcData, ProgramData, HomeUtil, the screen libraries, Home (hmi/home) and Shell
# (hmi/shell/app) on top:
#  - no hmi/ library links the one of hmi/shell/app (only the program and tests do);
#  - no hmi/ library but the one of hmi/shell/app links the one of hmi/home;
#  - a screen library links a screen library of another area only where
#    panel_screen_links lists that link;
#  - no two hmi/ libraries reach each other through their links both ways.
# Returns the error lines in out.
function(_panel_check_hmi_links out)
  get_property(libs GLOBAL PROPERTY PANEL_PRODUCT_LIBRARIES)
  set(hmi_libs "")
  foreach(lib IN LISTS libs)
    get_target_property(cls ${lib} PANEL_FOLDER_CLASS)
    if(cls STREQUAL "hmi")
      list(APPEND hmi_libs ${lib})
    endif()
  endforeach()
  set(errors "")
  get_property(screen_links GLOBAL PROPERTY PANEL_SCREEN_LINKS)
  # Direct links among the hmi/ libraries.
  foreach(lib IN LISTS hmi_libs)
    get_target_property(level ${lib} PANEL_HMI_LEVEL)
    get_target_property(area ${lib} PANEL_HMI_AREA)
    get_target_property(deps ${lib} LINK_LIBRARIES)
    set(_panel_hmi_deps_${lib} "")
    if(NOT deps)
      continue()
    endif()
    foreach(dep IN LISTS deps)
      if(NOT dep IN_LIST hmi_libs OR dep STREQUAL lib)
        continue()
      endif()
      list(APPEND _panel_hmi_deps_${lib} ${dep})
      get_target_property(dlevel ${dep} PANEL_HMI_LEVEL)
      if(dlevel STREQUAL "top")
        list(APPEND errors "${lib} links ${dep}, the application shell on top: only the program and tests may link it")
      elseif(dlevel STREQUAL "home" AND NOT level STREQUAL "top")
        list(APPEND errors "${lib} links ${dep}, the home screen: only the application shell may link it")
      elseif(level STREQUAL "screen" AND dlevel STREQUAL "screen")
        get_target_property(darea ${dep} PANEL_HMI_AREA)
        if(NOT darea STREQUAL area AND NOT "${lib}:${dep}" IN_LIST screen_links)
          list(APPEND errors "${lib} links ${dep}, a screen library of another area: list the link in panel_screen_links (hmi/CMakeLists.txt) or move what both use below the screens")
        endif()
      endif()
    endforeach()
  endforeach()
  # The list names only links that exist between screen libraries of two areas.
  foreach(entry IN LISTS screen_links)
    if(NOT entry MATCHES "^([^:]+):([^:]+)$")
      list(APPEND errors "panel_screen_links: \"${entry}\" is not <library>:<library>")
      continue()
    endif()
    set(from ${CMAKE_MATCH_1})
    set(to ${CMAKE_MATCH_2})
    set(found FALSE)
    if(from IN_LIST hmi_libs AND to IN_LIST _panel_hmi_deps_${from})
      get_target_property(flevel ${from} PANEL_HMI_LEVEL)
      get_target_property(tlevel ${to} PANEL_HMI_LEVEL)
      get_target_property(farea ${from} PANEL_HMI_AREA)
      get_target_property(tarea ${to} PANEL_HMI_AREA)
      if(flevel STREQUAL "screen" AND tlevel STREQUAL "screen" AND NOT farea STREQUAL tarea)
        set(found TRUE)
      endif()
    endif()
    if(NOT found)
      list(APPEND errors "panel_screen_links lists ${from}:${to}, which is no link between screen libraries of two areas")
    endif()
  endforeach()
  # What each library reaches through its links.
  foreach(lib IN LISTS hmi_libs)
    set(reached "")
    set(todo ${_panel_hmi_deps_${lib}})
    while(todo)
      list(POP_FRONT todo next)
      if(next IN_LIST reached)
        continue()
      endif()
      list(APPEND reached ${next})
      list(APPEND todo ${_panel_hmi_deps_${next}})
    endwhile()
    set(_panel_hmi_reach_${lib} ${reached})
  endforeach()
  set(reported "")
  foreach(lib IN LISTS hmi_libs)
    foreach(other IN LISTS _panel_hmi_reach_${lib})
      if(other STREQUAL lib OR NOT lib IN_LIST _panel_hmi_reach_${other})
        continue()
      endif()
      if("${other}|${lib}" IN_LIST reported)
        continue()
      endif()
      list(APPEND reported "${lib}|${other}")
      list(APPEND errors "${lib} and ${other} link each other (both ways)")
    endforeach()
  endforeach()
  set(${out} "${errors}" PARENT_SCOPE)
endfunction()

# Links of product libraries point only downward:
#  - CommonCore and Frontend link nothing of hmi, updater, display or the updater library;
#  - the updater library (hmi_commonsource/Backend) links CommonCore, Frontend and ZipLib only;
#  - updater and display never link hmi;
#  - no library links a program;
#  - the hmi/ libraries keep their order (see _panel_check_hmi_links).
function(panel_check_link_rules)
  get_property(libs GLOBAL PROPERTY PANEL_PRODUCT_LIBRARIES)
  get_property(programs GLOBAL PROPERTY PANEL_PROGRAMS)
  set(errors "")
  foreach(lib IN LISTS libs)
    get_target_property(cls ${lib} PANEL_FOLDER_CLASS)
    get_target_property(deps ${lib} LINK_LIBRARIES)
    if(NOT deps)
      continue()
    endif()
    foreach(dep IN LISTS deps)
      if(NOT TARGET ${dep})
        continue()
      endif()
      if(dep IN_LIST programs)
        list(APPEND errors "${lib} links the program ${dep}")
        continue()
      endif()
      get_target_property(dcls ${dep} PANEL_FOLDER_CLASS)
      if(NOT dcls)
        continue() # an imported target (Qt, system libraries)
      endif()
      set(bad FALSE)
      if(cls STREQUAL "commoncore" OR cls STREQUAL "frontend")
        if(dcls MATCHES "^(hmi|updater|display|updaterlib|ziplib)$")
          set(bad TRUE)
        endif()
      elseif(cls STREQUAL "updaterlib")
        if(dcls MATCHES "^(hmi|updater|display)$")
          set(bad TRUE)
        endif()
      elseif(cls STREQUAL "ziplib")
        if(dcls MATCHES "^(hmi|updater|display|updaterlib)$")
          set(bad TRUE)
        endif()
      elseif(cls STREQUAL "updater" OR cls STREQUAL "display")
        if(dcls STREQUAL "hmi")
          set(bad TRUE)
        endif()
      endif()
      if(cls STREQUAL "updater" AND dcls STREQUAL "display")
        set(bad TRUE)
      endif()
      if(dcls STREQUAL "testpeer")
        set(bad TRUE)
      endif()
      if(bad)
        list(APPEND errors "${lib} (${cls}) must not link ${dep} (${dcls})")
      endif()
    endforeach()
  endforeach()
  _panel_check_hmi_links(hmi_errors)
  list(APPEND errors ${hmi_errors})
  if(errors)
    list(JOIN errors "\n  " msg)
    message(FATAL_ERROR "Library links that point the wrong way:\n  ${msg}")
  endif()
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt.
function(panel_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT children)
  foreach(child IN LISTS children)
    get_filename_component(dir ${child} DIRECTORY)
    if(NOT dir STREQUAL "tests")
      add_subdirectory(${dir})
    endif()
  endforeach()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/CMakeLists.txt)
    add_subdirectory(tests)
  endif()
endfunction()
