# zento_libfuzzer_compiler(<variable>)
# Sets <variable> to a clang++ that can link libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer,
# or to an empty string. The compiler is probed once per configure run.
function(zento_libfuzzer_compiler out)
  get_property(probed GLOBAL PROPERTY ZENTO_LIBFUZZER_PROBED)
  if(NOT probed)
    set(compiler "")
    find_program(ZENTO_CLANGXX_CANDIDATE NAMES clang++ clang++-14)
    if(ZENTO_CLANGXX_CANDIDATE)
      # clang++ alone is not enough: the fuzzer runtime must be installed too.
      set(probe_dir ${PROJECT_BINARY_DIR}/libfuzzer_probe)
      file(MAKE_DIRECTORY ${probe_dir})
      file(WRITE ${probe_dir}/probe.cpp
        "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
      execute_process(
        COMMAND ${ZENTO_CLANGXX_CANDIDATE} -fsanitize=fuzzer,address,undefined ${probe_dir}/probe.cpp -o ${probe_dir}/probe
        RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
      if(probe_result EQUAL 0)
        set(compiler ${ZENTO_CLANGXX_CANDIDATE})
      endif()
    endif()
    set_property(GLOBAL PROPERTY ZENTO_LIBFUZZER_PROBED TRUE)
    set_property(GLOBAL PROPERTY ZENTO_LIBFUZZER_CXX "${compiler}")
  endif()
  get_property(compiler GLOBAL PROPERTY ZENTO_LIBFUZZER_CXX)
  set(${out} "${compiler}" PARENT_SCOPE)
endfunction()

# zento_fuzz_targets(READERS <names>... LIBRARY <target> LABEL <subsystem> TARGET_SOURCE <file> ENTRY <file>
#                    SEEDS <folder> SOURCES <files>... HEADERS <files>... [TARGETS_HEADER <file>]
#                    [INCLUDES <folders>...] [DEPENDS <files>...])
# The fuzz targets of one folder of readers. Always: a seed driver fuzz_seed_<reader> per reader, linked
# against LIBRARY, and a test fuzz_seeds.<reader> that reads SEEDS/<reader> and fixed mutations of it.
# TARGETS_HEADER, when given, declares the targets and is included before the driver's own code. Then
# the libFuzzer binaries and tests of zento_libfuzzer_targets with the same arguments.
function(zento_fuzz_targets)
  cmake_parse_arguments(ARG "" "LIBRARY;LABEL;TARGET_SOURCE;ENTRY;SEEDS;TARGETS_HEADER"
                        "READERS;SOURCES;HEADERS;INCLUDES;DEPENDS" ${ARGN})
  set(seed_driver ${PROJECT_SOURCE_DIR}/tests/framework/spectrum/fuzz/seed_driver.cpp)
  foreach(reader IN LISTS ARG_READERS)
    string(REPLACE "READER" "${reader}" target_source "${ARG_TARGET_SOURCE}")
    add_executable(fuzz_seed_${reader} ${seed_driver} ${target_source})
    target_compile_definitions(fuzz_seed_${reader} PRIVATE ZENTO_FUZZ_TARGET=fuzz_${reader})
    if(ARG_TARGETS_HEADER)
      target_compile_options(fuzz_seed_${reader} PRIVATE -include ${ARG_TARGETS_HEADER})
    endif()
    target_include_directories(fuzz_seed_${reader} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_INCLUDES})
    target_link_libraries(fuzz_seed_${reader} PRIVATE ${ARG_LIBRARY})
    add_test(NAME fuzz_seeds.${reader} COMMAND fuzz_seed_${reader} ${ARG_SEEDS}/${reader} 2000)
    set_tests_properties(fuzz_seeds.${reader} PROPERTIES LABELS "${ARG_LABEL};fuzz" TIMEOUT 300)
  endforeach()

  zento_libfuzzer_targets(
    READERS ${ARG_READERS}
    SOURCES ${ARG_SOURCES}
    HEADERS ${ARG_HEADERS} ${ARG_TARGETS_HEADER}
    TARGET_SOURCE ${ARG_TARGET_SOURCE}
    ENTRY ${ARG_ENTRY}
    SEEDS ${ARG_SEEDS}
    LABEL ${ARG_LABEL}
    INCLUDES ${ARG_INCLUDES}
    DEPENDS ${ARG_DEPENDS})
endfunction()

# zento_libfuzzer_targets(READERS <names>... SOURCES <files below the project>... HEADERS <files>...
#                         TARGET_SOURCE <file, READER standing for the reader's name> ENTRY <file>
#                         SEEDS <folder with a subfolder per reader> LABEL <subsystem>
#                         [INCLUDES <folders>...] [DEPENDS <files>...])
# When clang++ can link libFuzzer: the reader sources compiled once with the fuzzer's instrumentation,
# a binary fuzz_<reader> per reader and a test fuzz.<reader> that runs it for a fixed number of inputs
# from the seeds. Without it nothing is added (the seed drivers still fuzz the readers).
function(zento_libfuzzer_targets)
  cmake_parse_arguments(ARG "" "TARGET_SOURCE;ENTRY;SEEDS;LABEL" "READERS;SOURCES;HEADERS;INCLUDES;DEPENDS" ${ARGN})
  zento_libfuzzer_compiler(ZENTO_CLANGXX)
  if(NOT ZENTO_CLANGXX)
    message(STATUS "no clang++ that links libFuzzer: ${ARG_READERS} are fuzzed by the seed drivers only")
    return()
  endif()

  set(fuzz_flags -std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined
                 -fno-sanitize-recover=undefined -I${PROJECT_SOURCE_DIR}/src -I${CMAKE_CURRENT_SOURCE_DIR})
  foreach(dir IN LISTS ARG_INCLUDES)
    list(APPEND fuzz_flags -I${dir})
  endforeach()
  set(object_dir ${CMAKE_CURRENT_BINARY_DIR}/libfuzzer_objects)
  set(reader_objects)
  foreach(source IN LISTS ARG_SOURCES)
    string(REPLACE "/" "_" object_name ${source})
    set(object ${object_dir}/${object_name}.o)
    # The compiler's dependency file makes a change of any included header rebuild the object.
    add_custom_command(OUTPUT ${object}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${object_dir}
      COMMAND ${ZENTO_CLANGXX} ${fuzz_flags} -fsanitize=fuzzer-no-link -MD -MF ${object}.d
              -c ${PROJECT_SOURCE_DIR}/${source} -o ${object}
      DEPENDS ${PROJECT_SOURCE_DIR}/${source}
      DEPFILE ${object}.d
      COMMENT "libFuzzer object ${source}"
      VERBATIM)
    list(APPEND reader_objects ${object})
  endforeach()

  foreach(reader IN LISTS ARG_READERS)
    string(REPLACE "READER" "${reader}" target_source "${ARG_TARGET_SOURCE}")
    set(binary ${CMAKE_CURRENT_BINARY_DIR}/fuzz_${reader})
    # The targets include the readers' headers, which the objects' dependency files do not cover.
    add_custom_command(OUTPUT ${binary}
      COMMAND ${ZENTO_CLANGXX} ${fuzz_flags} -fsanitize=fuzzer -DZENTO_FUZZ_TARGET=fuzz_${reader}
              ${CMAKE_CURRENT_SOURCE_DIR}/${target_source} ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_ENTRY}
              ${reader_objects} -o ${binary}
      DEPENDS ${reader_objects} ${target_source} ${ARG_ENTRY} ${ARG_DEPENDS} ${ARG_HEADERS}
      COMMENT "libFuzzer target ${reader}"
      VERBATIM)
    add_custom_target(libfuzzer_${reader} ALL DEPENDS ${binary})
    # New inputs go into a scratch corpus in the build folder; the seed folder is only read.
    set(scratch ${CMAKE_CURRENT_BINARY_DIR}/corpus_${reader})
    add_test(NAME fuzz.${reader}
      COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1\" && exec \"$2\" -runs=100000 -seed=1 -max_len=4096 -timeout=10 -print_final_stats=1 \"$1\" \"$3\""
              sh ${scratch} ${binary} ${ARG_SEEDS}/${reader})
    set_tests_properties(fuzz.${reader} PROPERTIES LABELS "${ARG_LABEL};fuzz" TIMEOUT 300)
  endforeach()
endfunction()
