# Small helpers so that each folder declares its target in a few lines.

set(ISO_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter -Wno-missing-field-initializers
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)

function(iso_warnings target)
  target_compile_options(${target} PRIVATE ${ISO_WARNINGS})
  if(ISO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Adds every subfolder of DIR that has a CMakeLists.txt; folders without one are searched
# further down (src/ui/framework, tests/engine/core, ...).
function(iso_add_subdirectories dir)
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child})
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${child})
      if(EXISTS ${child}/CMakeLists.txt)
        add_subdirectory(${child} ${CMAKE_BINARY_DIR}/${rel})
      else()
        iso_add_subdirectories(${rel})
      endif()
    endif()
  endforeach()
endfunction()

# Gives TARGET the repository root as include path and, outside the engine's folders (engine/,
# tests/engine/, bench/engine/), src/ too: an engine file that includes a game header does not
# compile.
function(iso_include_paths target scope)
  target_include_directories(${target} ${scope} ${CMAKE_SOURCE_DIR})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT folder MATCHES "^(tests/|bench/)?engine(/|$)")
    target_include_directories(${target} ${scope} ${CMAKE_SOURCE_DIR}/src)
  endif()
endfunction()

# iso_library(NAME <target> [DEPS <targets...>] [SOURCES <files...>])
# Without SOURCES every .cpp of the folder is taken.
function(iso_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
  iso_include_paths(${ARG_NAME} PUBLIC)
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  iso_warnings(${ARG_NAME})
endfunction()

# iso_test(NAME <target> DEPS <targets...> [SOURCES <files...>])
# Without SOURCES every .cpp of the folder is taken. Tests run from the build folder so
# that they find build/resources.
function(iso_test)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  # A test folder that has no tests yet builds nothing.
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} iso_test_paths GTest::gtest_main GTest::gmock)
  iso_include_paths(${ARG_NAME} PRIVATE)
  target_include_directories(${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(${ARG_NAME} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/support/BuildPaths.h)
  iso_warnings(${ARG_NAME})
  gtest_discover_tests(${ARG_NAME} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

# iso_tool(NAME <target> DEPS <targets...> [SOURCES <files...>]): a command-line program.
function(iso_tool)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS})
  iso_include_paths(${ARG_NAME} PRIVATE)
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  iso_warnings(${ARG_NAME})
endfunction()

# iso_bench(NAME <target> DEPS <targets...> [SOURCES <files...>]): a Google Benchmark program.
function(iso_bench)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  iso_include_paths(${ARG_NAME} PRIVATE)
  target_compile_definitions(${ARG_NAME} PRIVATE
    ISO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ISO_RESOURCES_DIR="${ISO_RESOURCES_DIR}")
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  iso_warnings(${ARG_NAME})
endfunction()

# iso_fuzz(NAME <target> DEPS <targets...> SOURCES <files...>): a libFuzzer target (clang only).
function(iso_fuzz)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;SOURCES" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS})
  iso_include_paths(${ARG_NAME} PRIVATE)
  target_compile_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()

# iso_test_paths(): the paths of tests/support/BuildPaths.h, written into one generated source file
# once every program the tests start is declared.
function(iso_test_paths)
  set(source ${CMAKE_BINARY_DIR}/generated/BuildPaths.cpp)
  set(names SourceDir BinaryDir ResourcesDir IsopaintPath LevelcPath TablecPath ArtgenPath CrashWriterPath)
  set(values ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${ISO_RESOURCES_DIR} $<TARGET_FILE:isopaint>
    $<TARGET_FILE:levelc> $<TARGET_FILE:tablec> $<TARGET_FILE:artgen> $<TARGET_FILE:crash_writer>)
  set(content "#include \"support/BuildPaths.h\"\n\nnamespace iso::test\n{\n")
  foreach(name value IN ZIP_LISTS names values)
    string(APPEND content "const char* ${name}() { return R\"path(${value})path\"; }\n")
  endforeach()
  string(APPEND content "} // namespace iso::test\n")
  file(GENERATE OUTPUT ${source} CONTENT "${content}")
  add_library(iso_test_paths STATIC ${source})
  target_include_directories(iso_test_paths PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endfunction()
