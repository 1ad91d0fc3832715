// Pictures under the pointer: the one the pointer is over grows by 2 pixels on each side and
// plays its animation; every other picture stands still at its place, so an idle page runs
// no animation timer.
#include "emoticons/emoticons.h"

namespace quillo {
namespace {

constexpr int kSmallRowTops[] = {5, 55, 115, 175, 225, 285, 335};
constexpr int kLargeRowTops[] = {424, 498, 572};
constexpr int kGrowth = 2;

}  // namespace

Rect EmoticonHomePlace(int number) {
  if (number < kFirstCustomPictureTag) {
    const int k = number - 1;
    return {2 + 50 * (k % 6), kSmallRowTops[k / 6], 48, 48};
  }
  const int k = number - kFirstCustomPictureTag;
  return {2 + 75 * (k % 4), kLargeRowTops[k / 4], 73, 72};
}

void Emoticons::Enlarge(int number) {
  // One picture at most is enlarged: a leave that never came (another program took the
  // pointer) cannot leave a picture large and playing.
  if (enlarged_ != 0 && enlarged_ != number) ShrinkBack(enlarged_);
  enlarged_ = number;
  // From the home place rather than the current one, so no picture grows twice.
  const Rect home = EmoticonHomePlace(number);
  const ControlId picture = Picture(number);
  services_.widgets.SetPlace(picture, {home.left - kGrowth, home.top - kGrowth, home.width + 2 * kGrowth,
                             home.height + 2 * kGrowth});
  services_.widgets.SetAnimating(picture, true);
}

void Emoticons::ShrinkBack(int number) {
  if (enlarged_ == number) enlarged_ = 0;
  const ControlId picture = Picture(number);
  services_.widgets.SetPlace(picture, EmoticonHomePlace(number));
  services_.widgets.SetAnimating(picture, false);
}

}  // namespace quillo
