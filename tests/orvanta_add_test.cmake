# The one way tests are registered: every test is named <label>.<name> and carries its label, so that
# `ctest -L <label>` and `ctest -R '^<label>\.'` pick the same tests.
#
# orvanta_add_test(<label> <name> COMMAND <command> [<arg>...] [TIMEOUT <seconds>] [ENVIRONMENT <var=value>])
#   one test, <label>.<name>
# orvanta_add_test(<label> <name> SOURCES <source>... [LINK <library>...] [TIMEOUT <seconds>]
#                  [ENVIRONMENT <var=value>])
#   the GoogleTest program <name> made of the sources, linked with the libraries, GoogleTest and its main; each of
#   its cases is one test, <label>.<Suite>.<Case>, listed when the tests run, not when they are built
# orvanta_add_test(<label> <target> GTEST [TIMEOUT <seconds>] [ENVIRONMENT <var=value>])
#   the same for a GoogleTest program made elsewhere
include(GoogleTest)
find_package(GTest REQUIRED)

function(orvanta_add_test label name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "GTEST" "TIMEOUT;ENVIRONMENT" "COMMAND;SOURCES;LINK")
  set(properties LABELS ${label})
  if(arg_TIMEOUT)
    list(APPEND properties TIMEOUT ${arg_TIMEOUT})
  endif()
  if(arg_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT ${arg_ENVIRONMENT})
  endif()
  if(arg_SOURCES)
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LINK} GTest::gtest GTest::gtest_main orvanta_warnings)
    set(arg_GTEST ON)
  endif()
  if(arg_GTEST)
    gtest_discover_tests(${name} TEST_PREFIX ${label}. DISCOVERY_TIMEOUT 60
      PROPERTIES ${properties})
  else()
    add_test(NAME ${label}.${name} COMMAND ${arg_COMMAND})
    set_tests_properties(${label}.${name} PROPERTIES ${properties})
  endif()
endfunction()
