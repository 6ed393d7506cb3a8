# Reference-data support, included by tests/CMakeLists.txt.
#
# klv_sqlite_attach: a loadable SQLite extension that gives a SQLite
# reference database the schema owners the component's SQL names
# ("ZRT_TABLES", "dbo", "sys"). The SQLite ODBC driver loads it on every
# connection (DSN option LoadExt). The refdata tests and the bundled example
# (scripts/run-example.sh) use it, so it is part of the normal build.
find_package(SQLite3 REQUIRED)
add_library(klv_sqlite_attach MODULE ${CMAKE_CURRENT_LIST_DIR}/sqlite_attach.c)
target_link_libraries(klv_sqlite_attach PRIVATE SQLite::SQLite3)
set_target_properties(klv_sqlite_attach PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

if(TARGET refdata_tests)
  find_library(KLV_SQLITE_ODBC_DRIVER NAMES sqlite3odbc
    PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/odbc /usr/lib/odbc /usr/lib64/odbc NO_DEFAULT_PATH)
  if(NOT KLV_SQLITE_ODBC_DRIVER)
    message(FATAL_ERROR "refdata tests: the SQLite ODBC driver (Debian package libsqliteodbc) is missing")
  endif()
  add_dependencies(refdata_tests klv_sqlite_attach)
  target_link_libraries(refdata_tests PRIVATE SQLite::SQLite3)
  target_compile_definitions(refdata_tests PRIVATE
    KLV_SQLITE_ATTACH_EXT="$<TARGET_FILE:klv_sqlite_attach>"
    KLV_SQLITE_ODBC_DRIVER="${KLV_SQLITE_ODBC_DRIVER}")
endif()
