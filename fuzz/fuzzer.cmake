# What the fuzzers' projects share; included right after their project() line.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "libFuzzer needs clang, not ${CMAKE_CXX_COMPILER_ID}")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()

get_filename_component(VB_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
enable_testing()

# vb_add_fuzzer(<target> <sources...>): a libFuzzer program under AddressSanitizer and
# UndefinedBehaviorSanitizer that sees the program's headers below src/.
function(vb_add_fuzzer target)
  add_executable(${target} ${ARGN})
  target_include_directories(${target} PRIVATE ${VB_ROOT}/src)
  set(sanitizers -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
  target_compile_options(${target} PRIVATE ${sanitizers} -fno-omit-frame-pointer
                         -Wall -Wextra -Werror)
  target_link_options(${target} PRIVATE ${sanitizers})
endfunction()

# What a run may take, in fuzzing as in replays: an input that takes more memory (-rss_limit_mb)
# or time (-timeout, in seconds, with the sanitizers' slowness) than this is a finding. A project
# may add its own limits to VB_FUZZ_LIMITS after including this file.
set(VB_FUZZ_LIMITS -rss_limit_mb=1024 -timeout=10)

# vb_add_replay(<target> <name> <folder> [OPTIONAL]): a test that runs every file of the folder
# once through the fuzzer under VB_FUZZ_LIMITS (libFuzzer given files replays them and stops at
# the first fault). An OPTIONAL folder, like the crashes found so far, may be empty; without files
# libFuzzer would start fuzzing instead of replaying, so then there is no test.
function(vb_add_replay target name folder)
  file(GLOB inputs CONFIGURE_DEPENDS ${folder}/*)
  list(FILTER inputs EXCLUDE REGEX "README")
  if(NOT inputs)
    if("OPTIONAL" IN_LIST ARGN)
      return()
    endif()
    message(FATAL_ERROR "no inputs in ${folder}")
  endif()
  add_test(NAME replay_${name} COMMAND ${target} ${VB_FUZZ_LIMITS} ${inputs})
  set_tests_properties(replay_${name} PROPERTIES TIMEOUT 300
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1")
endfunction()
