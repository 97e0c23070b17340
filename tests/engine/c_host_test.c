/* A host program in plain C: includes the engine header and calls its exports by name. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "LibKestrionPost.h"

/* A plain C host has no test framework, so main and the callbacks share these counters. The
   failure count decides the exit status. */
static int g_messages = 0;
static int g_failed = 0;
static int g_passed = 0;

/* Registered as the engine's message handler. It only counts calls, so main can check that
   Kestrion_about shows exactly one message. */
static void onMessage(const char *caption, const char *text) {
    (void)caption;
    (void)text;
    ++g_messages;
}

static void check(int ok, const char *what) {
    if (ok) {
        ++g_passed;
    } else {
        ++g_failed;
        fprintf(stderr, "FAILED: %s\n", what);
    }
}

int main(int argc, char **argv) {
    static char out[KESTRION_SEARCH_BUFFER_SIZE];
    int type = 42;
    int i;
    struct timespec pause = {0, 5000000};
    if (argc < 2) {
        fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 2;
    }
    /* The third argument 1 replaces any existing value, and it is set before Kestrion_init runs. */
    setenv("KESTRION_HOME", argv[1], 1);
    Kestrion_setMessageHandler(onMessage);
    check(Kestrion_init() == 0, "Kestrion_init finds every data file");
    /* Polls with an all-empty type 0 request every 5 ms until the result is no longer -1. It gives
       up after 4000 tries, which is about 20 seconds; i then equals 4000 and the next check fails. */
    for (i = 0; i < 4000 && Kestrion_cmdAddSrch(0, "", "", "", "", 0, 0, 0, out) == -1; ++i) nanosleep(&pause, NULL);
    check(i < 4000, "the engine becomes ready");
    /* Seeding out and type with known values lets the following check prove that result 9 wrote
       neither of them. */
    strcpy(out, "keep");
    check(Kestrion_ParseAddress("a", out, &type) == 9, "a one-character address gives 9");
    check(strcmp(out, "keep") == 0 && type == 42, "result 9 leaves both outputs alone");
    check(Kestrion_cmdAddSrch(5, "a", "b", "c", "d", 0, 0, 0, out) == 0 && out[0] == '\0', "type 5 is refused");
    g_messages = 0;
    check(Kestrion_about() == 0 && g_messages == 1, "Kestrion_about shows one message");
    printf("%d passed, %d failed\n", g_passed, g_failed);
    return g_failed == 0 ? 0 : 1;
}
