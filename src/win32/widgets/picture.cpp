// Picture boxes and the grip: the picture drawn scaled to fit (the grip: stretched), GIF
// frames stepped by a timer of the box's own while its animation runs.
#include "win32/widgets/win32_widgets.h"

namespace quillo {
namespace {

constexpr UINT_PTR kAnimationTimer = 1;
// An empty picture box keeps its place visible with a faint frame.
constexpr COLORREF kEmptyFrame = RGB(214, 222, 235);

}  // namespace

void Win32Widgets::PaintPicture(ControlId id, HWND window) {
  const ControlWindow& state = windows_[id];
  const bool grip = widgets_.Get(id).kind == ControlKind::kPictureButton;
  BufferedPaint paint(window);
  HDC dc = paint.Dc();
  FillSolid(dc, paint.Client(), BackgroundBehind(id));
  if (state.picture) {
    state.picture->Draw(dc, paint.Client(),
                        grip ? PictureImage::Fit::kStretch : PictureImage::Fit::kScaleToFit);
  } else if (!grip) {
    FrameSolid(dc, paint.Client(), kEmptyFrame);
  }
}

void Win32Widgets::ApplyPicture(ControlId id) {
  ControlWindow& state = windows_[id];
  state.picture = PictureImage::Decode(widgets_.Get(id).picture);
  state.frame = 0;
  if (state.picture) state.picture->SelectFrame(0);
  ApplyAnimating(id);
}

void Win32Widgets::ApplyAnimating(ControlId id) {
  ControlWindow& state = windows_[id];
  if (state.hwnd == nullptr) return;
  if (widgets_.Get(id).animating && state.picture && state.picture->FrameCount() > 1) {
    SetTimer(state.hwnd, kAnimationTimer, static_cast<UINT>(state.picture->FrameDelayMs(state.frame)),
             nullptr);
  } else {
    // Stopped, a picture shows its first frame.
    KillTimer(state.hwnd, kAnimationTimer);
    state.frame = 0;
    if (state.picture) state.picture->SelectFrame(0);
  }
  InvalidateRect(state.hwnd, nullptr, FALSE);
}

void Win32Widgets::NextFrame(ControlId id) {
  ControlWindow& state = windows_[id];
  if (state.hwnd == nullptr) return;
  if (!widgets_.Get(id).animating || !state.picture || state.picture->FrameCount() <= 1) {
    KillTimer(state.hwnd, kAnimationTimer);
    return;
  }
  state.frame = (state.frame + 1) % state.picture->FrameCount();
  state.picture->SelectFrame(state.frame);
  InvalidateRect(state.hwnd, nullptr, FALSE);
  SetTimer(state.hwnd, kAnimationTimer, static_cast<UINT>(state.picture->FrameDelayMs(state.frame)),
           nullptr);
}

}  // namespace quillo
