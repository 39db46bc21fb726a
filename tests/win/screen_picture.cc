/*
 * Copies a window's on-screen rectangle from the screen into a 32-bit bitmap through GDI, then
 * encodes those bytes as PNG through WIC. Because the source is the screen and not the window,
 * anything lying over the window is in the picture too. The calling thread must have COM
 * initialized before saving, since the encoder is created with CoCreateInstance. Reading a
 * picture's size back needs neither COM nor a decoder, only the first 24 bytes of the file.
 */
#include "screen_picture.h"

#include <wincodec.h>

#include <cstdint>
#include <fstream>
#include <vector>

namespace qvr::win::test {

namespace {

template <class T>
struct Com {
  T* p = nullptr;
  ~Com() {
    if (p != nullptr) p->Release();
  }
  // Hands out the bare slot for a call to fill and releases nothing already in it, so fill each
  // holder only once.
  T** operator&() { return &p; }
  T* operator->() const { return p; }
};

// The picture written through the system's own image encoder.
bool WritePng(const std::wstring& path, int width, int height, std::vector<uint8_t>& pixels) {
  Com<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(&factory))))
    return false;
  Com<IWICStream> stream;
  Com<IWICBitmapEncoder> encoder;
  Com<IWICBitmapFrameEncode> frame;
  Com<IPropertyBag2> options;
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  const UINT stride = static_cast<UINT>(width) * 4;
  // The chain stops at the first failure. SetPixelFormat may replace the format with one the
  // encoder prefers, hence the comparison: the bytes are BGRA and would be misread as anything
  // else. The frame must be committed before the encoder.
  return SUCCEEDED(factory->CreateStream(&stream)) &&
         SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
         SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
         SUCCEEDED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) &&
         SUCCEEDED(encoder->CreateNewFrame(&frame, &options)) && SUCCEEDED(frame->Initialize(options.p)) &&
         SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))) &&
         SUCCEEDED(frame->SetPixelFormat(&format)) && IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA) &&
         SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), stride, stride * static_cast<UINT>(height),
                                      pixels.data())) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace

bool SaveWindowPicture(HWND window, const std::wstring& path, SIZE& size, bool* drawn) {
  RECT r;
  if (!GetWindowRect(window, &r)) return false;
  // What lies past the screen's edge is not on the screen: a copy that reaches past it gives
  // nothing at all under wine.
  const RECT screenArea{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                        GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                        GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  // A window at -8 to 792 on a screen starting at 0 gives a width of 792. With no overlap the
  // function returns early, leaving `size` and `drawn` untouched.
  if (!IntersectRect(&r, &r, &screenArea)) return false;
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const auto old = SelectObject(memory, bitmap);
  const bool copied = BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY | CAPTUREBLT) != FALSE;
  // GDI may batch its drawing, so it is flushed before the bitmap's memory is read directly.
  GdiFlush();
  std::vector<uint8_t> pixels(static_cast<const uint8_t*>(bits),
                              static_cast<const uint8_t*>(bits) + static_cast<size_t>(width) * height * 4);
  // The bitmap must leave the DC before it can be deleted; its bits die with it, so they were
  // copied first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0xFF;  // the screen has no see-through parts
  if (drawn != nullptr) {
    *drawn = false;
    // Skips every fourth byte, the alpha just set to 0xFF, which would make a black picture count
    // as drawn.
    for (size_t i = 0; i < pixels.size() && !*drawn; ++i) *drawn = (i % 4) != 3 && pixels[i] != 0;
  }
  size = {width, height};
  return copied && WritePng(path, width, height, pixels);
}

SIZE PictureSize(const std::wstring& path) {
  std::ifstream file(path.c_str(), std::ios::binary);
  unsigned char head[24] = {};
  if (!file.read(reinterpret_cast<char*>(head), sizeof head)) return {0, 0};
  static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (size_t i = 0; i < sizeof kSignature; ++i)
    if (head[i] != kSignature[i]) return {0, 0};
  // PNG stores numbers high byte first: 00 00 03 20 gives 3 * 256 + 32 = 800. Width starts at byte
  // 16, after the signature and the first chunk's length and type.
  const auto big = [&](int at) {
    return static_cast<LONG>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]);
  };
  return {big(16), big(20)};
}

}  // namespace qvr::win::test
