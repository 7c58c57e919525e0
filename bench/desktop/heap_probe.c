/* Preloaded into the player by bench/desktop_compare.py --forward: a thread that writes
 * the bytes malloc has handed out and not had back (mallinfo2's uordblks, every arena)
 * and the number of malloc arenas to the file named by QUORLIN_HEAP_PROBE, every
 * 200 ms. Resident memory moves only when the heap's top does; this shows a leak that
 * fills holes. malloc_info takes each arena's lock in turn, which can move a thread
 * that starts meanwhile onto another arena: with the probe, the heap may spread over
 * the arenas a little differently than without it. */
#define _GNU_SOURCE
#include <malloc.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static char path[4096];

/* malloc_info's report names each arena as a <heap nr="..."> element. */
static int arenaCount(void)
{
    char* text = NULL;
    size_t size = 0;
    FILE* report = open_memstream(&text, &size);
    if (!report)
        return -1;
    malloc_info(0, report);
    fclose(report);
    int count = 0;
    for (const char* at = text; at && (at = strstr(at, "<heap nr=")) != NULL; ++at)
        ++count;
    free(text);
    return count;
}

static void* probe(void* unused)
{
    (void)unused;
    char temporary[4200];
    snprintf(temporary, sizeof temporary, "%s.new", path);
    for (;;) {
        struct mallinfo2 info = mallinfo2();
        int arenas = arenaCount();
        FILE* f = fopen(temporary, "w");
        if (f) {
            fprintf(f, "%zu %zu %zu %d\n", info.uordblks, info.arena + info.hblkhd, info.fordblks, arenas);
            fclose(f);
            rename(temporary, path);
        }
        struct timespec pause = { 0, 200 * 1000 * 1000 };
        nanosleep(&pause, NULL);
    }
    return NULL;
}

__attribute__((constructor)) static void start(void)
{
    const char* where = getenv("QUORLIN_HEAP_PROBE");
    if (!where || !*where || strlen(where) >= sizeof path)
        return;
    strcpy(path, where);
    unsetenv("QUORLIN_HEAP_PROBE"); /* not for the programs the player starts */
    pthread_t thread;
    if (pthread_create(&thread, NULL, probe, NULL) == 0)
        pthread_detach(thread);
}
