#include "win32/widgets/picture.h"

#include <string_view>

#include "win32/graphics/gdi.h"
#include "win32/graphics/win32_pictures.h"

namespace quillo {
namespace {

constexpr UINT_PTR kAnimationTimer = 1;
constexpr int kLargePicturesDpi = 144;
// An empty picture box keeps its place visible with a faint frame.
constexpr COLORREF kEmptyFrame = RGB(214, 222, 235);

}  // namespace

void PictureBoxes::Paint(ControlId id, HWND window) {
  const State& state = states_[id];
  const bool grip = tree_.Get(id).kind == ControlKind::kPictureButton;
  BufferedPaint paint(window);
  HDC dc = paint.Dc();
  FillSolid(dc, paint.Client(), colors_.BackgroundBehind(id));
  if (state.picture) {
    state.picture->Draw(dc, paint.Client(),
                        grip ? PictureImage::Fit::kStretch : PictureImage::Fit::kScaleToFit);
  } else if (!grip) {
    FrameSolid(dc, paint.Client(), kEmptyFrame);
  }
}

void PictureBoxes::ApplyPicture(ControlId id) {
  State& state = states_[id];
  // Decoded only for a window that shows it, at that window's scale.
  if (windows_.Get(id) == nullptr) {
    state.picture.reset();
    return;
  }
  std::string_view bytes = tree_.Get(id).picture;
  // From 150 % scale on, a built-in emoticon is drawn from its picture at twice the size,
  // the nearer one: reduced a little rather than enlarged half again.
  if (windows_.Scale().Dpi() >= kLargePicturesDpi) {
    if (const std::string_view larger = LargerBuiltInEmoticon(bytes); !larger.empty()) bytes = larger;
  }
  state.picture = PictureImage::Decode(bytes);
  state.frame = 0;
  if (state.picture) state.picture->SelectFrame(0);
  ApplyAnimating(id);
}

void PictureBoxes::ApplyAnimating(ControlId id) {
  State& state = states_[id];
  HWND window = windows_.Get(id);
  if (window == nullptr) return;
  if (tree_.Get(id).animating && state.picture && state.picture->FrameCount() > 1) {
    SetTimer(window, kAnimationTimer, static_cast<UINT>(state.picture->FrameDelayMs(state.frame)),
             nullptr);
  } else {
    // Stopped, a picture shows its first frame.
    KillTimer(window, kAnimationTimer);
    state.frame = 0;
    if (state.picture) state.picture->SelectFrame(0);
  }
  InvalidateRect(window, nullptr, FALSE);
}

void PictureBoxes::NextFrame(ControlId id) {
  State& state = states_[id];
  HWND window = windows_.Get(id);
  if (window == nullptr) return;
  if (!tree_.Get(id).animating || !state.picture || state.picture->FrameCount() <= 1) {
    KillTimer(window, kAnimationTimer);
    return;
  }
  state.frame = (state.frame + 1) % state.picture->FrameCount();
  state.picture->SelectFrame(state.frame);
  InvalidateRect(window, nullptr, FALSE);
  SetTimer(window, kAnimationTimer, static_cast<UINT>(state.picture->FrameDelayMs(state.frame)),
           nullptr);
}

}  // namespace quillo
