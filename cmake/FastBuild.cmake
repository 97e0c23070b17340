# The programs' sources can be compiled in batches (unity build): the Qt and standard headers are
# parsed once per batch instead of once per file, which roughly halves a build from scratch.
# Off by default until every library has been built in batches; -DKESTRION_UNITY_BUILD=ON turns
# it on, and a name two files of one library both define at file scope then shows at once.
option(KESTRION_UNITY_BUILD "Compile the programs' sources in batches (unity build)" OFF)

# Files that define a name at file scope which another file of their library defines too; each
# is compiled on its own.
set(KESTRION_UNITY_ALONE
  tools/zipdb-build/RowParsers.cpp
  desktop/logic/base/ProgramState.cpp desktop/logic/base/Settings.cpp
  desktop/logic/lookup/SearchByPostcode.cpp desktop/logic/lookup/SearchRoadRanges.cpp
  desktop/logic/assign/CleanupRules.cpp
  desktop/logic/fileio/CompoundFile.cpp desktop/logic/fileio/TextCount.cpp desktop/logic/fileio/XlsWorkbook.cpp
  desktop/logic/bulk/BulkPreview.cpp
  desktop/cli/ConvertCommand.cpp desktop/cli/LabelsCommand.cpp)

# kestrion_unity_build(target...): the targets' sources in batches of up to 12 files.
function(kestrion_unity_build)
  if(NOT KESTRION_UNITY_BUILD)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
  endforeach()
  list(TRANSFORM KESTRION_UNITY_ALONE PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE alone)
  set_source_files_properties(${alone} TARGET_DIRECTORY ${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
