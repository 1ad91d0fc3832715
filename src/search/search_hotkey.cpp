/*
 * Converts between the search hotkey's written form and a KeyChord. ParseKeyChord takes each name
 * before a "+" as a modifier, then requires a single letter. KeyChordText writes the chord back
 * with modifiers in the fixed order Ctrl, Alt, Shift and an upper-case letter. So any accepted
 * spelling, such as "alt+ctrl+f", comes back as one form, "Ctrl+Alt+F", which the settings page
 * and the settings file can compare.
 */
#include "search/search_hotkey.h"

#include <cctype>

namespace quillo {
namespace {

// Compares ASCII letters without regard to case, and texts of different lengths never match.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<KeyChord> ParseKeyChord(std::string_view text) {
  std::uint8_t modifiers = 0;
  while (true) {
    const std::size_t plus = text.find('+');
    if (plus == std::string_view::npos) break;
    const std::string_view name = text.substr(0, plus);
    std::uint8_t modifier = 0;
    if (SameLetters(name, "Ctrl")) modifier = kWithControl;
    if (SameLetters(name, "Alt")) modifier = kWithAlt;
    if (SameLetters(name, "Shift")) modifier = kWithShift;
    // An unknown name, an empty one ("+F") or a repeated modifier ("Ctrl+ctrl+F") rejects the
    // whole text.
    if (modifier == 0 || (modifiers & modifier) != 0) return std::nullopt;
    modifiers |= modifier;
    text.remove_prefix(plus + 1);
  }
  if (text.size() != 1 || !std::isalpha(static_cast<unsigned char>(text[0]))) return std::nullopt;
  // "Shift+F" fails here because it has neither Ctrl nor Alt.
  if ((modifiers & (kWithControl | kWithAlt)) == 0) return std::nullopt;
  return KeyChord(LetterKey(static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])))),
                  modifiers);
}

GbText KeyChordText(const KeyChord& chord) {
  GbText text;
  if ((chord.modifiers & kWithControl) != 0) text += "Ctrl+";
  if ((chord.modifiers & kWithAlt) != 0) text += "Alt+";
  if ((chord.modifiers & kWithShift) != 0) text += "Shift+";
  // The letter is the key's distance from Key::kA counted on from 'A'.
  return text + static_cast<char>('A' + (static_cast<int>(chord.key) - static_cast<int>(Key::kA)));
}

}  // namespace quillo
