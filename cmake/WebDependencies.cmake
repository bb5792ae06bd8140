# The libraries of the web build, from the prefix scripts/web/setup.sh fills from Debian's
# sources, under the target names the desktop build uses so that every folder links the same.
set(ISO_WEB_DEPS ${CMAKE_SOURCE_DIR}/build/web-deps/prefix CACHE PATH "Where the web libraries are installed")
if(NOT EXISTS ${ISO_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "no web libraries in ${ISO_WEB_DEPS}: run scripts/web/setup.sh first")
endif()

# iso_web_library(<target> [LIBS <archives...>] [DEFINES <definitions...>] [INCLUDES <dirs...>])
function(iso_web_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;DEFINES;INCLUDES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(lib ${ARG_LIBS})
    list(APPEND archives ${ISO_WEB_DEPS}/lib/${lib})
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ISO_WEB_DEPS}/include;${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${archives}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

iso_web_library(Threads::Threads)
iso_web_library(fmt::fmt DEFINES FMT_HEADER_ONLY)
iso_web_library(nlohmann_json::nlohmann_json)
iso_web_library(SQLite::SQLite3 LIBS libsqlite3.a)
iso_web_library(ZLIB::ZLIB LIBS libz.a)
iso_web_library(PkgConfig::LZ4 LIBS liblz4.a)
iso_web_library(GIF::GIF LIBS libgif.a)
iso_web_library(PkgConfig::SDL2 LIBS libSDL2.a INCLUDES ${ISO_WEB_DEPS}/include/SDL2)
iso_web_library(PkgConfig::SDL2_TTF LIBS libSDL2_ttf.a libfreetype.a libz.a
  INCLUDES ${ISO_WEB_DEPS}/include/SDL2)
iso_web_library(PkgConfig::SDL2_MIXER LIBS libSDL2_mixer.a INCLUDES ${ISO_WEB_DEPS}/include/SDL2)
# Thai lines break between character clusters: the word dictionary is not shipped to the page.
iso_web_library(PkgConfig::LIBTHAI DEFINES ISO_WITHOUT_LIBTHAI)
# The browser's fetch stands in for libcurl.
iso_web_library(CURL::libcurl)

# The game throws and catches typed errors (a damaged pack, a bad record), so exceptions stay on.
add_compile_options(-fexceptions "SHELL:-include ${CMAKE_SOURCE_DIR}/engine/core/LibraryCompat.h")
add_link_options(-fexceptions)
