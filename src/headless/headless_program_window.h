// The program's own window and process on a headless desktop: its place, look and life. It
// tells the window's handlers of moves, size changes, its destruction and a second start of
// the program, as the platform tells the window.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>

#include "core/ports/clipboard.h"
#include "core/ports/program_window.h"
#include "headless/headless_system.h"

namespace quillo {

class HeadlessProgramWindow : public ProgramWindow {
 public:
  explicit HeadlessProgramWindow(HeadlessSystem& system);
  ~HeadlessProgramWindow() override;
  HeadlessProgramWindow(const HeadlessProgramWindow&) = delete;
  HeadlessProgramWindow& operator=(const HeadlessProgramWindow&) = delete;

  bool InstanceMarkerExists(const GbText& name) override;
  bool CreateInstanceMarker(const GbText& name) override;
  void CallRunningInstanceForward(const GbText& name) override;
  ScreenSize Screen() override { return system_.screen; }
  Rect WorkArea() override;
  WindowRef OwnWindow() override { return ownWindow_; }
  bool IsOwnProcessWindow(WindowRef window) override {
    return window != 0 && (window == ownWindow_ || window == DialogWindow() || window == SecondWindow());
  }
  Rect OwnWindowPlace() override { return place_; }
  void PlaceOwnWindow(const Rect& place) override;
  void ShowOwnWindow(bool visible) override { visible_ = visible; }
  void KeepOwnWindowOnTop() override { ++topmostCalls_; }
  bool OwnWindowTakesFocus() override { return takesFocus_; }
  void SetOwnWindowTakesFocus(bool takesFocus) override { takesFocus_ = takesFocus; }
  void SetOwnWindowAlpha(std::optional<int> alpha) override { alpha_ = alpha; }
  // Follows the drag that DragNextSizingBy set, in steps as the system's sizing loop does.
  void SizeOwnWindowFromBottom(int minimumHeight) override;
  void DestroyOwnWindow() override;
  void EndProcess(int exitCode) override;

  // The process's id, as other programs see it.
  std::uint32_t Process() const { return ownProcess_; }
  // The window of the dialog the program shows (a file dialog, a question box).
  WindowRef DialogWindow() const { return ownWindow_ + 1; }
  // The program's second top-level window (the search window), which takes the keys.
  WindowRef SecondWindow() const { return ownWindow_ + 2; }
  // The opacity; nothing while drawn opaque without blending.
  std::optional<int> Alpha() const { return alpha_; }
  bool OwnWindowVisible() const { return visible_; }
  int TopmostCalls() const { return topmostCalls_; }
  // The user's next drag of the bottom edge: by `pixels` downwards (negative: upwards).
  void DragNextSizingBy(int pixels) { nextSizingDrag_ = pixels; }
  // The exit code the program ended with, or -1 while it runs.
  int ExitCode() const { return exitCode_; }
  // The clipboard as the process left it, once it has ended.
  const std::optional<ClipboardContent>& ClipboardAtExit() const { return clipboardAtExit_; }
  void SetDestroyHandler(std::function<void()> handler) { destroyHandler_ = std::move(handler); }
  void SetResizeHandler(std::function<void()> handler) { resizeHandler_ = std::move(handler); }
  void SetMoveHandler(std::function<void()> handler) { moveHandler_ = std::move(handler); }
  void SetCalledForwardHandler(std::function<void()> handler) {
    calledForwardHandler_ = std::move(handler);
  }

 private:
  HeadlessSystem& system_;
  WindowRef ownWindow_;
  std::uint32_t ownProcess_;
  std::set<GbText> ownMarkers_;  // the named events this program made
  Rect place_{50, 50, 304, 950};
  bool takesFocus_ = true;
  std::optional<int> alpha_;
  bool visible_ = false;
  int topmostCalls_ = 0;
  int nextSizingDrag_ = 0;
  bool destroyed_ = false;
  int exitCode_ = -1;
  std::optional<ClipboardContent> clipboardAtExit_;
  std::function<void()> destroyHandler_;
  std::function<void()> resizeHandler_;
  std::function<void()> moveHandler_;
  std::function<void()> calledForwardHandler_;
};

}  // namespace quillo
