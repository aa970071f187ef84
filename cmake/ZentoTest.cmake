# zento_tests(<folder> DEPS <targets>... [LABELS <labels>...] [TIMEOUT <s>] [ENVIRONMENT <k=v>])
# Every tests/<folder>/**/*_test.cpp goes into one executable <folder>_tests, discovered test by test.
function(zento_tests folder)
  # ENVIRONMENT takes one variable: gtest_discover_tests splits a list value into separate words.
  cmake_parse_arguments(ARG "" "TIMEOUT;ENVIRONMENT" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(target ${folder}_tests)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} zento_test_support GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    ZENTO_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    ZENTO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ZENTO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${folder};${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()
