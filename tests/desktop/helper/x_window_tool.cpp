// A small X client for the desktop tests. "watch-maps": prints one line "map <window> <ms>"
// (wall-clock milliseconds) for each top-level window mapped from now on (override-redirect
// helpers such as GTK's invisible windows are left out). "close <window>":
// asks the window to close the way a window manager does (WM_DELETE_WINDOW). "watch-frame":
// waits for the first top-level map, then for the first time the window's pixels are not all
// one colour, and prints "map <window> <ms>" and "frame <window> <ms>" (for the benchmarks).
// "watch-page RRGGBB": like watch-frame, but "page <window> <ms>" comes only for a frame that
// shows a page: a frame of the plain background colour, or of it and one other flat fill (a
// view painted white), is not one. "snapshot <window> <file>": writes the window's pixels to
// the file as a binary PPM picture. "focus <window>": gives the window the input focus (0:
// none). "print-focus": prints "focus <window>" for the window that has it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

namespace {

struct DisplayClose {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

long long now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int watch_maps(Display* display) {
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  std::printf("ready %lld\n", now_ms());
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
      std::printf("map 0x%lx %lld\n", event.xmap.window, now_ms());
      std::fflush(stdout);
    }
  }
}

bool uniform(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
    return true;
  }
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) return true;
  const unsigned long first = XGetPixel(image, 0, 0);
  bool same = true;
  for (int y = 0; same && y < attributes.height; y += 7) {
    for (int x = 0; x < attributes.width; x += 7) {
      if (XGetPixel(image, x, y) != first) {
        same = false;
        break;
      }
    }
  }
  XDestroyImage(image);
  return same;
}

// Prints "ready", then waits for the next top-level window to be mapped and prints "map".
Window await_next_map(Display* display) {
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  std::printf("ready %lld\n", now_ms());
  std::fflush(stdout);
  Window mapped = 0;
  while (!mapped) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
      mapped = event.xmap.window;
      std::printf("map 0x%lx %lld\n", mapped, now_ms());
      std::fflush(stdout);
    }
  }
  return mapped;
}

int watch_frame(Display* display) {
  const Window mapped = await_next_map(display);
  while (uniform(display, mapped)) usleep(5000);
  std::printf("frame 0x%lx %lld\n", mapped, now_ms());
  std::fflush(stdout);
  return 0;
}

struct ImageDestroy {
  void operator()(XImage* image) const { XDestroyImage(image); }
};
using ImagePtr = std::unique_ptr<XImage, ImageDestroy>;

// The window's pixels now, or null while it is not viewable.
ImagePtr grab(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
    return nullptr;
  }
  return ImagePtr(XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap));
}

unsigned channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1UL) == 0) ++shift;
  const unsigned long top = mask >> shift;
  return static_cast<unsigned>(((pixel & mask) >> shift) * 255 / top);
}

unsigned long rgb(const XImage& image, unsigned long pixel) {
  return (channel(pixel, image.red_mask) << 16) | (channel(pixel, image.green_mask) << 8) |
         channel(pixel, image.blue_mask);
}

// A page has text and edges: antialiasing gives many colours besides the background, where a
// window still waiting for its first page frame has the background and at most one flat fill.
bool shows_page(Display* display, Window window, unsigned long background) {
  constexpr std::size_t kPageColours = 8;
  ImagePtr image = grab(display, window);
  if (!image) return false;
  std::set<unsigned long> others;
  for (int y = 0; y < image->height; y += 3) {
    for (int x = 0; x < image->width; x += 3) {
      const unsigned long colour = rgb(*image, XGetPixel(image.get(), x, y));
      if (colour != background) others.insert(colour);
      if (others.size() >= kPageColours) return true;
    }
  }
  return false;
}

int watch_page(Display* display, unsigned long background) {
  const Window mapped = await_next_map(display);
  bool framed = false;
  for (;;) {
    if (!framed && !uniform(display, mapped)) {
      framed = true;
      std::printf("frame 0x%lx %lld\n", mapped, now_ms());
      std::fflush(stdout);
    }
    if (framed && shows_page(display, mapped, background)) break;
    usleep(20000);
  }
  std::printf("page 0x%lx %lld\n", mapped, now_ms());
  std::fflush(stdout);
  return 0;
}

int snapshot(Display* display, Window window, const char* path) {
  ImagePtr image = grab(display, window);
  if (!image) {
    std::fprintf(stderr, "window 0x%lx is not viewable\n", window);
    return 1;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "wb"), std::fclose);
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 1;
  }
  std::fprintf(file.get(), "P6\n%d %d\n255\n", image->width, image->height);
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const unsigned long colour = rgb(*image, XGetPixel(image.get(), x, y));
      const unsigned char bytes[3] = {static_cast<unsigned char>(colour >> 16),
                                      static_cast<unsigned char>(colour >> 8),
                                      static_cast<unsigned char>(colour)};
      std::fwrite(bytes, 1, 3, file.get());
    }
  }
  return std::ferror(file.get()) ? 1 : 0;
}

int close_window(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return 0;
}

int focus_window(Display* display, Window window) {
  XSetInputFocus(display, window == 0 ? None : window, RevertToNone, CurrentTime);
  XSync(display, False);
  return 0;
}

int print_focus(Display* display) {
  Window window = None;
  int revert = 0;
  XGetInputFocus(display, &window, &revert);
  std::printf("focus 0x%lx\n", window);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<Display, DisplayClose> display(XOpenDisplay(nullptr));
  if (!display) {
    std::fprintf(stderr, "cannot open display\n");
    return 2;
  }
  if (argc == 2 && std::strcmp(argv[1], "watch-maps") == 0) return watch_maps(display.get());
  if (argc == 2 && std::strcmp(argv[1], "watch-frame") == 0) return watch_frame(display.get());
  if (argc == 3 && std::strcmp(argv[1], "watch-page") == 0) {
    return watch_page(display.get(), std::strtoul(argv[2], nullptr, 16));
  }
  if (argc == 3 && std::strcmp(argv[1], "close") == 0) {
    return close_window(display.get(), std::strtoul(argv[2], nullptr, 0));
  }
  if (argc == 3 && std::strcmp(argv[1], "focus") == 0) {
    return focus_window(display.get(), std::strtoul(argv[2], nullptr, 0));
  }
  if (argc == 2 && std::strcmp(argv[1], "print-focus") == 0) return print_focus(display.get());
  if (argc == 4 && std::strcmp(argv[1], "snapshot") == 0) {
    return snapshot(display.get(), std::strtoul(argv[2], nullptr, 0), argv[3]);
  }
  std::fprintf(stderr,
               "usage: %s watch-maps | watch-frame | watch-page RRGGBB | close <window> | "
               "focus <window> | print-focus | snapshot <window> <file>\n",
               argv[0]);
  return 2;
}
