/* Opens and closes the X display COUNT times in a row, each time with a round trip, and prints
   how many opens failed. Two of these side by side leave the server without clients again and
   again, which is when a server that resets drops a client connecting at that moment.
   Usage: open_close_display COUNT */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: open_close_display COUNT\n");
    return 2;
  }
  const int count = atoi(argv[1]);
  int failed = 0;
  for (int i = 0; i < count; ++i) {
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
      ++failed;
      continue;
    }
    XSync(display, False);
    XCloseDisplay(display);
  }
  printf("%d\n", failed);
  return 0;
}
