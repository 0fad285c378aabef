# cks_add_test(NAME SOURCES... [LIBS ...]) builds a Qt Test executable and registers it
# with CTest; widgets run on the offscreen platform and every test talks to the
# private test server started by the db_server fixture.
function(cks_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE cks_testsupport ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CKSSTAT_TEST_DB_DIR=${CKS_TEST_DB_DIR};CKSSTAT_REPO=${PROJECT_SOURCE_DIR};CKSSTAT_TEST_OFFICE_DIR=${CMAKE_BINARY_DIR}/testoffice;CKSSTAT_TEMPLATE_DIR=${CMAKE_BINARY_DIR}/app"
    FIXTURES_REQUIRED db_server
    TIMEOUT 300)
endfunction()
