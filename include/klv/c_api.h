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

#ifdef __cplusplus
}
#endif

#endif
