/*
 * Converts text between the program's UTF-8 and the UTF-16 that Windows uses, and sizes laid out
 * at 96 dpi into pixels at another. TextOf goes through Utf8 to read a window. Fonts makes two
 * handles for one dpi and owns them, so another scale needs another Fonts.
 */
#include "win/window_look.h"

#include <vector>

#include "data/wide_text.h"

namespace qvr::win {

std::wstring Wide(std::string_view utf8) {
  if (const auto wide = WideFromUtf8(utf8)) return std::wstring(wide->begin(), wide->end());
  // The length is passed, so the view needs no closing null and none is counted in the result.
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::string Utf8(std::wstring_view wide) { return Utf8FromWide(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size())); }

std::string TextOf(HWND window) {
  std::vector<wchar_t> text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1);
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  return Utf8(std::wstring_view(text.data(), static_cast<size_t>(length)));
}

RECT ScaledRect(const Place& place, int dpi) {
  const int left = Scaled(place.left, dpi);
  const int top = Scaled(place.top, dpi);
  // Width is scaled by itself, not as a right edge: at 144 dpi, left 5 and width 5 give 8 to 16,
  // where scaling an edge at 10 gives 15, so equal widths stay equal.
  return {left, top, left + Scaled(place.width, dpi), top + Scaled(place.height, dpi)};
}

int DpiOf(HWND window) {
  const UINT dpi = window != nullptr ? GetDpiForWindow(window) : GetDpiForSystem();
  return dpi != 0 ? static_cast<int>(dpi) : 96;
}

namespace {

HFONT Tahoma(int dpi, bool bold) {
  return CreateFontW(-MulDiv(8, dpi, 72), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
}

}  // namespace

Fonts::Fonts(int dpi) : plain_(Tahoma(dpi, false)), bold_(Tahoma(dpi, true)) {}

Fonts::~Fonts() {
  DeleteObject(plain_);
  DeleteObject(bold_);
}

void SetFont(HWND window, HFONT font) { SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }

}  // namespace qvr::win
