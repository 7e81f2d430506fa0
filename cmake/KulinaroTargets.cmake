# Every subsystem folder is one library of the sources directly inside it, so a
# new file needs no edit here; a sub-folder with a CMakeLists.txt is a library of its own.

if(KULINARO_SANITIZE)
  # Line tables are all a sanitizer report needs; full debug information makes
  # every object and every link of the many test programs far larger.
  add_compile_options(-O1 -gline-tables-only -fno-omit-frame-pointer -fsanitize=address,undefined
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(KULINARO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# lld links the large sanitizer builds several times faster than the default linker.
if(KULINARO_FAST_LINKER AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  find_program(KULINARO_LLD ld.lld)
  if(KULINARO_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Designated initializers name only the fields that differ from their defaults.
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

# kulinaro_library(<name> DEPENDS <targets...>)
function(kulinaro_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
       "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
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
