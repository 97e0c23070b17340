/*
 * LibKestrionPost: the address engine's C interface.
 *
 * Text: every string crossing this interface is NUL-terminated CP949, except the address of
 * Kestrion_ParseAddressUtf16. A string that cannot be converted is treated as the empty string.
 * Ownership: the caller owns every buffer; the engine keeps nothing of a call after it returns.
 * Threads: every function may be called from any thread, concurrently; each call works on its
 * own state and the loaded data is read-only.
 * Data: Kestrion_init loads the files of the folder "ZipDB" beside the running program, or
 * beside $KESTRION_HOME when that environment variable is set, on background threads.
 * Until every required store is loaded the search functions answer -1.
 */
#ifndef LIBKESTRIONPOST_H
#define LIBKESTRIONPOST_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define KESTRION_API __attribute__((visibility("default")))
#else
#define KESTRION_API
#endif

/* Size of the output buffer the desktop program passes to Kestrion_cmdAddSrch; the engine
 * never writes more than this, and cuts the answer after the last whole record ("|"). */
#define KESTRION_SEARCH_BUFFER_SIZE 309600

/* Starts loading the data files. Returns 0 when every data file exists, -1 otherwise (the
 * files that exist are loaded all the same). A second call stops the running loads and loads
 * the data again. */
KESTRION_API int Kestrion_init(void);

/* Resolves a free-text address to a postcode.
 * Returns -1 (data not loaded yet; waits 500 ms, touches neither output), 0 (found: `out`
 * holds five digits, "%05d"), 1..8 (failure reasons), 9 (address shorter than 2 characters:
 * neither output touched) or 10 (success reported without a postcode). Except for -1 and 9,
 * `out` receives the postcode or the empty string; `out` must hold at least 6 bytes.
 * `addressType` receives -1 (not recognised), 0 (lot number), 1 (road name) or 2 (PO box). */
KESTRION_API int Kestrion_ParseAddress(const char *address, char *out, int *addressType);

/* Kestrion_ParseAddress for an address in NUL-terminated UTF-16 (host byte order), with the same
 * results and outputs; no CP949 conversion on the way in. The address holds what its CP949 form
 * would give once converted: a character without a CP949 form reaches the parser as it is. */
KESTRION_API int Kestrion_ParseAddressUtf16(const uint16_t *address, char *out, int *addressType);

/* Runs a search command: type 1 building name, 2 lot number, 3 PO box, 4 road name.
 * Returns 1 when the command ran (its records are in `out`), 0 when it was refused (`out`
 * holds the empty string), -1 when the data is not loaded (a message is shown, `out` is not
 * touched). `out` must hold KESTRION_SEARCH_BUFFER_SIZE bytes. */
KESTRION_API int Kestrion_cmdAddSrch(int type, const char *word, const char *province, const char *district,
                                     const char *subArea, int mainNo, int subNo, int reserved, char *out);

/* Shows the library's name and version through the message handler; returns 0. */
KESTRION_API int Kestrion_about(void);

/* Receives the engine's messages (caption and text, CP949) instead of a modal message box.
 * NULL restores the default handler, which writes them to standard error. */
typedef void (*Kestrion_MessageHandler)(const char *caption, const char *text);
KESTRION_API void Kestrion_setMessageHandler(Kestrion_MessageHandler handler);

#ifdef __cplusplus
}
#endif

#endif /* LIBKESTRIONPOST_H */
