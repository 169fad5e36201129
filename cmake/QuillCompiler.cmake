# Compiler launcher, warnings and sanitizers shared by every target of ours.

find_program(QUILL_CCACHE ccache)
if(QUILL_CCACHE)
  # Precompiled headers need the sloppiness settings to hit the cache; paths are
  # hashed relative to the source tree so that clones and work trees share hits.
  set(_launcher env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${QUILL_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()

# The fastest linker found links every program and shared object, in every
# build type: a test program holding the whole client takes a second with mold
# and a quarter of a minute with GNU ld.
foreach(_linker mold lld)
  find_program(QUILL_LD_${_linker} ld.${_linker})
  if(QUILL_LD_${_linker})
    add_link_options(-fuse-ld=${_linker})
    break()
  endif()
endforeach()
if(QUILL_LD_mold)
  # mold otherwise hands its work to a child that the build does not wait
  # for, and the CPU time a build reports (CI's figures) leaves the links out.
  add_link_options(LINKER:--no-fork)
endif()

# A link of a program holding the whole client took up to 4 GB with GNU ld
# (1.2 GB with mold): at most one link per 4 GB of the machine's memory runs at
# a time (Ninja), whatever the number of jobs, so a build with many cores stays
# within memory whichever linker it finds.
cmake_host_system_information(RESULT _memory_mb QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR _links "${_memory_mb} / 4096")
if(_links LESS 1)
  set(_links 1)
endif()
set(QUILL_LINK_JOBS ${_links} CACHE STRING "Links run at the same time (default: one per 4 GB of memory)")
set_property(GLOBAL APPEND PROPERTY JOB_POOLS quill_link=${QUILL_LINK_JOBS})
set(CMAKE_JOB_POOL_LINK quill_link)

add_library(quill_options INTERFACE)
target_compile_options(quill_options INTERFACE -Wall -Wextra)
if(QUILL_WERROR)
  target_compile_options(quill_options INTERFACE -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12's flow warnings at -O2/-O3 report false positives inside Qt's and
    # the standard library's inlined code; they stay warnings.
    target_compile_options(quill_options INTERFACE
      -Wno-error=stringop-overflow -Wno-error=array-bounds -Wno-error=restrict -Wno-error=maybe-uninitialized)
  endif()
endif()
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A unity file includes its sources, so GCC takes a test fixture in an
  # unnamed namespace for one declared in a header and warns about every test.
  target_compile_options(quill_options INTERFACE -Wno-subobject-linkage)
endif()
target_compile_definitions(quill_options INTERFACE
  QT_NO_KEYWORDS QT_NO_CAST_FROM_BYTEARRAY
  QUILL_VERSION="${PROJECT_VERSION}")

if(QUILL_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(quill_options INTERFACE ${_san})
  target_link_options(quill_options INTERFACE ${_san})
endif()

# Debug builds are for tests: keep them quick to compile and link.
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g1")
set(CMAKE_C_FLAGS_DEBUG "-O0 -g1")
