/* Times a windowed program from its start to its first frame on an X display: starts it, waits
   for its window (the one whose _NET_WM_PID is the program's) to be mapped, then reads the
   window's pixels until one of them is not black. Prints "window MS frame MS" and ends the
   program with SIGTERM. The display's root and a new window must be black (Xvfb -br).
   Usage: frame_probe PROGRAM [ARGUMENT...] */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static const double GiveUpMillis = 20000;

static double NowMillis(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec * 1e3 + (double)now.tv_nsec / 1e6;
}

static void Pause(void) {
  const struct timespec pause = {0, 500000};
  nanosleep(&pause, NULL);
}

static int IgnoreXError(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0;
}

static long WindowPid(Display* display, Window window, Atom pidAtom) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = NULL;
  long pid = -1;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data != NULL && format == 32 && count == 1) {
    pid = (long)*(unsigned long*)data;
  }
  if (data != NULL) XFree(data);
  return pid;
}

/* The program's mapped top-level window, or 0. */
static Window FindWindow(Display* display, pid_t pid, Atom pidAtom) {
  Window root, parent, *children = NULL, found = 0;
  unsigned int count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
    return 0;
  }
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    XWindowAttributes attributes;
    if (WindowPid(display, children[i], pidAtom) == (long)pid &&
        XGetWindowAttributes(display, children[i], &attributes) != 0 &&
        attributes.map_state == IsViewable) {
      found = children[i];
    }
  }
  if (children != NULL) XFree(children);
  return found;
}

static int AnyPixelLit(Display* display, Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return 0;
  XImage* image = XGetImage(display, window, 0, 0, (unsigned)attributes.width,
                            (unsigned)attributes.height, AllPlanes, ZPixmap);
  if (image == NULL) return 0;
  const unsigned long colour = image->red_mask | image->green_mask | image->blue_mask;
  int lit = 0;
  for (int y = 0; y < image->height && !lit; ++y) {
    for (int x = 0; x < image->width && !lit; ++x) lit = (XGetPixel(image, x, y) & colour) != 0;
  }
  XDestroyImage(image);
  return lit;
}

static int Finish(pid_t pid, int status) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 2000; ++i) {
    if (waitpid(pid, NULL, WNOHANG) == pid) return status;
    Pause();
  }
  kill(pid, SIGKILL);
  waitpid(pid, NULL, 0);
  return status;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: frame_probe PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "frame_probe: cannot open the display\n");
    return 1;
  }
  /* A window can vanish between finding and reading it. */
  XSetErrorHandler(IgnoreXError);
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);

  const double start = NowMillis();
  const pid_t pid = fork();
  if (pid < 0) {
    fprintf(stderr, "frame_probe: cannot start %s: %s\n", argv[1], strerror(errno));
    return 1;
  }
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    fprintf(stderr, "frame_probe: cannot run %s: %s\n", argv[1], strerror(errno));
    _exit(127);
  }

  Window window = 0;
  double mapped = 0;
  while (window == 0) {
    if (waitpid(pid, NULL, WNOHANG) == pid) {
      fprintf(stderr, "frame_probe: %s ended before showing a window\n", argv[1]);
      return 1;
    }
    if (NowMillis() - start > GiveUpMillis) {
      fprintf(stderr, "frame_probe: no window from %s\n", argv[1]);
      return Finish(pid, 1);
    }
    window = FindWindow(display, pid, pidAtom);
    if (window == 0) Pause();
  }
  mapped = NowMillis();
  while (!AnyPixelLit(display, window)) {
    if (NowMillis() - start > GiveUpMillis) {
      fprintf(stderr, "frame_probe: the window of %s stayed black\n", argv[1]);
      return Finish(pid, 1);
    }
    Pause();
  }
  const double drawn = NowMillis();
  printf("window %.1f frame %.1f\n", mapped - start, drawn - start);
  fflush(stdout);
  XCloseDisplay(display);
  return Finish(pid, 0);
}
