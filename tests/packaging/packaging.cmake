# The installed tree's and the Debian package's tests, included by
# tests/CMakeLists.txt. They install the build tree (`cmake --install`) and
# package it (`cpack`), so they run after the whole build.
set(klv_host_cflags -std=c11 -Wall -Wextra -Wpedantic -Werror)
if(KLV_SANITIZE)
  list(APPEND klv_host_cflags -fsanitize=address,undefined)
endif()
list(JOIN klv_host_cflags " " klv_host_cflags)

add_dependencies(packaging_tests klv837p klv_component klv_man_page)
target_compile_definitions(packaging_tests PRIVATE
  KLV_CMAKE="${CMAKE_COMMAND}"
  KLV_CPACK="${CMAKE_CPACK_COMMAND}"
  KLV_PKG_CONFIG="${PKG_CONFIG_EXECUTABLE}"
  KLV_C_COMPILER="${CMAKE_C_COMPILER}"
  KLV_HOST_CFLAGS="${klv_host_cflags}"
  KLV_VERSION="${PROJECT_VERSION}"
  KLV_INSTALL_BINDIR="${CMAKE_INSTALL_BINDIR}"
  KLV_INSTALL_LIBDIR="${CMAKE_INSTALL_LIBDIR}"
  KLV_INSTALL_INCLUDEDIR="${CMAKE_INSTALL_INCLUDEDIR}"
  KLV_INSTALL_MANDIR="${CMAKE_INSTALL_MANDIR}"
  KLV_INSTALL_DOCDIR="${KLV_DOC_DIR}")
