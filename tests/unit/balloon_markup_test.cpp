/*
 * Checks how ParseBalloonMarkup turns balloon text into lines of coloured segments. Line breaks
 * start new lines, and each recognised font-colour tag sets the colour of the text after it. A
 * closing tag returns to the base colour, and anything that is not a well-formed font-colour tag
 * stays as literal text. MarkupColorNamed, which resolves a colour word or a #-prefixed hex value,
 * is checked on its own at the end.
 */
#include "ui/balloon_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillo {
namespace {

constexpr Color kBase = 0xABCDEF;
constexpr Color kRed = 0x0000FF;
constexpr Color kYellow = 0x00FFFF;
constexpr Color kWhite = 0xFFFFFF;

using Line = std::vector<MarkupSegment>;

// A colour set before a line break carries over to the following lines until the next tag, and an
// empty line comes out as a line with no segments.
TEST(BalloonMarkupTest, HoverPrefixesColourTheirLinesAndTheContentGoesBackToWhite) {
  const MarkupLines lines = ParseBalloonMarkup(
      "<font color=yellow>快捷键：F3\r\n\r\n<font color=red>文件不存在\r\n\r\n<font color=white>"
      "第一行\r\n第二行",
      kBase);
  const MarkupLines expected = {
      Line{{"快捷键：F3", kYellow}}, Line{}, Line{{"文件不存在", kRed}}, Line{},
      Line{{"第一行", kWhite}},     Line{{"第二行", kWhite}},
  };
  EXPECT_EQ(lines, expected);
}

TEST(BalloonMarkupTest, TextWithoutTagsIsOneLineInTheBaseColour) {
  EXPECT_EQ(ParseBalloonMarkup("a < b > c", kBase), (MarkupLines{Line{{"a < b > c", kBase}}}));
  // Empty input still gives one empty line, never zero lines.
  EXPECT_EQ(ParseBalloonMarkup("", kBase), (MarkupLines{Line{}}));
}

TEST(BalloonMarkupTest, TagsSplitALineIntoSegmentsAndCloseBackToTheBase) {
  // Tag and attribute names match in any case, the value may be bare or in either kind of quote,
  // and a tag left open colours the rest of the text.
  const MarkupLines lines =
      ParseBalloonMarkup("前<FONT Color=\"Red\">红</font>后<font color='#00FF00'>绿", kBase);
  const MarkupLines expected = {
      Line{{"前", kBase}, {"红", kRed}, {"后", kBase}, {"绿", 0x00FF00}},
  };
  EXPECT_EQ(lines, expected);
}

TEST(BalloonMarkupTest, WhatIsNoFontTagStaysText) {
  struct Case {
    std::string text;
    MarkupLines expected;
  };
  // In the last case the first '<' cannot start a tag, so it stays a segment of its own and the
  // tag right after it still applies.
  const std::vector<Case> cases = {
      // An unknown colour is consumed but changes nothing.
      {"<font color=mauve>x", {Line{{"x", kBase}}}},
      {"<font size=3>x", {Line{{"<font size=3>x", kBase}}}},
      {"<fontcolor=red>x", {Line{{"<fontcolor=red>x", kBase}}}},
      {"<font color=>x", {Line{{"<font color=>x", kBase}}}},
      {"<font color=red", {Line{{"<font color=red", kBase}}}},
      {"<b>x</b>", {Line{{"<b>x</b>", kBase}}}},
      {"<<font color=red>x", {Line{{"<", kBase}, {"x", kRed}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseBalloonMarkup(c.text, kBase), c.expected) << c.text;
}

TEST(BalloonMarkupTest, LineBreaks) {
  struct Case {
    std::string text;
    MarkupLines expected;
  };
  const std::vector<Case> cases = {
      {"a\r\nb", {Line{{"a", kBase}}, Line{{"b", kBase}}}},
      {"a\nb", {Line{{"a", kBase}}, Line{{"b", kBase}}}},
      {"a\r\n", {Line{{"a", kBase}}, Line{}}},
      {"a\rb", {Line{{"ab", kBase}}}},  // a lone CR draws nothing
  };
  for (const Case& c : cases) EXPECT_EQ(ParseBalloonMarkup(c.text, kBase), c.expected) << c.text;
}

TEST(BalloonMarkupTest, ColourNames) {
  EXPECT_EQ(MarkupColorNamed("YELLOW"), kYellow);
  // The digits are written red, green, blue, but a Color holds them the other way round (kRed is
  // 0x0000FF), so #102030 becomes 0x302010.
  EXPECT_EQ(MarkupColorNamed("#102030"), 0x302010u);
  EXPECT_EQ(MarkupColorNamed("#10203"), std::nullopt);
  EXPECT_EQ(MarkupColorNamed("#10203g"), std::nullopt);
  EXPECT_EQ(MarkupColorNamed("redd"), std::nullopt);
}

}  // namespace
}  // namespace quillo
