# Every subsystem folder is one library of the sources directly inside it, so a
# new file needs no edit here; a sub-folder with a CMakeLists.txt is a library of its own.

if(KULINARO_SANITIZE)
  # Line tables are all a sanitizer report needs; full debug information makes
  # every object and every link of the many test programs far larger. -Og keeps
  # the optimisations that cost little to compile (clang reads it as -O1).
  add_compile_options(-Og -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined
                      $<IF:$<CXX_COMPILER_ID:Clang>,-gline-tables-only,-g1>)
  add_link_options(-fsanitize=address,undefined)
endif()
if(KULINARO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# lld links the large sanitizer builds several times faster than the default
# linker; g++ takes it as well as clang.
if(KULINARO_FAST_LINKER)
  find_program(KULINARO_LLD ld.lld)
  if(KULINARO_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Designated initializers name only the fields that differ from their defaults.
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

# kulinaro_batch(<target> [<files a batch>])
# Compiles the target's sources in batches of KULINARO_UNITY_BATCH files, or as
# many as given. The
# batch files include their sources by paths relative to themselves (CMake's own
# batches hold absolute ones), so a clone at another path gets direct ccache hits
# instead of preprocessing every batch. Files with compile settings of their own
# stay apart.
function(kulinaro_batch target)
  if(NOT KULINARO_UNITY)
    return()
  endif()
  set(batch_size ${KULINARO_UNITY_BATCH})
  if(ARGC GREATER 1)
    set(batch_size ${ARGV1})
  endif()
  get_target_property(sources ${target} SOURCES)
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}_batches")
  set(batched "")
  set(batch_files "")
  set(content "")
  set(count 0)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    get_source_file_property(definitions "${source}" COMPILE_DEFINITIONS)
    get_source_file_property(options "${source}" COMPILE_OPTIONS)
    if(definitions OR options)
      continue()
    endif()
    get_filename_component(path "${source}" ABSOLUTE)
    file(RELATIVE_PATH relative "${folder}" "${path}")
    string(APPEND content "#include \"${relative}\"\n")
    list(APPEND batched "${source}")
    math(EXPR count "${count} + 1")
    if(count EQUAL batch_size)
      kulinaro_write_batch()
    endif()
  endforeach()
  if(count GREATER 0)
    kulinaro_write_batch()
  endif()
  set_source_files_properties(${batched} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batch_files})
endfunction()

# Writes the batch collected so far; a batch file whose text is unchanged keeps
# its time stamp, so reconfiguring rebuilds nothing.
macro(kulinaro_write_batch)
  list(LENGTH batch_files index)
  set(batch_file "${folder}/batch_${index}.cpp")
  file(CONFIGURE OUTPUT "${batch_file}" CONTENT "${content}" @ONLY)
  list(APPEND batch_files "${batch_file}")
  set(content "")
  set(count 0)
endmacro()

# kulinaro_library(<name> DEPENDS <targets...>)
function(kulinaro_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  # batched at the end of the folder, once its files' own settings are known
  cmake_language(EVAL CODE "cmake_language(DEFER CALL kulinaro_batch [[${name}]])")
  kulinaro_precompile(${name})
  set_property(GLOBAL APPEND PROPERTY KULINARO_LIBRARIES ${name})
  # tests/<name of the library's folder> tests this library
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  set_property(GLOBAL PROPERTY KULINARO_LIBRARY_OF_${folder} ${name})
endfunction()

# kulinaro_precompile(<target> [<header>...])
# Precompiles the standard and Qt headers nearly every file of a folder includes,
# the Gui and Widgets ones where the target links those, plus the given headers.
function(kulinaro_precompile target)
  if(NOT KULINARO_PCH)
    return()
  endif()
  set(headers <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional>
              <utility> <vector>
              <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QList> <QObject>
              <QString> <QStringList> <QUrl>)
  get_target_property(links ${target} LINK_LIBRARIES)
  if("Qt6::Gui" IN_LIST links OR "Qt6::Widgets" IN_LIST links)
    list(APPEND headers <QColor> <QImage> <QPainter>)
  endif()
  if("Qt6::Widgets" IN_LIST links)
    list(APPEND headers <QWidget>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers} ${ARGN})
endfunction()
