# quill_library(<name> DIRS <folder>... [SOURCES <file>...] [EXCLUDE <file>...]
#               [DEPS <target>...] [PCH <header>...])
#   A static library from every *.cpp in the given folders (not their tests/),
#   with the folders on the include path of everyone who links it; SOURCES
#   adds single files from elsewhere, EXCLUDE leaves files of the folders out.
# quill_plugin_host(<target>)
#   A program (or test program) that loads plug-ins exports the host's table
#   OrviHostApi_v1 to them (lists/plugins/OrviHostApi.h).
# quill_tests(<name> [DIRS <folder>...] [LIBRARY <target>] [DEPS <target>...])
#   The test executable <name>_tests from every tests/*.cpp of the library's
#   folders (or of DIRS), linked with the library (<name> unless LIBRARY
#   names another), GoogleTest and the shared test main, registered with
#   quill_discover_tests and labelled with its name.
# quill_program(<target>)
#   A program that users start (the client, the message centre), linked to
#   start quickly: only the shared libraries it uses (each one more is
#   loaded, relocated and searched for symbols in every process) and an
#   optimised symbol hash. Packed relative relocations would shrink its
#   table further, but mold 1.10 leaves out the version glibc then asks for.
# quill_discover_tests(<target> [CASES_PER_SHARD <n>] [DISCOVERY_MODE <mode>]
#                      [DISCOVERY_TIMEOUT <s>] PROPERTIES <property> <value>...)
#   Registers a GoogleTest program with CTest; it takes gtest_discover_tests'
#   arguments. By default the program runs as a few CTest entries
#   <target>/<i>of<n>, GoogleTest's shards of about CASES_PER_SHARD cases
#   (150; counted from the TEST macros of its sources), each with the given
#   properties and a TIMEOUT of ten cases' bound. With -DQUILL_TEST_PER_CASE=ON
#   each case is an entry of its own, Suite.case, as gtest_discover_tests
#   makes them.

set(QUILL_DEFAULT_PCH
  <QtCore/QString> <QtCore/QByteArray> <QtCore/QList> <QtCore/QHash>
  <memory> <vector> <functional> <cstdint>)

function(quill_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;SOURCES;EXCLUDE;DEPS;PCH" ${ARGN})
  set(sources ${ARG_SOURCES})
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${ARG_EXCLUDE})
  endif()
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PUBLIC ${ARG_DIRS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE quill_options)
  if(ARG_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  else()
    target_precompile_headers(${name} PRIVATE ${QUILL_DEFAULT_PCH})
  endif()
  set_property(TARGET ${name} PROPERTY QUILL_DIRS ${ARG_DIRS})
endfunction()

function(quill_tests name)
  cmake_parse_arguments(ARG "" "LIBRARY" "DIRS;DEPS" ${ARGN})
  if(NOT ARG_LIBRARY)
    set(ARG_LIBRARY ${name})
  endif()
  if(NOT ARG_DIRS)
    get_target_property(ARG_DIRS ${ARG_LIBRARY} QUILL_DIRS)
  endif()
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/tests/*.cpp ${dir}/tests/*.h)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  set_target_properties(${name}_tests PROPERTIES AUTOMOC ON)
  target_link_libraries(${name}_tests PRIVATE ${ARG_LIBRARY} ${ARG_DEPS} quill_testmain quill_options)
  target_precompile_headers(${name}_tests PRIVATE <gtest/gtest.h> ${QUILL_DEFAULT_PCH})
  # Each test carries its program's name as a label: ctest -L picks programs.
  quill_discover_tests(${name}_tests
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 LABELS ${name}_tests)
endfunction()

# A process per case loads Qt, the web engine and the fonts once per case, a
# tenth of a CPU-second or more before its first check; shards load them once
# per shard.
option(QUILL_TEST_PER_CASE "Register each GoogleTest case as a CTest entry of its own" OFF)
set(QUILL_CASES_PER_SHARD 150)

function(quill_discover_tests target)
  cmake_parse_arguments(ARG "" "CASES_PER_SHARD;DISCOVERY_MODE;DISCOVERY_TIMEOUT" "PROPERTIES" ${ARGN})
  if(QUILL_TEST_PER_CASE)
    gtest_discover_tests(${target} DISCOVERY_MODE ${ARG_DISCOVERY_MODE} DISCOVERY_TIMEOUT ${ARG_DISCOVERY_TIMEOUT}
      PROPERTIES ${ARG_PROPERTIES})
    return()
  endif()
  if(NOT ARG_CASES_PER_SHARD)
    set(ARG_CASES_PER_SHARD ${QUILL_CASES_PER_SHARD})
  endif()
  set_target_properties(${target} PROPERTIES QUILL_CASES_PER_SHARD ${ARG_CASES_PER_SHARD}
    QUILL_TEST_PROPERTIES "${ARG_PROPERTIES}")
  # Counted once the folder has added all of the program's sources.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _quill_add_test_shards [[${target}]])")
endfunction()

# The number of TEST, TEST_F, TEST_P and TYPED_TEST lines in the target's
# C++ sources: a rough count of its cases (a TEST_P counts once).
function(_quill_count_cases target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(count 0)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir})
    if(source MATCHES "\\.cpp$" AND EXISTS ${source})
      file(STRINGS ${source} cases REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
      list(LENGTH cases found)
      math(EXPR count "${count} + ${found}")
    endif()
  endforeach()
  set(${out} ${count} PARENT_SCOPE)
endfunction()

function(_quill_add_test_shards target)
  get_target_property(per_shard ${target} QUILL_CASES_PER_SHARD)
  get_target_property(properties ${target} QUILL_TEST_PROPERTIES)
  _quill_count_cases(${target} cases)
  math(EXPR shards "(${cases} + ${per_shard} - 1) / ${per_shard}")
  if(shards LESS 1)
    set(shards 1)
  endif()
  cmake_parse_arguments(PROP "" "TIMEOUT" "" ${properties})
  if(NOT PROP_TIMEOUT)
    set(PROP_TIMEOUT 120)
  endif()
  # A shard's cases together take up to two minutes in Debug; a sanitizer
  # build on a loaded machine takes several times as long.
  math(EXPR timeout "${PROP_TIMEOUT} * 10")
  foreach(index RANGE 1 ${shards})
    math(EXPR shard_index "${index} - 1")
    set(name ${target}/${index}of${shards})
    add_test(NAME ${name} COMMAND ${target})
    set_tests_properties(${name} PROPERTIES ${properties})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout})
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${shard_index})
  endforeach()
endfunction()

function(quill_plugin_host target)
  target_link_options(${target} PRIVATE
    "LINKER:--dynamic-list=${CMAKE_SOURCE_DIR}/lists/plugins/OrviHostApi.dynlist")
endfunction()

function(quill_program target)
  target_link_options(${target} PRIVATE "LINKER:-O1,--as-needed")
endfunction()
