// What the Windows window's parts share: text handed to and taken from Windows, sizes scaled
// to the monitor's pixels, the Tahoma 8 point fonts and the colours of captions and hints.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "app/button_list.h"

namespace qvr::win {

inline constexpr COLORREF kNavy = RGB(0, 0, 128);
inline constexpr COLORREF kMaroon = RGB(128, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

// The UTF-8 text as Windows takes it; bytes that are not UTF-8 are shown as replacement marks
// rather than dropping the text.
std::wstring Wide(std::string_view utf8);
// A window's text, or a text Windows gave, as the program holds it.
std::string Utf8(std::wstring_view wide);
std::string TextOf(HWND window);

// The places of the designs are in pixels of a monitor at 96 dots per inch.
inline int Scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }
RECT ScaledRect(const Place& place, int dpi);
int DpiOf(HWND window);

// The two fonts, made for one scale; kept while the windows are at that scale.
class Fonts {
 public:
  explicit Fonts(int dpi);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  HFONT plain() const { return plain_; }
  HFONT bold() const { return bold_; }

 private:
  HFONT plain_;
  HFONT bold_;
};

void SetFont(HWND window, HFONT font);

}  // namespace qvr::win
