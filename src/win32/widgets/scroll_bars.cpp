/*
 * Keeps one vertical SCROLLBAR child per scrolling panel, made on first need and kept in bars_,
 * and turns its scroll codes into the top asked of the tree. Apply copies the panel's content
 * height, height and scrollTop into the bar and places it. OnScroll does not move the bar; it
 * raises kScrolled with the asked top, and the bar shows a new top only when Apply runs again.
 */
#include "win32/widgets/scroll_bars.h"

#include "win32/base/system_error.h"

namespace quillo {
namespace {

// Lines are stepped in the tree's units, like scrollTop and place.
constexpr int kLineStep = 16;

}  // namespace

void ScrollBars::Apply(ControlId panel) {
  const Control& control = tree_.Get(panel);
  HWND window = windows_.Get(panel);
  // Without the panel's window nothing is made; a later Apply makes the bar.
  if (window == nullptr) return;
  auto found = bars_.find(panel);
  // A panel that stops scrolling keeps its bar, only hidden.
  if (!control.Scrolls()) {
    if (found != bars_.end()) ShowWindow(found->second, SW_HIDE);
    return;
  }
  if (found == bars_.end()) {
    HWND bar = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | SBS_VERT, 0, 0, 0, 0, window,
                               nullptr, instance_, nullptr);
    if (bar == nullptr) {
      LogLastError("创建滚动条", control.name);
      return;
    }
    found = bars_.emplace(panel, bar).first;
  }
  HWND bar = found->second;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // A range of 0 to contentHeight - 1 with a page of the panel's height lets the top reach
  // contentHeight - height: content 500 high in a 200 panel scrolls from 0 to 300.
  info.nMax = control.contentHeight - 1;
  info.nPage = static_cast<UINT>(control.place.height);
  info.nPos = control.scrollTop;
  SetScrollInfo(bar, SB_CTL, &info, TRUE);
  // The bar's place is worked out in units at the panel's right edge and then converted; HWND_TOP
  // puts it above the children made so far.
  const Rect place = windows_.Scale().ToPixels(Rect{control.place.width - kPageScrollBarWidth, 0, kPageScrollBarWidth, control.place.height});
  SetWindowPos(bar, HWND_TOP, place.left, place.top, place.width, place.height,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void ScrollBars::Raise(ControlId panel) {
  auto found = bars_.find(panel);
  if (found == bars_.end()) return;
  SetWindowPos(found->second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ScrollBars::OnScroll(ControlId panel, int code) {
  auto found = bars_.find(panel);
  if (found == bars_.end()) return;
  const Control& control = tree_.Get(panel);
  const int top = control.scrollTop;
  int asked = top;
  // Asked tops are not clamped here: line and page steps may ask below 0, and SB_BOTTOM asks
  // contentHeight itself.
  switch (code) {
    case SB_LINEUP: asked = top - kLineStep; break;
    case SB_LINEDOWN: asked = top + kLineStep; break;
    case SB_PAGEUP: asked = top - control.place.height; break;
    case SB_PAGEDOWN: asked = top + control.place.height; break;
    case SB_TOP: asked = 0; break;
    case SB_BOTTOM: asked = control.contentHeight; break;
    case SB_THUMBTRACK: case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      // The scroll code carries no position, so the drag position is read back from the bar.
      if (!GetScrollInfo(found->second, SB_CTL, &info)) return;
      asked = info.nTrackPos;
      break;
    }
    default: return;  // SB_ENDSCROLL
  }
  events_.Raise({EventKind::kScrolled, panel, 0, 0, asked});
}

}  // namespace quillo
