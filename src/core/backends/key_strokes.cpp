/*
 * Turns a key combination into the stroke sequence the backend sends: first every held modifier is
 * let go, then the combination is pressed and released.
 */
#include "core/backends/key_strokes.h"

namespace quillo {
namespace {

bool OpensAMenuWhenLetGoAlone(int virtualKey) {
  return virtualKey == 0xA4 || virtualKey == 0xA5 || virtualKey == 0x5B || virtualKey == 0x5C;
}

}  // namespace

std::vector<KeyStroke> KeyStrokesFor(const std::vector<int>& keys,
                                     const std::vector<int>& heldModifiers) {
  std::vector<KeyStroke> strokes;
  // The mask key is tapped at most once, before the first held key whose lone release would open a
  // menu. Later such keys are already covered by it.
  bool masked = false;
  for (int held : heldModifiers) {
    if (OpensAMenuWhenLetGoAlone(held) && !masked) {
      strokes.push_back({kMaskKey, false});
      strokes.push_back({kMaskKey, true});
      masked = true;
    }
    strokes.push_back({held, true});
  }
  for (int key : keys) strokes.push_back({key, false});
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) strokes.push_back({*key, true});
  return strokes;
}

}  // namespace quillo
