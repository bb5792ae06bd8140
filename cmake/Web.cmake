# The game as a page's program: build/web/isopaint.js, isopaint.wasm and isopaint.data (the
# resource folder at /resources and the fonts at their desktop paths), see scripts/web/build.sh.
set(ISO_WEB_STAGE "" CACHE PATH "The folder packed as the page's files (scripts/web/build.sh fills it)")
set(ISO_WEB_OUTPUT ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the page's program is written")

target_link_libraries(iso_app PUBLIC iso_engine_backend_web)
set_target_properties(isopaint PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${ISO_WEB_OUTPUT})
target_link_options(isopaint PRIVATE
  -sUSE_SDL=0 -sFULL_ES2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sDISABLE_EXCEPTION_CATCHING=0 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=1
  # The run loop's wait for the next animation frame pauses the program and resumes it where it
  # was (Asyncify), so the loop stays a plain loop and the browser gets control every frame.
  -sASYNCIFY -sASYNCIFY_IMPORTS=[iso_wait_for_animation_frame] -sASYNCIFY_STACK_SIZE=65536
  "SHELL:-s EXPORTED_RUNTIME_METHODS=[FS,callMain]"
  # SDL's audio and timers call runtime functions that only its own port would pull in.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/engine/backend/web/sdl-runtime-functions.txt)
if(ISO_WEB_STAGE)
  target_link_options(isopaint PRIVATE "SHELL:--preload-file ${ISO_WEB_STAGE}@/")
  # scripts/web/build.sh rewrites the digest when a staged file changed.
  set_property(TARGET isopaint APPEND PROPERTY LINK_DEPENDS ${ISO_WEB_STAGE}.digest)
endif()
