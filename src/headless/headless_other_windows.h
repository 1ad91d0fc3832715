// Other programs' windows and processes on a headless desktop, the pointer and the monitors,
// as the system lists them: the chat program's (HeadlessChatInput) and those a test adds.
#pragma once

#include "core/ports/other_windows.h"
#include "headless/headless_program_window.h"
#include "headless/headless_system.h"

namespace quillo {

class HeadlessOtherWindows : public OtherWindows {
 public:
  HeadlessOtherWindows(HeadlessSystem& system, HeadlessProgramWindow& own)
      : system_(system), own_(own) {}

  WindowRef ForegroundWindow() override { return system_.foreground; }
  GbText WindowClassName(WindowRef window) override;
  GbText WindowTitle(WindowRef window) override;
  GbText WindowProgramName(WindowRef window) override;
  Rect WindowRectangle(WindowRef window) override;
  std::vector<std::uint32_t> WindowProcesses(WindowRef window) override;
  std::vector<ProcessLink> RunningProcesses() override;
  bool RunsAboveOwnIntegrity(WindowRef window) override {
    return system_.elevatedWindows.count(window) != 0;
  }
  ScreenPoint PointerPosition() override { return system_.pointer; }
  std::vector<Rect> Monitors() override;
  std::optional<Rect> CaretPlace(WindowRef window) override;
  // A monitor's work area is the whole monitor here.
  Rect WorkAreaAt(ScreenPoint point) override;
  bool BringToFront(WindowRef window) override;

  void SetPointer(const ScreenPoint& at) { system_.pointer = at; }
  // `window` is hidden: when it was in front, nothing is until another window comes.
  void Hidden(WindowRef window) {
    if (system_.foreground == window) system_.foreground = 0;
  }
  // How often a window's title was read and its process looked up.
  int TitleReads() const { return titleReads_; }
  int ProgramLookups() const { return programLookups_; }

 private:
  HeadlessSystem& system_;
  HeadlessProgramWindow& own_;
  int titleReads_ = 0;
  int programLookups_ = 0;
};

}  // namespace quillo
