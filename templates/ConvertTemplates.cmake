# Converts the report templates in one headless LibreOffice run.
#
#   cmake -DSOFFICE=<soffice> -DPROFILE=<dir> -DOUTDIR=<dir> -DSOURCES=<a.fods;b.fods;...> -P ConvertTemplates.cmake
#
# Each <Name>.fods becomes OUTDIR/<Name>.xlt (Excel 97 template).  PROFILE is a
# throwaway LibreOffice user profile, made afresh on every run, so that the
# conversion never meets a running office instance or a user's settings.
# soffice reports a failed document only on its output, so every expected file
# is checked afterwards.

foreach(var SOFFICE PROFILE OUTDIR SOURCES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ConvertTemplates.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${PROFILE}")
file(MAKE_DIRECTORY "${OUTDIR}")

set(expected "")
foreach(src IN LISTS SOURCES)
  get_filename_component(name "${src}" NAME_WE)
  set(out "${OUTDIR}/${name}.xlt")
  file(REMOVE "${out}")
  list(APPEND expected "${out}")
endforeach()

# file URL of the profile folder (absolute path; "C:/..." on Windows)
string(REPLACE " " "%20" profile_path "${PROFILE}")
if(profile_path MATCHES "^/")
  set(profile_url "file://${profile_path}")
else()
  set(profile_url "file:///${profile_path}")
endif()

execute_process(
  COMMAND "${SOFFICE}" "-env:UserInstallation=${profile_url}"
          --headless --norestore --nologo --nodefault --nolockcheck
          --convert-to "xlt:MS Excel 97 Vorlage/Template"
          --outdir "${OUTDIR}" ${SOURCES}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 600)

set(missing "")
foreach(f IN LISTS expected)
  if(NOT EXISTS "${f}")
    list(APPEND missing "${f}")
  endif()
endforeach()

if(NOT rc EQUAL 0 OR missing)
  message(FATAL_ERROR "Converting the report templates failed (soffice result: ${rc}).\n"
                      "Not written: ${missing}\n${out}\n${err}")
endif()

file(REMOVE_RECURSE "${PROFILE}")
