/* Watches a rectangle of a window as the X server draws it: each time the server reports new
 * drawing on the screen (XDamage on the root window), the rectangle is read back and one line
 * goes to standard output:
 *
 *     MILLISECONDS HASH WHITE
 *
 * MILLISECONDS on the monotonic clock (as Python's time.monotonic() * 1000), HASH of the
 * rectangle's pixels (FNV-1a, hexadecimal), WHITE the share of pure white pixels in thousandths.
 * The first line is the rectangle as it is at start. A line "key KEYSYM" on standard input (a
 * keysym name: x, BackSpace) presses and releases that key, as a user's keyboard would, and
 * answers "key MILLISECONDS" once the X server has taken it, on the same clock as the pictures.
 * Ends when standard input closes.
 *
 *     velmora-screen-watch WINDOW X Y WIDTH HEIGHT      (X, Y in the window's coordinates)
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int ignore_errors(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0;
}

/* Reads the rectangle back and prints its line; quiet when the window is gone or off screen. */
static void sample(Display* display, Window window, int x, int y, int width, int height) {
  const double at = now_ms();
  Window root = DefaultRootWindow(display), child;
  int rootX, rootY;
  if (!XTranslateCoordinates(display, window, root, x, y, &rootX, &rootY, &child)) return;
  const int screenWidth = DisplayWidth(display, DefaultScreen(display));
  const int screenHeight = DisplayHeight(display, DefaultScreen(display));
  if (rootX < 0 || rootY < 0 || rootX + width > screenWidth || rootY + height > screenHeight) return;
  XImage* image = XGetImage(display, root, rootX, rootY, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
  if (!image) return;
  uint64_t hash = 1469598103934665603ull;
  long white = 0;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const unsigned long pixel = XGetPixel(image, column, row) & 0xffffff;
      if (pixel == 0xffffff) ++white;
      for (int byte = 0; byte < 3; ++byte) {
        hash ^= (pixel >> (8 * byte)) & 0xff;
        hash *= 1099511628211ull;
      }
    }
  }
  XDestroyImage(image);
  printf("%.1f %016llx %ld\n", at, (unsigned long long)hash, white * 1000 / ((long)width * height));
  fflush(stdout);
}

/* Presses and releases the key of `name`; false when no key of the keyboard gives it. */
static int press_key(Display* display, const char* name) {
  const KeySym keysym = XStringToKeysym(name);
  const KeyCode code = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
  if (!code) return 0;
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XSync(display, False);
  printf("key %.1f\n", now_ms());
  fflush(stdout);
  return 1;
}

/* Carries out the complete lines of commands in `buffer`, keeping a partial last line. */
static void run_commands(Display* display, char* buffer, size_t* length) {
  char* start = buffer;
  char* end;
  while ((end = memchr(start, '\n', *length - (size_t)(start - buffer)))) {
    *end = '\0';
    if (strncmp(start, "key ", 4) == 0 && !press_key(display, start + 4))
      fprintf(stderr, "screen-watch: no key gives %s\n", start + 4);
    start = end + 1;
  }
  *length -= (size_t)(start - buffer);
  memmove(buffer, start, *length);
}

int main(int argc, char** argv) {
  if (argc != 6) {
    fprintf(stderr, "usage: %s WINDOW X Y WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  const Window window = (Window)strtoul(argv[1], NULL, 0);
  const int x = atoi(argv[2]), y = atoi(argv[3]), width = atoi(argv[4]), height = atoi(argv[5]);
  if (width <= 0 || height <= 0) return 2;
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 1;
  }
  int damageEvent, damageError;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    fprintf(stderr, "%s: the X server has no DAMAGE extension\n", argv[0]);
    return 1;
  }
  XSetErrorHandler(ignore_errors);
  const Damage damage = XDamageCreate(display, DefaultRootWindow(display), XDamageReportNonEmpty);
  sample(display, window, x, y, width, height);

  struct pollfd watched[2] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  char commands[256];
  size_t pending = 0;
  for (;;) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == damageEvent + XDamageNotify) {
        /* Taken away before the read, so that drawing during the read is reported again. */
        XDamageSubtract(display, damage, None, None);
        sample(display, window, x, y, width, height);
      }
    }
    if (poll(watched, 2, -1) < 0) break;
    if (watched[1].revents) {
      if (pending == sizeof commands) pending = 0; /* a line too long to be a command */
      const ssize_t got = read(STDIN_FILENO, commands + pending, sizeof commands - pending);
      if (got <= 0) break;
      pending += (size_t)got;
      run_commands(display, commands, &pending);
    }
  }
  XDamageDestroy(display, damage);
  XCloseDisplay(display);
  return 0;
}
