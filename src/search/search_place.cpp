#include "search/search_place.h"

#include <algorithm>

namespace quillo {
namespace {

// The gap between the caret (or the pointer) and the window, so neither is covered.
constexpr int kGap = 4;

int Clamp(int value, int low, int length, int span) {
  // A window larger than the area keeps its top or left edge inside it.
  return std::max(low, std::min(value, low + span - length));
}

}  // namespace

Rect SearchWindowPlace(const std::optional<Rect>& caret, ScreenPoint pointer, ScreenSize window,
                       const Rect& workArea) {
  const Rect anchor = caret ? *caret : Rect{pointer.x, pointer.y, 0, 16};
  int top = anchor.top + anchor.height + kGap;
  // No room below: above the caret, so the line being written stays in sight.
  if (top + window.height > workArea.top + workArea.height) top = anchor.top - kGap - window.height;
  return {Clamp(anchor.left, workArea.left, window.width, workArea.width),
          Clamp(top, workArea.top, window.height, workArea.height), window.width, window.height};
}

}  // namespace quillo
