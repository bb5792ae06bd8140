# Runs tablec the way the build and a designer do: dump the shipped file, dump a damaged copy,
# export a broken source.
execute_process(COMMAND ${TABLEC} dump ${SHIPPED} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dump of the shipped file exits ${rc}: ${err}")
endif()
string(JSON answer GET "${out}" header)
string(JSON levels LENGTH "${out}" LevelData)
if(NOT answer EQUAL 0 OR levels LESS 8)
  message(FATAL_ERROR "dump of the shipped file answers ${answer} with ${levels} packs")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# One byte more after export: the digest no longer matches the body.
configure_file(${SHIPPED} ${WORK}/damaged.bytes COPYONLY)
file(APPEND ${WORK}/damaged.bytes "x")
execute_process(COMMAND ${TABLEC} dump ${WORK}/damaged.bytes RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 3 OR NOT out STREQUAL "{\"header\": 4}\n" OR NOT err STREQUAL "combine file crack!\n")
  message(FATAL_ERROR "dump of a damaged file exits ${rc}, prints ${out} and says ${err}")
endif()

file(COPY ${SOURCES}/ DESTINATION ${WORK}/src)
file(READ ${WORK}/src/LevelData.csv levels)
string(REPLACE ",48,48,4" ",48,48,3" levels "${levels}")
file(WRITE ${WORK}/src/LevelData.csv "${levels}")
execute_process(COMMAND ${TABLEC} export ${WORK}/src ${WORK}/out.bytes RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "LevelData.csv: SortMaps 3 appears twice" OR EXISTS ${WORK}/out.bytes)
  message(FATAL_ERROR "export of two packs in one place exits ${rc} and says ${err}")
endif()

# A sheet saved in a local code page: the é of "Jardín" as the single byte 0xE9.
file(REMOVE_RECURSE ${WORK}/src)
file(COPY ${SOURCES}/ DESTINATION ${WORK}/src)
file(READ ${WORK}/src/language.csv texts)
string(ASCII 233 latin1)
string(REPLACE "Jardín de la casita" "Jard${latin1}n de la casita" texts "${texts}")
file(WRITE ${WORK}/src/language.csv "${texts}")
execute_process(COMMAND ${TABLEC} export ${WORK}/src ${WORK}/out.bytes RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "language.csv:3: column c_spanish: the text is not valid UTF-8 \\(byte 5"
   OR EXISTS ${WORK}/out.bytes)
  message(FATAL_ERROR "export of a text that is not UTF-8 exits ${rc} and says ${err}")
endif()

# The pack list against the pack files: the shipped ones match; a missing pack file and a pack
# without its row both fail the export.
execute_process(COMMAND ${TABLEC} export ${SOURCES} ${WORK}/out.bytes --packs ${PACKS} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "export against the shipped packs exits ${rc}: ${err}")
endif()
file(REMOVE ${WORK}/out.bytes)
file(REMOVE_RECURSE ${WORK}/packs)
file(COPY ${PACKS}/ DESTINATION ${WORK}/packs)
file(REMOVE ${WORK}/packs/2.bytes)
execute_process(COMMAND ${TABLEC} export ${SOURCES} ${WORK}/out.bytes --packs ${WORK}/packs RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "LevelData.csv: MapID 2 has no pack file 2.bytes in" OR EXISTS ${WORK}/out.bytes)
  message(FATAL_ERROR "export without pack 2 exits ${rc} and says ${err}")
endif()
file(COPY ${PACKS}/2.bytes DESTINATION ${WORK}/packs)
file(COPY_FILE ${PACKS}/2.bytes ${WORK}/packs/97.bytes)
execute_process(COMMAND ${TABLEC} export ${SOURCES} ${WORK}/out.bytes --packs ${WORK}/packs RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "97.bytes: pack 97 has no row in .*LevelData.csv" OR EXISTS ${WORK}/out.bytes)
  message(FATAL_ERROR "export with an unlisted pack 97 exits ${rc} and says ${err}")
endif()

# Untranslated texts: the export goes on (the game shows English) and names, per language, the
# keys that fall back; only an empty English text, which nothing stands in for, fails.
file(REMOVE_RECURSE ${WORK}/src)
file(COPY ${SOURCES}/ DESTINATION ${WORK}/src)
file(READ ${WORK}/src/language.csv texts)
string(REPLACE ",Jardin du cottage,Сад у домика" ",," texts "${texts}")
string(REPLACE ",Ville portuaire," ",," texts "${texts}")
file(WRITE ${WORK}/src/language.csv "${texts}")
execute_process(COMMAND ${TABLEC} export ${WORK}/src ${WORK}/out.bytes RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/out.bytes
   OR NOT err MATCHES "language.csv: c_french falls back to c_english for 2 keys: map_name_1, map_name_2\n"
   OR NOT err MATCHES "language.csv: c_russian falls back to c_english for 1 key: map_name_1\n"
   OR err MATCHES "c_spanish")
  message(FATAL_ERROR "export with untranslated texts exits ${rc} and says ${err}")
endif()
string(REPLACE "map_name_3,Winter Village," "map_name_3,," texts "${texts}")
file(WRITE ${WORK}/src/language.csv "${texts}")
file(REMOVE ${WORK}/out.bytes)
execute_process(COMMAND ${TABLEC} export ${WORK}/src ${WORK}/out.bytes RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "language.csv: key \"map_name_3\" has no c_english text" OR EXISTS ${WORK}/out.bytes)
  message(FATAL_ERROR "export without an English text exits ${rc} and says ${err}")
endif()

# The picture-of-the-day rows: each fault refuses the export naming the file and line of its row
# (line 4 is the 2026-12-27 row). Entries: the shipped text, what it becomes, the expected error.
set(daily_faults
  "2026-12-27,1,1-2|2026-13-27,1,1-2|DailyLevelData.csv:4: ID \"2026-13-27\" is not a date written YYYY-MM-DD"
  "2026-12-27,1,1-2|2026-02-30,1,1-2|DailyLevelData.csv:4: ID \"2026-02-30\" is not a date"
  "2026-12-27,1,1-2|2026-12-26,1,1-2|DailyLevelData.csv:4: the date 2026-12-26 appears twice \\(also at [^ ]*DailyLevelData.csv:3\\)"
  "2026-12-27,1,1-2|2026-12-29,1,1-2|DailyLevelData.csv:4: 2026-12-29 does not follow 2026-12-26"
  "2026-12-27,1,1-2|2026-12-27,2,1-2|DailyLevelData.csv:4: MapPreview \"1-2\" is not a level of pack 2"
  "1-2,daily_name_1-2|1-2,daily_name_1-99|DailyLevelData.csv:4: the name key \"daily_name_1-99\" is missing from language.csv"
  "1,1-2,daily|1,1-9,daily|DailyLevelData.csv:4: level 1-9 does not exist: pack 1 \\([^)]*1.bytes\\) has no such level")
foreach(fault IN LISTS daily_faults)
  string(REPLACE "|" ";" parts "${fault}")
  list(GET parts 0 from)
  list(GET parts 1 to)
  list(GET parts 2 expected)
  file(REMOVE_RECURSE ${WORK}/src)
  file(COPY ${SOURCES}/ DESTINATION ${WORK}/src)
  file(READ ${WORK}/src/DailyLevelData.csv rows)
  string(REPLACE "${from}" "${to}" changed "${rows}")
  if(changed STREQUAL rows)
    message(FATAL_ERROR "the shipped DailyLevelData.csv has no \"${from}\" to change")
  endif()
  file(WRITE ${WORK}/src/DailyLevelData.csv "${changed}")
  file(REMOVE ${WORK}/out.bytes)
  execute_process(COMMAND ${TABLEC} export ${WORK}/src ${WORK}/out.bytes --packs ${PACKS}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 1 OR NOT err MATCHES "${expected}" OR EXISTS ${WORK}/out.bytes)
    message(FATAL_ERROR "export with \"${to}\" in place of \"${from}\" exits ${rc} and says ${err}")
  endif()
endforeach()
