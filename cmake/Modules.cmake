# Helpers that keep every folder's CMakeLists.txt to a few lines.

# ink_module(<name> [DEPS <targets>...]): a static library from every .cpp in the current folder.
# Headers are included as "engine/core/log.h" etc., from the repository root.
function(ink_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  ink_warnings(${name})
endfunction()

# ink_test(<name> [DEPS <targets>...]): one GoogleTest binary from every .cpp in the current folder, run
# through the shared entry point and fixtures of tests/support/.
function(ink_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_main)
  target_compile_definitions(${name} PRIVATE INK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             INK_BINARY_DIR="${PROJECT_BINARY_DIR}")
  ink_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 240)
endfunction()

# ink_bench(<name> SOURCES <files>... [DEPS <targets>...]): a Google Benchmark binary that `./dev bench` runs;
# it may use the fixtures of tests/support/, never a test's own files.
function(ink_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE INK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  ink_warnings(${name})
endfunction()

function(ink_warnings target)
  # -Wrestrict: GCC 12 reports false positives inside std::string at -O3.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers -Wno-restrict)
  if(INK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# ink_runtime_library(<target> <imported targets>...): the target compiles against these libraries'
# headers but does not link them; its code opens them at run time (engine/core/shared_library.h),
# so a run that never needs them never maps them.
function(ink_runtime_library target)
  foreach(library ${ARGN})
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
endfunction()
