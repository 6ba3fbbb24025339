# Install rules and the Debian package. The layout below a prefix is fixed, because the game
# finds its content at <exe>/../share/starpaw/content.
foreach(program starpaw starpaw-design)
  if(TARGET ${program})
    target_compile_definitions(${program} PRIVATE STARPAW_VERSION="${PROJECT_VERSION}")
  endif()
endforeach()
if(NOT TARGET starpaw OR NOT TARGET starpaw-design)
  return()  # a partial developer build (STARPAW_ONLY_DIRS) has nothing to install
endif()

set(STARPAW_ICON_PNG ${PROJECT_BINARY_DIR}/starpaw.png)
add_subdirectory(${PROJECT_SOURCE_DIR}/packaging/icon ${PROJECT_BINARY_DIR}/packaging/icon)

set(STARPAW_MAINTAINER "The Starpaw developers <developers@starpaw.org>"
    CACHE STRING "Maintainer field of the .deb and its changelog")

# Man pages and the changelog carry the project's version and go in compressed, as Debian keeps
# them.
set(man_pages)
foreach(page starpaw.6 starpaw-design.6)
  set(man ${PROJECT_BINARY_DIR}/man/${page})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${page}.in ${man} @ONLY)
  add_custom_command(OUTPUT ${man}.gz COMMAND gzip -9nkf ${man} DEPENDS ${man})
  list(APPEND man_pages ${man}.gz)
endforeach()
set(changelog ${PROJECT_BINARY_DIR}/changelog)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${changelog} @ONLY)
add_custom_command(OUTPUT ${changelog}.gz COMMAND gzip -9nkf ${changelog} DEPENDS ${changelog})
add_custom_target(starpaw_man ALL DEPENDS ${man_pages} ${changelog}.gz)

# Games go in <prefix>/games, as Debian keeps them (/usr/games and /usr/local/games are on its
# PATH); the programs find their content from there as from bin.
set(STARPAW_INSTALL_BINDIR games CACHE STRING "Where below the prefix the programs go")
install(TARGETS starpaw starpaw-design RUNTIME DESTINATION ${STARPAW_INSTALL_BINDIR})
install(DIRECTORY ${STARPAW_CONTENT_DIR}/ DESTINATION share/starpaw/content)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/starpaw.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.starpaw.Starpaw.metainfo.xml
        DESTINATION share/metainfo)
install(FILES ${STARPAW_ICON_PNG} DESTINATION share/icons/hicolor/256x256/apps)
install(FILES ${man_pages} DESTINATION share/man/man6)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/packaging/copyright
              ${changelog}.gz DESTINATION share/doc/starpaw)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME starpaw)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${STARPAW_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual sliding puzzle game: collect every star")
set(CPACK_PACKAGE_DESCRIPTION "A pet slides over a board of tiles collecting stars; a second mode\n\
has a cat walk a path through every cell of a grid. Includes starpaw-design,\n\
the level design tools.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The font is opened at run time through fontconfig, so no library dependency names it.
set(fonts fonts-dejavu-core)
find_program(STARPAW_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(STARPAW_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS ${fonts})
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libsdl2-2.0-0, libsdl2-ttf-2.0-0, libopenal1, libsqlite3-0, libfontconfig1, ${fonts}")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)  # links open with xdg-open
include(CPack)

# Both install into temporary folders; the lock keeps their install steps apart.
add_test(NAME release.installed_session
         COMMAND ${PROJECT_SOURCE_DIR}/packaging/test-installed ${PROJECT_BINARY_DIR})
set_tests_properties(release.installed_session PROPERTIES RESOURCE_LOCK starpaw_install TIMEOUT 300)
find_program(STARPAW_DPKG_DEB dpkg-deb)
if(STARPAW_DPKG_DEB)
  add_test(NAME release.deb COMMAND ${PROJECT_SOURCE_DIR}/packaging/test-deb ${PROJECT_BINARY_DIR})
  set_tests_properties(release.deb PROPERTIES RESOURCE_LOCK starpaw_install TIMEOUT 600)
endif()
