# Read by ctest before the tests of each folder: with PANEL_TEST_TIMEOUT_SCALE set to a
# whole number, every test's time limit is that many times as long (the runs under
# valgrind, many times slower than the plain build they use).
if("$ENV{PANEL_TEST_TIMEOUT_SCALE}" MATCHES "^[1-9][0-9]*$")
  function(set_tests_properties)
    # Each argument passed on unchanged (values may hold semicolons), but the one
    # after TIMEOUT multiplied.
    set(code "_set_tests_properties(")
    set(timeoutNext FALSE)
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE 0 ${last})
      set(a "${ARGV${i}}")
      if(timeoutNext)
        math(EXPR a "${a} * $ENV{PANEL_TEST_TIMEOUT_SCALE}")
        set(timeoutNext FALSE)
      elseif(a STREQUAL "TIMEOUT")
        set(timeoutNext TRUE)
      endif()
      string(APPEND code " [==[${a}]==]")
    endforeach()
    string(APPEND code ")")
    cmake_language(EVAL CODE "${code}")
  endfunction()
endif()
