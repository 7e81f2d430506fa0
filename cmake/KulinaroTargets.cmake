# Every subsystem folder is one library of the sources directly inside it, so a
# new file needs no edit here; a sub-folder with a CMakeLists.txt is a library of its own.

if(KULINARO_SANITIZE)
  add_compile_options(-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(KULINARO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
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
  set_property(GLOBAL APPEND PROPERTY KULINARO_LIBRARIES ${name})
  # tests/<name of the library's folder> tests this library
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  set_property(GLOBAL PROPERTY KULINARO_LIBRARY_OF_${folder} ${name})
endfunction()
