# moc parses every header a class header includes, and AUTOMOC hands it the
# compiler's own include folders, so it reads the whole C++ library again for
# each of the program's headers: 1.5 to 4.5 s a header, a minute and a half of
# a fresh clone's build on two cores. Without those folders moc writes the same
# files in a third of the time: the program's headers and Qt's stay visible,
# and nothing moc generates comes from the C++ library.
get_target_property(kulinaro_moc Qt6::moc IMPORTED_LOCATION)
set(skipped "")
foreach(folder IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
  list(APPEND skipped "\"-I${folder}\"")
endforeach()
list(JOIN skipped "|" skipped)
if(kulinaro_moc AND skipped)
  set(moc "${kulinaro_moc}")
  set(KULINARO_LEAN_MOC "${CMAKE_BINARY_DIR}/moc-without-compiler-headers")
  configure_file("${CMAKE_CURRENT_LIST_DIR}/moc-without-compiler-headers.in" "${KULINARO_LEAN_MOC}" @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
endif()

# Every target of the folder and the folders below it runs moc through the
# script, and without waiting for the libraries it links to be built: no
# library's moc reads a file another one generates, and waiting put the
# libraries' moc runs one after the other instead of beside the compilers.
function(kulinaro_use_lean_moc folder)
  get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_property(TARGET ${target} PROPERTY AUTOGEN_ORIGIN_DEPENDS OFF)
      if(KULINARO_LEAN_MOC)
        set_property(TARGET ${target} PROPERTY AUTOMOC_EXECUTABLE "${KULINARO_LEAN_MOC}")
      endif()
    endif()
  endforeach()
  get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    kulinaro_use_lean_moc("${subfolder}")
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL kulinaro_use_lean_moc "${PROJECT_SOURCE_DIR}")
