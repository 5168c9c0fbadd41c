# Configures the link rule fixture once per case and checks that the configure-time
# check passes the intended order and fails each broken one, naming both libraries.
#   cmake -DFIXTURE=<dir> -DPANEL_BUILD_MODULE=<PanelBuild.cmake> -DGENERATOR=<gen> -P check_link_rules.cmake
if(DEFINED ENV{TMPDIR})
  set(work "$ENV{TMPDIR}/linkrules")
else()
  set(work "${CMAKE_CURRENT_BINARY_DIR}/linkrules")
endif()

set(failures "")
foreach(entry
    "good|"
    "listed-screen-link|"
    "screen-links-shell|Setup links Shell"
    "screen-links-home|Setup links Home"
    "screen-links-screen|Setup links Alarms, a screen library of another area"
    "stale-screen-link|panel_screen_links lists Setup:Alarms"
    "both-ways|(ShellBase and Setup|Setup and ShellBase) link each other")
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} case)
  math(EXPR start "${bar} + 1")
  string(SUBSTRING "${entry}" ${start} -1 expected)
  file(REMOVE_RECURSE "${work}/${case}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${FIXTURE}" -B "${work}/${case}" -G "${GENERATOR}"
            -DLINK_CASE=${case} -DPANEL_BUILD_MODULE=${PANEL_BUILD_MODULE}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "")
    if(NOT result EQUAL 0)
      list(APPEND failures "${case}: the configure failed:\n${output}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND failures "${case}: the configure passed")
  elseif(NOT output MATCHES "Library links that point the wrong way:")
    list(APPEND failures "${case}: failed without the link rule message:\n${output}")
  elseif(NOT output MATCHES "${expected}")
    list(APPEND failures "${case}: the message does not say \"${expected}\":\n${output}")
  else()
    message(STATUS "${case}: refused as expected")
  endif()
endforeach()
file(REMOVE_RECURSE "${work}")
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
