/*
 * BufferedPaint starts the paint in its constructor, points drawing at a memory bitmap of the
 * client size, and in its destructor copies the invalid area to the window and ends the paint. If
 * the memory context or bitmap cannot be made, Dc gives the window's own context. BrushCache,
 * FillSolid and FrameSolid are the solid-colour helpers the controls draw with.
 */
#include "win32/graphics/gdi.h"

namespace quillo {

BufferedPaint::BufferedPaint(HWND window) : window_(window) {
  BeginPaint(window, &paint_);
  GetClientRect(window, &client_);
  memory_ = MemoryDc(paint_.hdc);
  if (!memory_) return;  // paint straight to the window instead
  // A client area of zero or negative size still gets a 1×1 bitmap.
  bitmap_ = UniqueBitmap(CreateCompatibleBitmap(paint_.hdc, client_.right > 0 ? client_.right : 1,
                                                client_.bottom > 0 ? client_.bottom : 1));
  if (bitmap_) buffered_.emplace(memory_.Get(), bitmap_.Get());
}

BufferedPaint::~BufferedPaint() {
  if (buffered_) {
    const RECT& area = paint_.rcPaint;
    // Only the invalid rectangle is copied; the bitmap's origin is the client's, so source and
    // target coordinates are the same.
    BitBlt(paint_.hdc, area.left, area.top, area.right - area.left, area.bottom - area.top,
           memory_.Get(), area.left, area.top, SRCCOPY);
  }
  EndPaint(window_, &paint_);
}

HBRUSH BrushCache::Get(COLORREF color) {
  // For a new colour operator[] inserts an empty owner, so the first call creates the brush and
  // later calls reuse it; a failed creation is tried again on the next call.
  UniqueBrush& brush = brushes_[color];
  if (!brush) brush = UniqueBrush(CreateSolidBrush(color));
  return brush.Get();
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
  // ExtTextOut with an opaque rectangle fills without a brush.
  const COLORREF previous = SetBkColor(dc, color);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  SetBkColor(dc, previous);
}

void FrameSolid(HDC dc, const RECT& rect, COLORREF color) {
  // For {0, 0, 10, 5} the edges are row 0, row 4, column 0 and column 9, each corner filled twice.
  const RECT edges[] = {
      {rect.left, rect.top, rect.right, rect.top + 1},
      {rect.left, rect.bottom - 1, rect.right, rect.bottom},
      {rect.left, rect.top, rect.left + 1, rect.bottom},
      {rect.right - 1, rect.top, rect.right, rect.bottom},
  };
  for (const RECT& edge : edges) FillSolid(dc, edge, color);
}

}  // namespace quillo
