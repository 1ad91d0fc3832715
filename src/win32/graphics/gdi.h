// Owners of GDI, device-context and image-list handles, and the double-buffered paint every
// drawn control uses.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <optional>
#include <utility>

namespace quillo {

// Move-only owner of a GDI object (font, brush, pen, bitmap), deleted by its destructor.
template <typename Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle handle) : handle_(handle) {}
  ~GdiObject() { Reset(); }
  GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  explicit operator bool() const { return handle_ != nullptr; }
  Handle Get() const { return handle_; }
  void Reset() {
    if (handle_ != nullptr) DeleteObject(std::exchange(handle_, nullptr));
  }

 private:
  Handle handle_ = nullptr;
};

using UniqueFont = GdiObject<HFONT>;
using UniqueBrush = GdiObject<HBRUSH>;
using UniquePen = GdiObject<HPEN>;
using UniqueBitmap = GdiObject<HBITMAP>;

class UniqueImageList {
 public:
  UniqueImageList() = default;
  explicit UniqueImageList(HIMAGELIST list) : list_(list) {}
  ~UniqueImageList() {
    if (list_ != nullptr) ImageList_Destroy(list_);
  }
  UniqueImageList(UniqueImageList&& other) noexcept : list_(std::exchange(other.list_, nullptr)) {}
  UniqueImageList& operator=(UniqueImageList&& other) noexcept {
    if (this != &other) {
      if (list_ != nullptr) ImageList_Destroy(list_);
      list_ = std::exchange(other.list_, nullptr);
    }
    return *this;
  }
  UniqueImageList(const UniqueImageList&) = delete;
  UniqueImageList& operator=(const UniqueImageList&) = delete;

  explicit operator bool() const { return list_ != nullptr; }
  HIMAGELIST Get() const { return list_; }

 private:
  HIMAGELIST list_ = nullptr;
};

// A window's device context, released by the destructor.
class WindowDc {
 public:
  // The client area's; a null window gives the screen's.
  explicit WindowDc(HWND window) : WindowDc(window, GetDC(window)) {}
  // The whole window's, its frame included.
  static WindowDc WholeWindow(HWND window) { return WindowDc(window, GetWindowDC(window)); }
  ~WindowDc() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  explicit operator bool() const { return dc_ != nullptr; }
  HDC Get() const { return dc_; }

 private:
  WindowDc(HWND window, HDC dc) : window_(window), dc_(dc) {}

  HWND window_;
  HDC dc_;
};

// A memory device context compatible with another one, deleted by the destructor.
class MemoryDc {
 public:
  MemoryDc() = default;
  explicit MemoryDc(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
  ~MemoryDc() { Reset(); }
  MemoryDc(MemoryDc&& other) noexcept : dc_(std::exchange(other.dc_, nullptr)) {}
  MemoryDc& operator=(MemoryDc&& other) noexcept {
    if (this != &other) {
      Reset();
      dc_ = std::exchange(other.dc_, nullptr);
    }
    return *this;
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;

  explicit operator bool() const { return dc_ != nullptr; }
  HDC Get() const { return dc_; }
  void Reset() {
    if (dc_ != nullptr) DeleteDC(std::exchange(dc_, nullptr));
  }

 private:
  HDC dc_ = nullptr;
};

// Selects an object into a device context and puts the previous one back.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~SelectedObject() { SelectObject(dc_, previous_); }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// WM_PAINT drawn into a memory bitmap of the client size and copied to the window at the end,
// so that a control never shows half of a paint.
class BufferedPaint {
 public:
  explicit BufferedPaint(HWND window);
  ~BufferedPaint();
  BufferedPaint(const BufferedPaint&) = delete;
  BufferedPaint& operator=(const BufferedPaint&) = delete;

  HDC Dc() const { return buffered_ ? memory_.Get() : paint_.hdc; }
  const RECT& Client() const { return client_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  RECT client_{};
  // Declared in the order they are made, so they go in the reverse one.
  MemoryDc memory_;
  UniqueBitmap bitmap_;
  std::optional<SelectedObject> buffered_;  // the bitmap in the memory context
};

// Solid brushes by colour, made once and kept for the life of the window.
class BrushCache {
 public:
  HBRUSH Get(COLORREF color);

 private:
  std::map<COLORREF, UniqueBrush> brushes_;
};

void FillSolid(HDC dc, const RECT& rect, COLORREF color);
// A one-pixel frame along the inside of `rect`.
void FrameSolid(HDC dc, const RECT& rect, COLORREF color);

}  // namespace quillo
