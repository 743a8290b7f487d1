/* pointer_probe: what a person sees of the demo's pointer in DOSBox.
 *   pointer_probe WINDOW_ID JUMPS STILL_SAMPLES
 * Jumps the X pointer JUMPS times between two points of the bare desktop
 * of the 800 x 600 demo and times, for each, how long until DOSBox's window
 * shows the arrow there (a white pixel inside it on the black desktop),
 * reading the window 2,000 times a second at most. Then, with the pointer
 * still, reads the arrow pixel STILL_SAMPLES times 5 ms apart and counts
 * the reads that miss it (the arrow flickers when it is hidden and drawn
 * again while the screen is shown). Prints the latencies' median and
 * maximum in ms, and the share of missing reads. A measuring tool, not a
 * test: DOSBox's real-time speed varies with the host. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

static void Sleep(double seconds) {
  struct timespec t = {(time_t)seconds, (long)((seconds - (time_t)seconds) * 1e9)};
  nanosleep(&t, NULL);
}

/* Row 3 of the arrow is white in columns 1-3. */
static int ArrowAt(Display* d, Window w, int x, int y) {
  XImage* image = XGetImage(d, w, x + 2, y + 3, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return (pixel & 0xFFFFFF) == 0xFFFFFF;
}

static int Compare(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return x < y ? -1 : x > y;
}

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  Display* d = XOpenDisplay(NULL);
  if (!d) return 2;
  Window w = (Window)strtoul(argv[1], NULL, 0);
  int jumps = atoi(argv[2]), samples = atoi(argv[3]);
  const int points[2][2] = {{620, 120}, {720, 220}};
  double* latency = calloc(jumps, sizeof(double));
  int seen = 0;
  for (int i = 0; i < jumps; ++i) {
    const int* p = points[i % 2];
    XWarpPointer(d, None, w, 0, 0, 0, 0, p[0], p[1]);
    XFlush(d);
    double start = Now();
    while (Now() - start < 2.0) {
      if (ArrowAt(d, w, p[0], p[1])) break;
      Sleep(0.0005);
    }
    latency[seen++] = (Now() - start) * 1000;
    Sleep(0.3); /* settle before the next jump */
  }
  qsort(latency, seen, sizeof(double), Compare);
  int missing = 0;
  const int* still = points[(jumps - 1) % 2];
  for (int i = 0; i < samples; ++i) {
    if (!ArrowAt(d, w, still[0], still[1])) ++missing;
    Sleep(0.005);
  }
  printf("jump latency median %.1f ms, max %.1f ms (%d jumps); arrow missing in %d of %d still reads (%.1f%%)\n",
         latency[seen / 2], latency[seen - 1], seen, missing, samples,
         100.0 * missing / (samples ? samples : 1));
  return 0;
}
