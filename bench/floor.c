/* The floor of the benchmark: the least a curses program does to show the
   same 24-item menu, move its highlight with Down and Up, and leave on ESC.
   Run with ESCDELAY=10. */
#include <curses.h>
#include <stdio.h>

enum { Items = 24 };

/* Tolvik's colours: bright white on black, the highlight yellow on red. */
static void DrawItem(int item, int current) {
  char text[32];
  snprintf(text, sizeof text, "Entry %d", item + 1);
  attrset(item == current ? COLOR_PAIR(2) | A_BOLD : COLOR_PAIR(1) | A_BOLD);
  mvaddstr(item + 1, 0, text);
}

int main(void) {
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  start_color();
  init_pair(1, COLOR_WHITE, COLOR_BLACK);
  init_pair(2, COLOR_YELLOW, COLOR_RED);
  bkgdset(COLOR_PAIR(1) | ' ');
  erase();
  attrset(COLOR_PAIR(1) | A_BOLD);
  mvaddstr(0, 0, "Main menu.");
  for (int item = 0; item < Items; ++item) DrawItem(item, 0);
  refresh();
  int current = 0;
  for (;;) {
    const int key = getch();
    const int before = current;
    if (key == 27) break;
    if (key == KEY_DOWN && current < Items - 1) ++current;
    if (key == KEY_UP && current > 0) --current;
    if (current == before) continue;
    DrawItem(before, current);
    DrawItem(current, current);
    refresh();
  }
  endwin();
  return 0;
}
