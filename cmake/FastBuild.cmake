# The programs' sources are compiled in batches (unity build): the Qt and standard headers are
# parsed once per batch instead of once per file, which cuts a build from scratch of the programs
# to under a third. Every name a source file defines at file scope (an unnamed namespace,
# `static`) must therefore be unique within its library: a helper that two files need lives in a
# shared header instead. A source whose header declares a Q_OBJECT class ends with
# `#include "moc_<name>.cpp"`, so its meta-object code joins the batch rather than a compile of
# its own. -DKESTRION_UNITY_BUILD=OFF compiles every file on its own.
#
# Precompiled headers do not pay beside the batches: a precompiled Qt header costs about 8 CPU
# seconds to write and 1 to load against 2.5 to parse the headers, so it gains only in a library
# of six batches or more (the largest has three), and ccache does not cache compiles that use one.
option(KESTRION_UNITY_BUILD "Compile the programs' sources in batches (unity build)" ON)

# Files that cannot share a batch with the other files of their library.
set(KESTRION_UNITY_ALONE)

# kestrion_unity_build(target...): each target's sources in batches of up to 12 files, of even
# size (25 files make batches of 9, 9 and 7, not 12, 12 and 1), so no batch is left to compile
# on its own at the end.
function(kestrion_unity_build)
  if(NOT KESTRION_UNITY_BUILD)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    math(EXPR batches "(${count} + 11) / 12")
    if(batches LESS 1)
      set(batches 1)
    endif()
    math(EXPR size "(${count} + ${batches} - 1) / ${batches}")
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
  endforeach()
  if(KESTRION_UNITY_ALONE)
    list(TRANSFORM KESTRION_UNITY_ALONE PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE alone)
    set_source_files_properties(${alone} TARGET_DIRECTORY ${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()
