/* A C interface over Format_Class, for hosts written in other languages that
 * load KLV_ZAZAR_P5_Format.so with dlopen.
 *
 * Strings are NUL-terminated bytes as the host sends them. Results are the
 * component's result codes (0, 1, 3); -1 means a NULL handle or argument. */
#ifndef KLV_C_API_H
#define KLV_C_API_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct klv_format klv_format;

/* The component's version, "major.minor.revision". */
const char* klv_format_version(void);
/* The format id the loaded file's name gives ("ZAZAR_P5" for
 * KLV_ZAZAR_P5_Format.so); empty when the file was renamed out of shape. */
const char* klv_format_id(void);

/* A new formatter using the system clock; NULL when out of memory. */
klv_format* klv_format_new(void);
/* The same with a fixed clock "YYYY-MM-DDTHH:MM:SS"; NULL when malformed. */
klv_format* klv_format_new_at(const char* now);
/* Releases a formatter; NULL does nothing. */
void klv_format_free(klv_format* f);

int klv_format_message(klv_format* f, const char* key, const char* value);
int klv_format_record(klv_format* f, const char* key, const char* record);
int klv_format_end_of_file(klv_format* f);
int klv_format_processed(klv_format* f);

/* Copies GetAMessage(index) into buf (always NUL-terminated when size > 0) and
 * returns the full length of the message, like snprintf. */
size_t klv_format_get_message(klv_format* f, int32_t index, char* buf, size_t size);

/* ---- checking an 837 file against 005010X222A1 ---- */

/* One problem the checker found. The strings live until the callback returns. */
typedef struct klv_check_problem {
  uint64_t segment;       /* the segment's position in the file, from 1 (0: the file itself) */
  uint64_t offset;        /* the byte where that segment starts */
  const char* segment_id; /* "CLM" */
  const char* loop;       /* "2300" */
  const char* element;    /* "CLM05-3", or "" for the whole segment */
  const char* rule;       /* the rule broken, in plain words */
  const char* claim;      /* CLM01 of the claim, or "" */
  const char* line;       /* all of the above as one line of text */
} klv_check_problem;

typedef void (*klv_check_callback)(const klv_check_problem* problem, void* user);

/* Checks the 837 file at path, calling on_problem (when not NULL) with user
 * for each problem as it is found. Returns the number of problems (0: the
 * file is clean), or -1 when path is NULL or the file cannot be read. */
int64_t klv_check_file(const char* path, klv_check_callback on_problem, void* user);

#ifdef __cplusplus
}
#endif

#endif
