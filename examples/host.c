/* host.c: a billing host in C that loads the component with dlopen and
 * formats one batch file through the C interface (klv/c_api.h).
 *
 *   host LIBRARY BATCH OUT_DIR [YYYY-MM-DDTHH:MM:SS]
 *
 * LIBRARY is the path of KLV_ZAZAR_P5_Format.so (keep that file name: it is
 * the component's identity). The batch file holds one record per line: the
 * record key, a TAB, the record body; blank lines and lines beginning with #
 * are skipped. The 837 file is OUT_DIR/<batch name>.837 and the log is
 * OUT_DIR/KLV_ZAZAR_P5_Format.Log; the time, when given, fixes the clock.
 *
 * Every queued message goes to standard error as GetAMessage returns it; the
 * exit status is the highest result (0, 1 or 3), 2 a usage or load error. */
#define _POSIX_C_SOURCE 200809L

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "klv/c_api.h"

/* The entry points the host uses, resolved by name from the loaded file. */
struct component {
  const char* (*version)(void);
  const char* (*format_id)(void);
  klv_format* (*create)(void);
  klv_format* (*create_at)(const char* now);
  void (*destroy)(klv_format* f);
  int (*message)(klv_format* f, const char* key, const char* value);
  int (*record)(klv_format* f, const char* key, const char* body);
  int (*end_of_file)(klv_format* f);
  int (*processed)(klv_format* f);
  size_t (*get_message)(klv_format* f, int32_t index, char* buf, size_t size);
};

/* dlsym returns an object pointer; ISO C has no cast from it to a function
 * pointer, so the address is copied into the function pointer's bytes. */
static int resolve(void* lib, const char* name, void* fn, size_t fn_size) {
  void* sym = dlsym(lib, name);
  if (!sym) {
    fprintf(stderr, "host: %s\n", dlerror());
    return 0;
  }
  memcpy(fn, &sym, fn_size);
  return 1;
}

#define RESOLVE(lib, c, field, name) resolve(lib, name, (void*)&(c)->field, sizeof((c)->field))

static int load(const char* path, struct component* c) {
  void* lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    fprintf(stderr, "host: %s\n", dlerror());
    return 0;
  }
  return RESOLVE(lib, c, version, "klv_format_version") &&
         RESOLVE(lib, c, format_id, "klv_format_id") &&
         RESOLVE(lib, c, create, "klv_format_new") &&
         RESOLVE(lib, c, create_at, "klv_format_new_at") &&
         RESOLVE(lib, c, destroy, "klv_format_free") &&
         RESOLVE(lib, c, message, "klv_format_message") &&
         RESOLVE(lib, c, record, "klv_format_record") &&
         RESOLVE(lib, c, end_of_file, "klv_format_end_of_file") &&
         RESOLVE(lib, c, processed, "klv_format_processed") &&
         RESOLVE(lib, c, get_message, "klv_format_get_message");
}

/* Prints every queued message, one per line, until "END". A message longer
 * than the buffer is read again into a larger one. */
static void drain(const struct component* c, klv_format* f) {
  static char* buf = NULL;
  static size_t size = 0;
  for (int32_t i = 1;; ++i) {
    size_t len = c->get_message(f, i, buf, size);
    if (len >= size) {
      char* bigger = realloc(buf, len + 1);
      if (!bigger) return;
      buf = bigger;
      size = len + 1;
      c->get_message(f, i, buf, size);
    }
    if (strcmp(buf, "END") == 0) return;
    fprintf(stderr, "%s\n", buf);
  }
}

static int max(int a, int b) { return a > b ? a : b; }

static int send(const struct component* c, klv_format* f, const char* key, const char* value) {
  int rc = c->message(f, key, value);
  drain(c, f);
  return rc;
}

/* "dir/name.txt" gives "name.837" ("claims.837" for a name without a stem),
 * like klv837p's default. */
static char* file_name_for(const char* batch) {
  const char* base = strrchr(batch, '/');
  base = base ? base + 1 : batch;
  const char* dot = strrchr(base, '.');
  size_t stem = dot ? (size_t)(dot - base) : strlen(base);
  if (stem == 0) {
    base = "claims";
    stem = strlen(base);
  }
  char* name = malloc(stem + 5);
  if (name) {
    memcpy(name, base, stem);
    strcpy(name + stem, ".837");
  }
  return name;
}

/* One FormatRecord per batch line; stops at the first fatal result. */
static int format_records(const struct component* c, klv_format* f, FILE* batch) {
  int worst = 0;
  char* line = NULL;
  size_t cap = 0;
  ssize_t n;
  while (worst < 3 && (n = getline(&line, &cap, batch)) != -1) {
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = '\0';
    if (n == 0 || line[0] == '#') continue;
    char* tab = strchr(line, '\t');
    const char* body = "";
    if (tab) {
      *tab = '\0';
      body = tab + 1;
    }
    worst = max(worst, c->record(f, line, body));
    drain(c, f);
  }
  free(line);
  return worst;
}

static int run(const struct component* c, klv_format* f, FILE* batch, const char* out_dir,
               const char* file_name) {
  int worst = 0;
  send(c, f, "1", out_dir);
  worst = max(worst, send(c, f, "2", file_name));
  send(c, f, "5", "2");
  worst = max(worst, format_records(c, f, batch));
  if (worst >= 3) send(c, f, "3", "Y"); /* the host's own failure flag */
  worst = max(worst, c->end_of_file(f));
  drain(c, f);
  worst = max(worst, c->processed(f));
  drain(c, f);
  send(c, f, "HOW_MANY_CLAIMS", "");
  return worst;
}

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    fprintf(stderr, "usage: host LIBRARY BATCH OUT_DIR [YYYY-MM-DDTHH:MM:SS]\n");
    return 2;
  }
  struct component c;
  if (!load(argv[1], &c)) return 2;
  printf("component %s %s\n", c.format_id(), c.version());

  FILE* batch = fopen(argv[2], "rb");
  if (!batch) {
    fprintf(stderr, "host: cannot open batch file %s\n", argv[2]);
    return 2;
  }
  klv_format* f = argc == 5 ? c.create_at(argv[4]) : c.create();
  char* file_name = file_name_for(argv[2]);
  int worst = 2;
  if (!f) {
    fprintf(stderr, "host: the time wants YYYY-MM-DDTHH:MM:SS\n");
  } else if (!file_name) {
    fprintf(stderr, "host: out of memory\n");
  } else {
    worst = run(&c, f, batch, argv[3], file_name);
    printf("result %d\n", worst);
  }
  c.destroy(f); /* NULL does nothing */
  free(file_name);
  fclose(batch);
  return worst;
}
