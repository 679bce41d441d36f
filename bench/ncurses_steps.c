/* The yardstick for the terminal: headless frames (the file named first)
   shown with ncurses, each frame's changed cells drawn and one refresh a
   frame, each frame after the first when a key is typed: the least
   ncurses writes for the same lesson. */
#include <curses.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#define ROWS 25
#define COLUMNS 80

static const short CURSES_COLOR_OF_DOS[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                             COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    FILE* frames = fopen(argv[1], "r");
    if (!frames) return 2;
    SCREEN* screen = newterm(NULL, stdout, stdin);
    if (!screen) return 1;
    raw();
    noecho();
    typeahead(-1);
    curs_set(0);
    start_color();
    for (short dos = 0; dos < 16; ++dos) {
        short fg = CURSES_COLOR_OF_DOS[dos & 7];
        if (dos >= 8 && COLORS >= 16) fg = (short)(fg + 8);
        init_pair((short)(dos + 1), fg, COLOR_BLACK);
    }
    static char characters[ROWS][COLUMNS + 2], colors[ROWS][COLUMNS + 2];
    static char shown_characters[ROWS][COLUMNS + 2], shown_colors[ROWS][COLUMNS + 2];
    memset(shown_characters, ' ', sizeof shown_characters);
    memset(shown_colors, '7', sizeof shown_colors);
    char line[256];
    int drawn = 0;
    while (fgets(line, sizeof line, frames)) {
        if (strncmp(line, "@frame", 6) != 0) continue;
        /* After the first frame, each waits for a key from the bench. */
        char key;
        if (drawn++ && read(0, &key, 1) != 1) break;
        for (int r = 0; r < ROWS; ++r)
            if (!fgets(characters[r], sizeof characters[r], frames)) return 0;
        for (int r = 0; r < ROWS; ++r) {
            if (!fgets(colors[r], sizeof colors[r], frames)) return 0;
            /* A blank shows no colour: it takes the one before it, so that
               drawing it changes no colour. */
            char running = '7';
            for (int c = 0; c < COLUMNS; ++c) {
                if (colors[r][c] == '.') colors[r][c] = running;
                running = colors[r][c];
            }
        }
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < COLUMNS; ++c)
                if (characters[r][c] != shown_characters[r][c] || colors[r][c] != shown_colors[r][c]) {
                    mvaddch(r, c, (chtype)(unsigned char)characters[r][c] | COLOR_PAIR(hex(colors[r][c]) + 1));
                    shown_characters[r][c] = characters[r][c];
                    shown_colors[r][c] = colors[r][c];
                }
        refresh();
    }
    endwin();
    delscreen(screen);
    return 0;
}
