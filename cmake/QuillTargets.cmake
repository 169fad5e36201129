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
#   names another), GoogleTest and the shared test main, its tests
#   discovered at test time.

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
  gtest_discover_tests(${name}_tests
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 LABELS ${name}_tests)
endfunction()

function(quill_plugin_host target)
  target_link_options(${target} PRIVATE
    "LINKER:--dynamic-list=${CMAKE_SOURCE_DIR}/lists/plugins/OrviHostApi.dynlist")
endfunction()
