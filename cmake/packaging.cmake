# Installation under the usual prefixes, and a Debian package of it (cpack).
include(GNUInstallDirs)

set(korvel_programs korvel pelira)
# The converters come with their own targets; install them where they exist.
foreach(converter korvel-results korvel-hpgl2svg korvel-diagram korvel-printout korvel-handout)
  if(TARGET ${converter})
    list(APPEND korvel_programs ${converter})
  endif()
endforeach()
install(TARGETS ${korvel_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(korvel_docdir ${CMAKE_INSTALL_DATADIR}/doc/korvel)
install(FILES docs/korvel.1 docs/pelira.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md docs/blocks.md docs/blocks.json docs/commands.json docs/pelira.md
        DESTINATION ${korvel_docdir})
install(DIRECTORY docs/pelira docs/korvel DESTINATION ${korvel_docdir})
install(DIRECTORY examples/ DESTINATION ${korvel_docdir}/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "KORVEL and PELIRA maintainers <korvel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "block-diagram simulator and matched-filter demonstration for teaching")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "KORVEL simulates continuous and discrete dynamic systems typed as numbered\n\
blocks at its own prompt; PELIRA demonstrates the optimal filtering of pulse signals.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The libraries the programs link, found by dpkg-shlibdeps where it is
# installed; otherwise the Debian 12 packages named here.
find_program(KORVEL_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KORVEL_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1, libsdl2-2.0-0 (>= 2.0.12), libpng16-16 (>= 1.6.2), libcgraph6, libgvc6, libcairo2, librsvg2-2")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "man-db")
include(CPack)
