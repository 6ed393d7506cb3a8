/*
** A loadable SQLite extension that gives a SQLite reference database the
** schema owners the component's SQL names: "[ZRT_TABLES].PRACTICE",
** "[dbo].InsuranceReadiness", "sys.tables".
**
** The SQLite ODBC driver loads it on every connection (DSN option
** "LoadExt="). Its init function reads the main database's table
**
**   klv_attach_schemas(schema_name TEXT, file_name TEXT)
**
** and attaches every file_name as schema_name. A relative file_name is
** taken from the main database's folder; a NULL or empty file_name attaches
** the main database file itself under that name. A main database without
** the table gets no schemas, so the SQL the component sends is never
** rewritten: the schemas simply exist.
*/
#include <sqlite3ext.h>
#include <string.h>

SQLITE_EXTENSION_INIT1

/* The path of file relative to the folder of main_path, or file itself when
** it is absolute. Returns a sqlite3_malloc'd string or NULL. */
static char *resolve_path(const char *main_path, const char *file) {
  const char *slash;
  if (file == NULL || file[0] == '\0') return sqlite3_mprintf("%s", main_path);
  if (file[0] == '/') return sqlite3_mprintf("%s", file);
  slash = strrchr(main_path, '/');
  if (slash == NULL) return sqlite3_mprintf("%s", file);
  return sqlite3_mprintf("%.*s/%s", (int)(slash - main_path), main_path, file);
}

static int attach_one(sqlite3 *db, const char *schema, const char *path, char **err) {
  sqlite3_stmt *attach = NULL;
  int rc = sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS ?2", -1, &attach, NULL);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(attach, 1, path, -1, SQLITE_STATIC);
    sqlite3_bind_text(attach, 2, schema, -1, SQLITE_STATIC);
    rc = sqlite3_step(attach);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) *err = sqlite3_mprintf("cannot attach %s as %s: %s", path, schema, sqlite3_errmsg(db));
  sqlite3_finalize(attach);
  return rc;
}

/* At most this many schemas; a reference database needs three. */
#define MAX_SCHEMAS 16

int sqlite3_extension_init(sqlite3 *db, char **err, const sqlite3_api_routines *api) {
  sqlite3_stmt *list = NULL;
  char *schema[MAX_SCHEMAS];
  char *path[MAX_SCHEMAS];
  const char *main_path;
  int n = 0, i, rc;
  SQLITE_EXTENSION_INIT2(api);

  main_path = sqlite3_db_filename(db, "main");
  if (main_path == NULL || main_path[0] == '\0') return SQLITE_OK; /* in-memory: nothing to resolve */

  rc = sqlite3_prepare_v2(db, "SELECT schema_name, file_name FROM main.klv_attach_schemas", -1, &list, NULL);
  if (rc != SQLITE_OK) { /* no table: a plain database */
    sqlite3_finalize(list);
    return SQLITE_OK;
  }
  /* Read the whole list first: ATTACH is refused while a statement still
  ** reads the main database. */
  while (n < MAX_SCHEMAS && (rc = sqlite3_step(list)) == SQLITE_ROW) {
    const char *name = (const char *)sqlite3_column_text(list, 0);
    if (name == NULL || name[0] == '\0') continue;
    schema[n] = sqlite3_mprintf("%s", name);
    path[n] = resolve_path(main_path, (const char *)sqlite3_column_text(list, 1));
    n++;
    if (schema[n - 1] == NULL || path[n - 1] == NULL) {
      rc = SQLITE_NOMEM;
      break;
    }
  }
  sqlite3_finalize(list);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) rc = SQLITE_OK;

  for (i = 0; i < n && rc == SQLITE_OK; i++) rc = attach_one(db, schema[i], path[i], err);
  for (i = 0; i < n; i++) {
    sqlite3_free(schema[i]);
    sqlite3_free(path[i]);
  }
  return rc;
}
