# ISO_SANITIZE builds everything with AddressSanitizer (leak detection included) and
# UndefinedBehaviorSanitizer; the fuzz build turns it on too. Both instrument every object and
# the link, so such a build lives in a build folder of its own.

option(ISO_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)

if(ISO_SANITIZE OR ISO_BUILD_FUZZ)
  # Undefined behaviour stops the program at the first report, so a test that meets it fails
  # however it is started. The frame pointer keeps the reports' stacks whole.
  set(ISO_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang 14 cannot emit coroutines under UBSan's function check, so that one check is left out.
    list(APPEND ISO_SANITIZE_FLAGS -fno-sanitize=function)
  endif()
  add_compile_options(${ISO_SANITIZE_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()
