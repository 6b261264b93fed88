# Fuzz targets over the readers that take outside input.
#
#   office_fuzz_target(<name> SOURCE <file> UNDER_TEST <objects target>
#                      CORPUS <folder> [REGRESSIONS <folder>] [DICT <file>]
#                      [RUNS <count>] [MAX_LEN <bytes>] [EXTRA_SOURCES <file>...])
#
# Every build gets <name>_replay: the target's entry function with a small
# main that replays the seed corpus and the regression inputs, run as the
# CTest of the same name, so the g++ build exercises each target without
# clang. With -DOFFICE_FUZZ=ON and clang the build also makes <name>, a
# libFuzzer program that compiles the code under test itself with coverage,
# AddressSanitizer and UndefinedBehaviorSanitizer (the shared libraries it
# leans on stay as they are), and the CTest <name>_run: the seeds plus a
# bounded run of RUNS executions. EXTRA_SOURCES go into both programs (such
# as the leak suppressions of the libraries below the code under test).
include_guard(GLOBAL)

option(OFFICE_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(OFFICE_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(WARNING "OFFICE_FUZZ needs clang (CXX=clang++); only the replay tests are built")
endif()

function(office_fuzz_target name)
  set(fuzz_dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  cmake_parse_arguments(ARG "" "SOURCE;UNDER_TEST;CORPUS;REGRESSIONS;DICT;RUNS;MAX_LEN" "EXTRA_SOURCES" ${ARGN})
  if(NOT ARG_RUNS)
    set(ARG_RUNS 20000)
  endif()
  if(NOT ARG_MAX_LEN)
    set(ARG_MAX_LEN 65536)
  endif()
  set(inputs ${ARG_CORPUS})
  if(ARG_REGRESSIONS AND EXISTS ${ARG_REGRESSIONS})
    list(APPEND inputs ${ARG_REGRESSIONS})
  endif()

  add_executable(${name}_replay ${ARG_SOURCE} ${ARG_EXTRA_SOURCES} ${fuzz_dir}/replay_main.cpp)
  _office_common(${name}_replay)
  target_link_libraries(${name}_replay PRIVATE ${ARG_UNDER_TEST})
  add_test(NAME ${name}_replay COMMAND ${name}_replay ${inputs})
  set_tests_properties(${name}_replay PROPERTIES TIMEOUT 300 LABELS fuzz)

  if(NOT (OFFICE_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    return()
  endif()
  # The code under test is compiled into the fuzzer so that its branches
  # carry coverage counters; its own links come along unchanged.
  get_target_property(sources ${ARG_UNDER_TEST} SOURCES)
  get_target_property(source_dir ${ARG_UNDER_TEST} SOURCE_DIR)
  get_target_property(links ${ARG_UNDER_TEST} LINK_LIBRARIES)
  list(TRANSFORM sources PREPEND ${source_dir}/ REGEX "^[^/]")
  add_executable(${name} ${ARG_SOURCE} ${ARG_EXTRA_SOURCES} ${sources})
  _office_common(${name})
  target_compile_definitions(${name} PRIVATE OFFICE_MODULE_NAME="${name}")
  set(flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(${name} PRIVATE ${flags})
  target_link_options(${name} PRIVATE ${flags})
  if(links)
    target_link_libraries(${name} PRIVATE ${links})
  endif()
  set(dict_args)
  if(ARG_DICT)
    set(dict_args --dict ${ARG_DICT})
  endif()
  add_test(NAME ${name}_run
           COMMAND ${fuzz_dir}/run_fuzzer.sh $<TARGET_FILE:${name}> --runs ${ARG_RUNS} --max-len ${ARG_MAX_LEN}
                   --work ${CMAKE_BINARY_DIR}/fuzz-work/${name} ${dict_args} ${inputs})
  set_tests_properties(${name}_run PROPERTIES TIMEOUT 600 LABELS fuzz)
endfunction()
