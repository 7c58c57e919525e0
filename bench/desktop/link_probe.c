/* link_probe: an empty program for bench/desktop_compare.py, linked against the same
 * shared libraries as the player (or a subset), to weigh what loading, relocating and
 * initialising those libraries costs before main: run without arguments it ends at
 * once; with "hold" it waits until stdin closes, so its resident memory can be read.
 */
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv)
{
    if (argc > 1 && strcmp(argv[1], "hold") == 0) {
        while (getchar() != EOF) { }
    }
    return 0;
}
