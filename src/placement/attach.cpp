// Docking beside the chat window in the foreground, every 20 ms while attach mode is on.
#include <algorithm>

#include "placement/placement.h"
#include "placement/screen_edges.h"

namespace quillo {
namespace {

bool Holds(const std::vector<WindowRef>& windows, WindowRef window) {
  return std::find(windows.begin(), windows.end(), window) != windows.end();
}

}  // namespace

// Once a window is judged, a tick costs the foreground query and the two list scans, plus the
// chat window's rectangle while docked; the title and the process are read only to judge.
void Placement::OnAttachTick() {
  if (services_.pages.Current() == kEditorPage) return;
  const WindowRef front = services_.others.ForegroundWindow();
  if (front == services_.window.OwnWindow() || Holds(rejectedWindows_, front)) {
    Park();
    return;
  }
  if (Holds(acceptedWindows_, front)) {
    DockBeside(front);
    return;
  }
  // Judged now, moved at the next tick.
  const ForeignWindowFacts facts{services_.others.WindowTitle(front), services_.others.WindowProgramName(front),
                                 services_.others.WindowRectangle(front).height};
  (IsChatWindow(facts, chatPrograms_) ? acceptedWindows_ : rejectedWindows_).push_back(front);
}

void Placement::Park() {
  Rect place = services_.window.OwnWindowPlace();
  const int parkedLeft = ParkedLeft(services_.others.Monitors());
  if (place.left == parkedLeft) return;
  place.left = parkedLeft;
  services_.window.PlaceOwnWindow(place);
  dockedChat_ = 0;
}

void Placement::DockBeside(WindowRef chat) {
  const Rect chatPlace = services_.others.WindowRectangle(chat);
  const Rect own = services_.window.OwnWindowPlace();
  if (chat == dockedChat_ && chatPlace == dockedChatPlace_ && own == dockedPlace_) return;
  const Rect place = DockedPlace(chatPlace, services_.others.WindowClassName(chat), own.width,
                                 kMinimumWindowHeight, services_.others.Monitors());
  if (!(place == own)) services_.window.PlaceOwnWindow(place);
  dockedChat_ = chat;
  dockedChatPlace_ = chatPlace;
  dockedPlace_ = services_.window.OwnWindowPlace();
}

}  // namespace quillo
