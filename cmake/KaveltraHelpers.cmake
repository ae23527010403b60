# Every library of src/ is built from the sources of its folder.
function(kv_add_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  # Column and field tables use designated initializers that leave the defaulted members out.
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
endfunction()

# Every test runs on the program's clock set to one day, whatever the machine's date; the
# tests of date edges move it further themselves. -DKAVELTRA_TEST_NOW= (empty) runs them on the
# machine's clock.
set(KAVELTRA_TEST_NOW "2027-06-15T10:00:00" CACHE STRING "The moment the tests' clock starts from")
if(KAVELTRA_TEST_NOW)
  set(KAVELTRA_TEST_CLOCK "KAVELTRA_NOW=${KAVELTRA_TEST_NOW}")
endif()

# One test executable per tst_*.cpp of the calling folder, run offscreen by CTest.
function(kv_add_tests)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(test_source ${tests})
    get_filename_component(test_name ${test_source} NAME_WE)
    set(target ${folder}_${test_name})
    add_executable(${target} ${test_source})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} kv_testsupport Qt6::Test)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KAVELTRA_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/fixtures;${KAVELTRA_TEST_CLOCK}"
      TIMEOUT 300)
  endforeach()
endfunction()
