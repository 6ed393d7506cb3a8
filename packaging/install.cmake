# What `cmake --install` puts where, and the Debian package `cpack -G DEB`
# builds from the same rules. Included by the top-level CMakeLists.txt.
#
#   bin/klv837p                                   the command-line host
#   <libdir>/klv/KLV_ZAZAR_P5_Format.so           the component, in a folder of its
#                                                 own: its file name is its identity
#                                                 and IBILL_CFG_NPICMS.DAT goes beside it
#   include/klv/*.h                               the public headers
#   <libdir>/pkgconfig/klv-zazar-p5-format.pc     compiler and linker flags for hosts
#   share/man/man1/klv837p.1.gz                   the manual page
#   share/doc/klv-zazar-p5-format/                README, docs/ and examples/
#
# Every path inside the tree is relative, so the tree works under any
# prefix (`cmake --install build --prefix DIR`, or /usr in the package).
include(GNUInstallDirs)

set(KLV_PACKAGE_NAME klv-zazar-p5-format)
set(KLV_COMPONENT_DIR ${CMAKE_INSTALL_LIBDIR}/klv)
set(KLV_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${KLV_PACKAGE_NAME})

# klv837p finds the component through its run path, relative to itself.
file(RELATIVE_PATH klv_bin_to_component /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${KLV_COMPONENT_DIR})
set_target_properties(klv837p PROPERTIES INSTALL_RPATH "$ORIGIN/${klv_bin_to_component}")

install(TARGETS klv837p RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS klv_component LIBRARY DESTINATION ${KLV_COMPONENT_DIR} NAMELINK_SKIP)
install(FILES include/klv/c_api.h include/klv/clock.h include/klv/collections.h
  include/klv/format_class.h include/klv/money.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/klv)

# The pkg-config file finds the prefix from its own folder (${pcfiledir}).
file(RELATIVE_PATH KLV_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" KLV_PC_TO_PREFIX ${KLV_PC_TO_PREFIX})
configure_file(packaging/${KLV_PACKAGE_NAME}.pc.in ${PROJECT_BINARY_DIR}/${KLV_PACKAGE_NAME}.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${KLV_PACKAGE_NAME}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# Manual pages are shipped compressed (-n: no name or time stamp, so the
# package is reproducible).
set(klv_man_page ${PROJECT_BINARY_DIR}/klv837p.1.gz)
add_custom_command(OUTPUT ${klv_man_page}
  COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${PROJECT_SOURCE_DIR}/docs/klv837p.1 ${klv_man_page}
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/klv837p.1 VERBATIM)
add_custom_target(klv_man_page ALL DEPENDS ${klv_man_page})
install(FILES ${klv_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES README.md DESTINATION ${KLV_DOC_DIR})
install(FILES docs/cli.md docs/c-interface.md docs/record-layout.md DESTINATION ${KLV_DOC_DIR}/docs)
install(FILES examples/host.c examples/sample-batch.txt examples/reference-db.sql
  DESTINATION ${KLV_DOC_DIR}/examples)
install(PROGRAMS examples/host.py DESTINATION ${KLV_DOC_DIR}/examples)

# The Debian package. Its dependencies are the packages of the shared
# libraries the component and klv837p link, found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${KLV_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "KLV")
set(CPACK_PACKAGE_CONTACT "KLV maintainers <klv-maintainers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Formats billing batches into ANSI X12 837 Professional claim files")
set(CPACK_PACKAGE_DESCRIPTION
  "A claim formatter a billing host loads (KLV_ZAZAR_P5_Format.so, with a C interface)\n\
and klv837p, a command-line host: flat text records in, one ANSI X12 837\n\
Professional interchange (005010X222A1) out, with a log and a summary report.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# klv837p needs the component, which is in the package itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${KLV_COMPONENT_DIR})
include(CPack)
