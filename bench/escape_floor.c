/* The hand-written floor of the benchmark: the same 24-item menu as
   floor.c, drawn with xterm's escape sequences written out by hand (no
   terminfo, no library), one write a frame, the two changed rows redrawn per
   move, leaving on a lone ESC after 10 ms, as floor.c with ESCDELAY=10. Keys
   already read are all taken before a frame is drawn. */
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

enum { Items = 24, EscWaitMs = 10 };

/* Tolvik's colours: bright white on black, the highlight yellow on red. */
static const char Plain[] = "\033[0;1;37;40m";
static const char Highlight[] = "\033[0;1;33;41m";

static char frame[4096];
static size_t used;

static void Add(const char* text) {
  const size_t n = strlen(text);
  if (used + n <= sizeof frame) {
    memcpy(frame + used, text, n);
    used += n;
  }
}

static void DrawItem(int item, int current) {
  char text[64];
  snprintf(text, sizeof text, "\033[%d;1H%sEntry %d", item + 2, item == current ? Highlight : Plain, item + 1);
  Add(text);
}

static void Flush(void) {
  size_t done = 0;
  while (done < used) {
    const ssize_t n = write(1, frame + done, used - done);
    if (n <= 0) break;
    done += (size_t)n;
  }
  used = 0;
}

int main(void) {
  struct termios saved, raw;
  if (tcgetattr(0, &saved) != 0) return 1;
  raw = saved;
  cfmakeraw(&raw);
  tcsetattr(0, TCSANOW, &raw);
  /* Application cursor keys: Down and Up come as ESC O B and ESC O A. */
  Add("\033[?1h\033=");
  Add(Plain);
  Add("\033[H\033[2JMain menu.");
  for (int item = 0; item < Items; ++item) DrawItem(item, 0);
  Flush();
  int current = 0;
  for (int done = 0; !done;) {
    unsigned char in[4096];
    const ssize_t n = read(0, in, sizeof in);
    if (n <= 0) break;
    const int before = current;
    for (ssize_t i = 0; i < n; ++i) {
      if (in[i] != 27) continue;
      if (i + 2 < n && in[i + 1] == 'O') {
        if (in[i + 2] == 'B' && current < Items - 1) ++current;
        if (in[i + 2] == 'A' && current > 0) --current;
        i += 2;
      } else if (i + 1 == n) {
        struct pollfd fd = {0, POLLIN, 0};
        if (poll(&fd, 1, EscWaitMs) == 0) done = 1;
      }
    }
    if (done || current == before) continue;
    DrawItem(before, current);
    DrawItem(current, current);
    Flush();
  }
  Add("\033[?1l\033>\033[m\033[25;1H");
  Flush();
  tcsetattr(0, TCSANOW, &saved);
  return 0;
}
