/* telvoradll: the update download library. Downloads listed files over HTTP into given folders
 * and unpacks the update archive "db/roadaddr.zip" under the program's folder into the current
 * folder. Every text is a zero-terminated string of at most 4,095 bytes; lists separate their
 * entries with "|". */
#ifndef TELVORADLL_H
#define TELVORADLL_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define TELVORA_EXPORT __attribute__((visibility("default")))
#else
#define TELVORA_EXPORT
#endif

/* Download results. */
#define TELVORA_OK 0
#define TELVORA_FAILED (-1)      /* a network or file error stopped the run */
#define TELVORA_BAD_LISTS (-2)   /* lists of different lengths or over their limits, or a folder that cannot be made */

/* The sum of a and b. */
TELVORA_EXPORT int AddInteger(int a, int b);

/* Shows "도르반타 업데이트 DLL 입니다." (a message box when a display is present, else standard
 * error); returns 0. */
TELVORA_EXPORT int about(void);

/* Downloads every file of `files` (base + name) into the folder of the same position in
 * `folders` (folder + name), showing the progress window when a display is present, then unpacks
 * the update archive into the current folder. `sizes` holds each file's size in kilobytes. */
TELVORA_EXPORT int downloadURL(const char *base, const char *files, const char *sizes, const char *folders);

/* The same downloads without a window and without unpacking. */
TELVORA_EXPORT int downloadURLhidden(const char *base, const char *files, const char *sizes, const char *folders);

#ifdef __cplusplus
}
#endif

#endif
