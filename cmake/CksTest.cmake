# cks_add_test(NAME SOURCES... [LIBS ...] [UNIT]) builds a Qt Test executable and
# registers it with CTest; widgets run on the offscreen platform. Tests are
# labelled "database" and use the private test server started by the db_server
# fixture, or "unit" (UNIT) and run without one: `ctest -L unit`.
function(cks_add_test name)
  cmake_parse_arguments(ARG "UNIT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE cks_testdb ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CKSSTAT_TEST_DB_DIR=${CKS_TEST_DB_DIR};CKSSTAT_REPO=${PROJECT_SOURCE_DIR};CKSSTAT_TEST_OFFICE_DIR=${CMAKE_BINARY_DIR}/testoffice;CKSSTAT_TEMPLATE_DIR=${CKS_PROGRAM_DIR};CKSSTAT_SETTINGS=${CMAKE_BINARY_DIR}/test-settings/${name}.ini"
    TIMEOUT 300)
  if(ARG_UNIT)
    set_tests_properties(${name} PROPERTIES LABELS unit)
  else()
    set_tests_properties(${name} PROPERTIES LABELS database FIXTURES_REQUIRED db_server)
  endif()
endfunction()
