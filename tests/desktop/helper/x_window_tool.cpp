// A small X client for the desktop tests. "watch-maps": prints one line "map <window> <ms>"
// (wall-clock milliseconds) for each top-level window mapped from now on (override-redirect
// helpers such as GTK's invisible windows are left out). "close <window>":
// asks the window to close the way a window manager does (WM_DELETE_WINDOW). "watch-frame":
// waits for the first top-level map, then for the first time the window's pixels are not all
// one colour, and prints "map <window> <ms>" and "frame <window> <ms>" (for the benchmarks).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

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

int watch_frame(Display* display) {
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
  while (uniform(display, mapped)) usleep(5000);
  std::printf("frame 0x%lx %lld\n", mapped, now_ms());
  std::fflush(stdout);
  return 0;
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

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<Display, DisplayClose> display(XOpenDisplay(nullptr));
  if (!display) {
    std::fprintf(stderr, "cannot open display\n");
    return 2;
  }
  if (argc == 2 && std::strcmp(argv[1], "watch-maps") == 0) return watch_maps(display.get());
  if (argc == 2 && std::strcmp(argv[1], "watch-frame") == 0) return watch_frame(display.get());
  if (argc == 3 && std::strcmp(argv[1], "close") == 0) {
    return close_window(display.get(), std::strtoul(argv[2], nullptr, 0));
  }
  std::fprintf(stderr, "usage: %s watch-maps | watch-frame | close <window>\n", argv[0]);
  return 2;
}
