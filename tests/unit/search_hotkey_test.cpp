/*
 * Tests that ParseKeyChord reads modifiers and one letter joined by '+', in any case and order. It
 * also tests that KeyChordText writes a chord back as Ctrl, Alt, Shift, then the upper-case
 * letter.
 */
#include "search/search_hotkey.h"

#include <gtest/gtest.h>

namespace quillo {
namespace {

TEST(SearchHotkeyTest, AChordIsReadFromItsWrittenFormAndWrittenBackInOneOrder) {
  struct Case {
    const char* text;
    std::optional<KeyChord> chord;
    const char* writtenBack;
  };
  // These forms parse to nothing: Shift alone or no modifier, a repeated modifier, a key that is
  // not a letter, a missing key, Win, and non-ASCII or empty text.
  const Case cases[] = {
      {"Ctrl+Alt+F", KeyChord(Key::kF, kWithControl | kWithAlt), "Ctrl+Alt+F"},
      {"alt+CTRL+q", KeyChord(Key::kQ, kWithControl | kWithAlt), "Ctrl+Alt+Q"},
      {"Shift+Ctrl+Z", KeyChord(Key::kZ, kWithControl | kWithShift), "Ctrl+Shift+Z"},
      {"Alt+A", KeyChord(Key::kA, kWithAlt), "Alt+A"},
      {"Shift+F", std::nullopt, ""},       // typing alone would set it off
      {"F", std::nullopt, ""},
      {"Ctrl+Ctrl+F", std::nullopt, ""},
      {"Ctrl+Alt+F1", std::nullopt, ""},
      {"Ctrl+Alt+", std::nullopt, ""},
      {"Ctrl+Win+F", std::nullopt, ""},
      {"不使用", std::nullopt, ""},
      {"", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<KeyChord> parsed = ParseKeyChord(c.text);
    EXPECT_EQ(parsed, c.chord);
    if (parsed) {
      EXPECT_EQ(KeyChordText(*parsed), c.writtenBack);
    }
  }
}

}  // namespace
}  // namespace quillo
