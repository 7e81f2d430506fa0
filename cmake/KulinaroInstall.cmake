# The installed layout of a Linux desktop program: the program in <prefix>/bin,
# its data in <prefix>/share/kulinaro (where it looks for them), the start script
# that offers the sample on a first start in <prefix>/libexec/kulinaro, and the
# desktop entry, file types, icons and AppStream data where desktops find them.
include(GNUInstallDirs)

set(kulinaro_data ${CMAKE_INSTALL_DATADIR}/kulinaro)
install(FILES data/kulinaro.cvf data/kulinaro.unt data/scale-units.csv DESTINATION ${kulinaro_data})
set(sample_files)
foreach(extension rez leb men shp dlf log tip)
  list(APPEND sample_files "${PROJECT_BINARY_DIR}/sample/Beispiel.${extension}")
endforeach()
install(FILES ${sample_files} DESTINATION ${kulinaro_data}/sample)
install(PROGRAMS scripts/start-kulinaro.sh scripts/prepare-sample.sh DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/kulinaro)

set(desktop_id example.tarvos.Kulinaro)
# The desktop entry names the installed start script by its full path, so it is
# written for the prefix given at install time.
install(CODE "
  set(KULINARO_START \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/kulinaro/start-kulinaro.sh \${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kulinaro \${CMAKE_INSTALL_PREFIX}/${kulinaro_data}/sample\")
  configure_file(\"${PROJECT_SOURCE_DIR}/data/desktop/${desktop_id}.desktop\" \"${PROJECT_BINARY_DIR}/desktop/${desktop_id}.desktop\" @ONLY)
  file(INSTALL \"${PROJECT_BINARY_DIR}/desktop/${desktop_id}.desktop\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
")
install(FILES data/desktop/${desktop_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/desktop/kulinaro-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME kulinaro.xml)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES data/desktop/icons/kulinaro-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME kulinaro.png)
endforeach()
install(FILES data/desktop/icons/kulinaro.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Installed straight into a prefix, the desktop learns the file types, the
# entry and the icons at once; a package (DESTDIR) leaves that to its triggers.
install(CODE "
  if(NOT \"\$ENV{DESTDIR}\")
    set(share \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
    foreach(step \"update-mime-database;\${share}/mime\" \"update-desktop-database;-q;\${share}/applications\"
                 \"gtk-update-icon-cache;-q;-t;-f;\${share}/icons/hicolor\")
      list(GET step 0 tool)
      list(SUBLIST step 1 -1 arguments)
      find_program(found_\${tool} \${tool})
      if(found_\${tool})
        execute_process(COMMAND \${found_\${tool}} \${arguments})
      endif()
    endforeach()
  endif()
")

# The .deb: the libraries it links come from dpkg-shlibdeps; the packages of
# scripts/debian-packages.txt marked "run" are what it needs beside them.
file(STRINGS scripts/debian-packages.txt package_lines REGEX "^[a-z0-9.+-]+([ \t]+[a-z]+)*[ \t]+run([ \t]|$)")
set(run_packages)
foreach(line ${package_lines})
  string(REGEX REPLACE "[ \t].*" "" package "${line}")
  list(APPEND run_packages ${package})
endforeach()
list(JOIN run_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kulinaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Tarvos)
set(CPACK_PACKAGE_CONTACT "Tarvos <kulinaro@tarvos.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Rezeptverwaltung für den Haushalt")
set(CPACK_PACKAGE_DESCRIPTION "Rezepte, Lebensmittel mit Nährwerten und Vorrat, Speisepläne, Einkaufslisten, ein Ernährungskalender und ein Rezept-Logbuch; CookML, Meal-Master und RezKonv.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
