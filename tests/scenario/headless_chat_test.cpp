// The headless clipboard and chat input must behave like the platform, or the delivery
// scenarios prove nothing.
#include <gtest/gtest.h>

#include "delivery/clipboard_formats.h"
#include "headless/headless_chat.h"

namespace quillo {
namespace {

const GbText kEmoji = Utf8ToGb("\xF0\x9F\x98\x80");

TEST(HeadlessChatTest, PastesTextOrFilesSendsOnEnterAndErasesAfterSelectAll) {
  HeadlessClipboard clipboard;
  HeadlessChatInput chat;
  clipboard.Put(TextFormats("你好" + kEmoji));
  chat.ReceiveKeys({17, 86}, clipboard);
  EXPECT_EQ(chat.text, "你好" + kEmoji);  // the exact characters, not the "?" of CF_TEXT
  chat.ReceiveKeys({8}, clipboard);
  EXPECT_EQ(chat.text, "你好");
  clipboard.Put({{kFileListFormat, "", DropFilesBlock({"C:\\甲.txt", "C:\\" + kEmoji}, true)}});
  chat.ReceiveKeys({17, 86}, clipboard);
  EXPECT_EQ(chat.attachments, (std::vector<GbText>{"C:\\甲.txt", "C:\\" + kEmoji}));
  chat.ReceiveKeys({17, 13}, clipboard);
  EXPECT_EQ(chat.sent, std::vector<GbText>{"你好[文件]C:\\甲.txt[文件]C:\\" + kEmoji});
  chat.ReceiveKeys({13}, clipboard);  // an empty input sends nothing
  EXPECT_EQ(chat.sent.size(), 1u);
  chat.ReceiveText("abc");
  chat.ReceiveKeys({17, 65}, clipboard);
  chat.ReceiveKeys({8}, clipboard);
  EXPECT_EQ(chat.text, "");
}

TEST(HeadlessChatTest, RegisteredNamesKeepTheirIdsAndStandardFormatsHaveNoName) {
  HeadlessClipboard clipboard;
  clipboard.Put({{0, "HTML Format", "h"}, {kTextFormat, "", "t"}, {0, "Other", "o"}});
  clipboard.Put({{0, "Other", "o2"}, {0, "HTML Format", "h2"}});
  const ClipboardContent content = clipboard.Content();
  ASSERT_EQ(content.size(), 2u);
  EXPECT_EQ(content[0], (ClipboardFormat{0xC001, "Other", "o2"}));
  EXPECT_EQ(content[1], (ClipboardFormat{0xC000, "HTML Format", "h2"}));
}

}  // namespace
}  // namespace quillo
