# The Debian package (scripts/package.sh): the program, the runner, the templates,
# a desktop entry with its icon, the runner's manual page and the scheduled reports.
# Shared libraries are found by dpkg-shlibdeps; what the program loads without
# linking it is named here.

# Desktop entry and icon: the program's own picture, drawn by the program's code.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/cksstat.desktop DESTINATION share/applications)
set(icons "")
foreach(size IN ITEMS 48 64 96)
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/cksstat.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:cksstat-icon> ${icon} ${size}
    DEPENDS cksstat-icon
    VERBATIM)
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# The runner's manual page, made from its --help so the two cannot drift apart.
find_program(CKSSTAT_HELP2MAN help2man REQUIRED DOC "help2man, which writes the runner's manual page")
set(man ${CMAKE_BINARY_DIR}/man/cksstat-report.1)
add_custom_command(
  OUTPUT ${man}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${CMAKE_COMMAND} -E env CKSSTAT_SETTINGS=/dev/null
          ${CKSSTAT_HELP2MAN} --no-info --locale=C.UTF-8 --section=1 --version-string=${PROJECT_VERSION}
          "--name=produce the reports of the telegraph switching centre's statistics without a display"
          --include=${PROJECT_SOURCE_DIR}/packaging/cksstat-report.h2m
          --output=${man} $<TARGET_FILE:cksstat-report>
  COMMAND gzip -9nf ${man}
  DEPENDS cksstat-report ${PROJECT_SOURCE_DIR}/packaging/cksstat-report.h2m
  VERBATIM)
add_custom_target(package_files ALL DEPENDS ${icons} ${man}.gz)
install(FILES ${man}.gz DESTINATION share/man/man1)

# The program's manual page, its changelog and copyright notice.
configure_file(${PROJECT_SOURCE_DIR}/packaging/cksstat.1.in ${CMAKE_BINARY_DIR}/man/cksstat.1 @ONLY)
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^cksstat \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${changelog_head}\", not version ${PROJECT_VERSION}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/doc/changelog COPYONLY)
set(docs "")
foreach(doc IN ITEMS ${CMAKE_BINARY_DIR}/man/cksstat.1 ${CMAKE_BINARY_DIR}/doc/changelog)
  add_custom_command(OUTPUT ${doc}.gz COMMAND gzip -9nkf ${doc} DEPENDS ${doc} VERBATIM)
  list(APPEND docs ${doc}.gz)
endforeach()
add_custom_target(package_docs ALL DEPENDS ${docs})
install(FILES ${CMAKE_BINARY_DIR}/man/cksstat.1.gz DESTINATION share/man/man1)
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION share/doc/cksstat)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides DESTINATION share/lintian/overrides
        RENAME cksstat)

# The scheduled morning reports (README, "Scheduled reports").
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/morning-reports.sh DESTINATION share/cksstat)
install(FILES ${PROJECT_SOURCE_DIR}/docs/scheduled/cksstat-morning.service
              ${PROJECT_SOURCE_DIR}/docs/scheduled/cksstat-morning.timer
        DESTINATION lib/systemd/user)

set(CKS_PACKAGE_MAINTAINER "cksstat maintainers <cksstat@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cksstat)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "cksstat")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "statistics reports of a telegraph message switching centre")
set(CPACK_PACKAGE_DESCRIPTION
  "A desktop client for the statistics database (MariaDB/MySQL) of a\n"
  "telegraph message switching centre: telegram traffic by channels,\n"
  "indexes, zones, unions, groups, countries and statistical areas,\n"
  "Form No. 4 and the reference tables they need. Reports are shown in\n"
  "grids and exported into LibreOffice Calc workbooks. The user interface\n"
  "is in Russian. cksstat-report produces the same reports from the\n"
  "command line, for scheduled runs.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CKS_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, linked by no binary: the MySQL driver of Qt SQL, the X11
# platform plugin, the office the export drives, Qt's Russian texts, and Liberation
# Sans of the grids (and in the templates in place of Arial).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6sql6-mysql, qt6-qpa-plugins, libreoffice-calc, qt6-translations-l10n, fonts-liberation2")
set(CPACK_STRIP_FILES ON)

include(CPack)
