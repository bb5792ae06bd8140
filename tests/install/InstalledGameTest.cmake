# cmake -DBUILD_DIR=<build tree> -DWORK_DIR=<scratch folder> -P InstalledGameTest.cmake
set(prefix ${WORK_DIR}/prefix)
set(elsewhere ${WORK_DIR}/elsewhere)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${elsewhere})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}):\n${out}")
endif()

foreach(path bin/isopaint share/isopaint/resources/settings.json share/applications/isopaint.desktop
    share/applications/isopaint-url-handler.desktop share/icons/hicolor/256x256/apps/isopaint.png)
  if(NOT EXISTS ${prefix}/${path})
    message(FATAL_ERROR "install is missing ${path}")
  endif()
endforeach()
if(EXISTS ${prefix}/bin/resources)
  message(FATAL_ERROR "the resource folder must not be installed beside the program")
endif()

# Width and height sit at bytes 16-23 of a PNG, in the IHDR chunk.
file(READ ${prefix}/share/icons/hicolor/256x256/apps/isopaint.png header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 16 size)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT size STREQUAL "0000010000000100")
  message(FATAL_ERROR "the icon is not a 256 x 256 PNG (header ${header})")
endif()

file(READ ${prefix}/share/applications/isopaint-url-handler.desktop handler)
foreach(line "MimeType=x-scheme-handler/isopaint;" "Exec=isopaint --open %u")
  string(FIND "${handler}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the link handler entry lacks '${line}':\n${handler}")
  endif()
endforeach()

# Runs the installed program from the scratch folder with its own data folder; reports the output.
function(run_installed label)
  execute_process(COMMAND ${prefix}/bin/isopaint --headless --fixed-dt 0.016666 --frames 300 --log-level info
      --data-dir ${WORK_DIR}/data ${ARGN}
    WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${label}: the installed game exited with ${rc}:\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

run_installed("plain start")
string(FIND "${output}" "boot finished" at)
if(at EQUAL -1)
  message(FATAL_ERROR "plain start: the installed game did not finish booting in 300 frames:\n${output}")
endif()

# The arguments the link handler's Exec line gives for a link.
run_installed("link start" --open "isopaint://open?level=40-1")
