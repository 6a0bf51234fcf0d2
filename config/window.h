// The one main window as the build defines it.
#pragma once

#include <cstdint>
#include <string_view>

namespace zamlora::config {

struct Colour {
  std::uint8_t red, green, blue, alpha;
};

struct MainWindowSettings {
  std::string_view label;
  std::string_view title;
  int width;  // the size when not maximized
  int height;
  bool maximized;
  bool visible;  // false: the page shows the window with show_window
  Colour background;
  bool resizable;
  bool zoom_hotkeys;
  bool incognito;  // false: local storage persists between runs
};

inline constexpr MainWindowSettings kMainWindow{
    .label = "zamlora",
    .title = "برنامج زملورا",
    .width = 1900,
    .height = 1200,
    .maximized = true,
    .visible = false,
    .background = {15, 20, 27, 255},
    .resizable = true,
    .zoom_hotkeys = false,
    .incognito = false,
};

}  // namespace zamlora::config
