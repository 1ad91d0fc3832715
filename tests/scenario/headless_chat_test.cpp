// The headless clipboard and chat input must behave like the platform, or the delivery
// scenarios prove nothing.
#include <gtest/gtest.h>

#include "delivery/clipboard_formats.h"
#include "headless/headless_chat.h"

namespace quillo {
namespace {

// Built from UTF-8 bytes; the 8-bit text format cannot carry it, as the check after the paste
// shows.
const GbText kEmoji = Utf8ToGb("\xF0\x9F\x98\x80");

TEST(HeadlessChatTest, PastesTextOrFilesSendsOnEnterAndErasesAfterSelectAll) {
  HeadlessClipboard clipboard;
  HeadlessChatInput chat;
  clipboard.Put(TextFormats("你好" + kEmoji));
  // After this key sequence the input holds the clipboard's text.
  chat.ReceiveKeys({17, 86}, clipboard);
  EXPECT_EQ(chat.text, "你好" + kEmoji);  // the exact characters, not the "?" of the 8-bit text
  // One key removes the whole emoji, not a single byte of it.
  chat.ReceiveKeys({8}, clipboard);
  EXPECT_EQ(chat.text, "你好");
  clipboard.Put(
      {{.standard = StandardFormat::kFileList, .bytes = DropFilesBlock({"C:\\甲.txt", "C:\\" + kEmoji}, true)}});
  chat.ReceiveKeys({17, 86}, clipboard);
  // Pasting a file list adds the paths as attachments, kept apart from the text.
  EXPECT_EQ(chat.attachments, (std::vector<GbText>{"C:\\甲.txt", "C:\\" + kEmoji}));
  chat.ReceiveKeys({17, 13}, clipboard);
  // The sent message is the text followed by each attachment path, each behind a "[文件]" marker.
  EXPECT_EQ(chat.sent, std::vector<GbText>{"你好[文件]C:\\甲.txt[文件]C:\\" + kEmoji});
  chat.ReceiveKeys({13}, clipboard);  // an empty input sends nothing
  EXPECT_EQ(chat.sent.size(), 1u);
  chat.ReceiveText("abc");
  chat.ReceiveKeys({17, 65}, clipboard);
  chat.ReceiveKeys({8}, clipboard);
  // The whole text is erased, not just its last character.
  EXPECT_EQ(chat.text, "");
}

TEST(HeadlessChatTest, WhatIsReadBackEqualsWhatWasWrittenAndRegisteredNamesKeepTheirIds) {
  HeadlessClipboard clipboard;
  clipboard.Put({{.name = "HTML Format", .bytes = "h"},
                 {.standard = StandardFormat::kText, .bytes = "t"},
                 {.name = "Other", .bytes = "o"}});
  const ClipboardContent second = {{.name = "Other", .bytes = "o2"},
                                   {.standard = StandardFormat::kPicture, .bytes = "p"},
                                   {.id = 16, .bytes = "l"},
                                   {.name = "HTML Format", .bytes = "h2"}};
  clipboard.Put(second);
  // The second Put replaces every earlier item rather than merging with them.
  EXPECT_EQ(clipboard.Content(), second);
  std::vector<std::uint32_t> ids;
  for (const HeadlessClipboard::Item& item : clipboard.items) ids.push_back(item.id);
  // Registered names keep the ids from their first registration. "HTML Format" came before "Other"
  // in the first Put, so it keeps the lower id although it is now listed last.
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{0xC001, 8, 16, 0xC000}));
}

}  // namespace
}  // namespace quillo
