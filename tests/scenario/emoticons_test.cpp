// The emoticon page beside a chat window: sending built-in and user pictures, the twelve
// slots and their edit mode, pictures that are refused, and growth under the pointer.
#include <gtest/gtest.h>

#include "../support/chat_desk.h"
#include "core/pictures/picture_facts.h"
#include "core/pictures/png_writer.h"
#include "delivery/clipboard_formats.h"
#include "delivery/target_window.h"
#include "emoticons/html_clipboard.h"

namespace quillo {
namespace {

using testing::kChatWindow;
using testing::kDesktopWindow;

// Every paste the tests expect is this key chord, Control then V, pressed together as one input.
const std::vector<Key> kCtrlV{Key::kControl, Key::kV};
constexpr std::uint32_t kDib = 8;

// Builds a valid PNG of the given size from four bytes per pixel, every byte 90, so only the size
// varies between pictures made here.
std::string Png(int width, int height) {
  return EncodePng(width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 90));
}

// A looping GIF of `frames` one-pixel frames, from a headless built-in picture.
std::string GifOfFrames(int frames) {
  // Assumes built-in picture 9 holds exactly two frames of equal length after a fixed-size lead
  // and ends in a single trailer byte. The lead is copied once, one frame is repeated `frames`
  // times, and a new trailer byte closes the file.
  const std::string one = HeadlessPictures().BuiltInEmoticon(9);
  const std::size_t firstFrame = 13 + 6 + 19;
  // Subtracting the lead and the one trailer byte leaves the two frames, so halving gives one
  // frame's length; an odd remainder would be dropped by the integer division.
  const std::size_t frameSize = (one.size() - firstFrame - 1) / 2;
  std::string gif = one.substr(0, firstFrame);
  for (int i = 0; i < frames; ++i) gif += one.substr(firstFrame, frameSize);
  return gif + '\x3B';
}

// Reads the width and height fields of a device-independent bitmap header at offsets 4 and 8. Only
// their low two bytes are combined, little-endian, so the result holds sizes up to 65535.
std::pair<int, int> DibSize(const std::string& dib) {
  const auto at = [&dib](std::size_t i) {
    return static_cast<int>(static_cast<unsigned char>(dib[i]) | static_cast<unsigned char>(dib[i + 1]) << 8);
  };
  return {at(4), at(8)};
}

class EmoticonsTest : public ::testing::Test, public testing::ChatDesk {
 protected:
  // Each test starts with three empty groups and the emoticon page already shown. The clipboard
  // holds plain text so a test can see it come back, and a picture folder with a non-ASCII name is
  // created for the files that tests put into slots.
  void SetUp() override {
    Groups({{}, {}, {}});
    Start();
    system.clipboard.Put({{.standard = StandardFormat::kText, .bytes = "user text"}});
    CreateFolder(temp.Path() + "\\图片");
    Backend().Click("超级按钮_表情");
  }
  HeadlessWidgets& Backend() { return program->backend; }
  static std::string Picture(int n) { return "图片框_表情" + std::to_string(n); }
  GbText TempFolder() { return Desktop().shell.FolderPath(SpecialFolder::kTemp); }
  // A file in a folder whose name is beyond ASCII.
  GbText PictureFile(const GbText& name, const std::string& bytes) {
    // Files are written under the non-ASCII folder, so every slot test also covers a path beyond
    // ASCII.
    const GbText path = temp.Path() + "\\图片\\" + name;
    EXPECT_TRUE(WriteFileAtomically(path, bytes));
    return path;
  }
  // The right click on slot `slot` with the dialog answering `path`.
  void PutIntoSlot(int slot, const GbText& path) {
    // Slot 1 to 12 is picture 43 to 54. The right click opens the file dialog, which takes the
    // queued answer; with no answer queued, the dialog counts as cancelled.
    Desktop().dialogs.AnswerNextFileDialog(path);
    Backend().RightClickButtons(Picture(42 + slot));
  }
  std::pair<GbText, std::string> StoredSlot(int slot) {
    // Record `slot` of the picture store holds the format in field 2 and the bytes in field 3. A
    // missing field reads as "?" so it cannot pass for an emptied slot, which reads as two empty
    // strings.
    std::optional<RecordStore> store = RecordStore::Open(DataFolder() + "\\Icon.edb", true, kDefaultStorePassword);
    EXPECT_TRUE(store && store->GoTo(slot));
    if (!store || !store->GoTo(slot)) return {};
    return {store->ReadBytes(2).value_or("?"), store->ReadBytes(3).value_or("?")};
  }
  void Click(int n) { Backend().LeftClickButtons(Picture(n)); }
  // Names each offered format as a test can compare it: the bitmap as "picture", an unnamed
  // standard format by its number, and any other by its registered name.
  std::vector<GbText> OfferedNames(const ClipboardContent& offered) {
    std::vector<GbText> names;
    for (const ClipboardFormat& f : offered) {
      names.push_back(f.standard == StandardFormat::kPicture ? GbText("picture")
                      : f.name.empty()                         ? std::to_string(f.id)
                                                               : f.name);
    }
    return names;
  }
};

TEST_F(EmoticonsTest, TheBuiltInPicturesAreDecodedOnlyOnceThePageIsShown) {
  // Dropping the program and clearing the named events lets `Start` run as a fresh first instance,
  // so no picture has been decoded yet.
  program.reset();
  system.namedEvents.clear();
  Start();
  EXPECT_TRUE(Get(Picture(1)).picture.empty());
  Backend().Click("超级按钮_设置");
  EXPECT_TRUE(Get(Picture(1)).picture.empty());
  Backend().Click("超级按钮_表情");
  EXPECT_EQ(Get(Picture(1)).picture, Desktop().pictures.BuiltInEmoticon(1));
}

// Pictures 1 to 42 are the built-in ones and 43 to 54 the twelve user slots. A fresh store holds
// the slot records with empty fields, not missing ones.
TEST_F(EmoticonsTest, TheFortyTwoBuiltInPicturesShowStillAndTheSlotsStartEmpty) {
  for (int n = 1; n <= 54; ++n) {
    SCOPED_TRACE(n);
    const Control& box = Get(Picture(n));
    EXPECT_EQ(box.picture.empty(), n > 42);
    EXPECT_FALSE(box.animating);  // no animation timer runs on an idle page
  }
  EXPECT_EQ(Get(Picture(5)).picture, Desktop().pictures.BuiltInEmoticon(5));
  EXPECT_EQ(StoredSlot(12), (std::pair<GbText, std::string>{"", ""}));
}

TEST_F(EmoticonsTest, ABuiltInPictureIsPastedAsABitmapAt30AndSentByTheSendModeAt60) {
  ChooseSendMode(1);
  const std::uint64_t t0 = Desktop().loop.TickCount();
  const std::size_t before = Desktop().keyboard.Inputs().size();

  Click(5);

  // The picture is pasted 30 ms after the click and Enter follows at 60 ms. The remaining 50 ms
  // before the click returns is the same tail that the late-read test shows.
  EXPECT_EQ(InputsSince(t0, before), (std::vector<InputEvent>{{30, kCtrlV, ""}, {60, {Key::kEnter}, ""}}));
  EXPECT_EQ(Desktop().loop.TickCount() - t0, 110u);
  ASSERT_EQ(system.chat.offeredAtPaste.size(), 1u);
  const ClipboardContent& offered = system.chat.offeredAtPaste[0];
  EXPECT_EQ(OfferedNames(offered),
            (std::vector<GbText>{"picture", kExcludeFromMonitorsFormat, kIncludeInHistoryFormat}));
  EXPECT_EQ(DibSize(offered[0].bytes), (std::pair{56, 56}));
  ExpectUserClipboardBack();
}

TEST_F(EmoticonsTest, APictureTheChatReadsLateIsSentAfterTheRead) {
  ChooseSendMode(1);
  // The chat reads the paste 300 ms late, so Enter moves from 60 to 330 ms (30 plus 300), and the
  // total grows from 110 to 380 ms.
  system.chat.pasteDelayMs = 300;
  const std::uint64_t t0 = Desktop().loop.TickCount();
  const std::size_t before = Desktop().keyboard.Inputs().size();

  Click(5);

  EXPECT_EQ(InputsSince(t0, before), (std::vector<InputEvent>{{30, kCtrlV, ""}, {330, {Key::kEnter}, ""}}));
  EXPECT_EQ(Desktop().loop.TickCount() - t0, 380u);
  ASSERT_EQ(system.chat.offeredAtPaste.size(), 1u);
  EXPECT_EQ(OfferedNames(system.chat.offeredAtPaste[0]).front(), "picture");
  ExpectUserClipboardBack();
}

TEST_F(EmoticonsTest, RefusedTargetsShowTheMessageForThreeSecondsAndTouchNothing) {
  system.elevatedWindows.insert(kChatWindow);
  // Three targets are refused: the program's own window and the desktop with one tip, and a chat
  // window marked elevated with another.
  for (WindowRef foreground : {Desktop().window.OwnWindow(), kDesktopWindow, kChatWindow}) {
    system.foreground = foreground;
    const std::size_t before = Desktop().keyboard.Inputs().size();
    Click(1);
    const GbText tip = foreground == kChatWindow ? kElevatedTargetTip : "请选择输入窗口后点击";
    EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{tip, "3"}));
    EXPECT_EQ(Desktop().keyboard.Inputs().size(), before);
    // untouched
    EXPECT_EQ(system.clipboard.Content(), (ClipboardContent{{.standard = StandardFormat::kText, .bytes = "user text"}}));
  }
}

TEST_F(EmoticonsTest, AnEmptySlotIgnoresTheClickBeforeEvenTheTargetTest) {
  // Slot 5 is empty, and the own window is in front, which would otherwise be refused; no tip at
  // all shows that the empty slot returned first.
  system.foreground = Desktop().window.OwnWindow();
  Click(47);
  EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{}));
  EXPECT_TRUE(Desktop().keyboard.Inputs().empty());
}

// Only a file name ending in lower-case ".gif" is offered as HTML followed by a bitmap; ".GIF" and
// ".png" are offered as a bitmap alone, sized as the picture itself.
TEST_F(EmoticonsTest, TheFormatRuleSendsOnlyALowerCaseGifAsHtmlNamingItsTemporaryCopy) {
  const std::string gif = Desktop().pictures.BuiltInEmoticon(3);
  struct Case {
    GbText file;
    std::string bytes;
    bool html;
  };
  const Case cases[] = {{"猫.gif", gif, true}, {"猫.GIF", gif, false}, {"猫.png", Png(20, 10), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    PutIntoSlot(5, PictureFile(c.file, c.bytes));
    const GbText format = PictureFormatOf(c.file);
    EXPECT_EQ(StoredSlot(5), (std::pair<GbText, std::string>{format, c.bytes}));
    // The temporary copy is named after the picture number with the format taken from the file
    // name, so "猫.GIF" is copied to "Quillo47.GIF".
    EXPECT_EQ(ReadWholeFile(TempFolder() + "Quillo47." + format), c.bytes);
    EXPECT_EQ(Get(Picture(47)).picture, c.bytes);
    system.chat.offeredAtPaste.clear();

    Click(47);

    ASSERT_EQ(system.chat.offeredAtPaste.size(), 1u);
    const ClipboardContent& offered = system.chat.offeredAtPaste[0];
    if (c.html) {
      EXPECT_EQ(OfferedNames(offered), (std::vector<GbText>{kHtmlClipboardFormat, "picture", kExcludeFromMonitorsFormat,
                                                            kIncludeInHistoryFormat}));
      // The HTML block names the temporary copy by its path, so that copy must exist when the chat
      // reads the paste.
      EXPECT_EQ(offered[0].bytes, GifHtmlClipboardData(TempFolder() + "Quillo47.gif"));
      EXPECT_EQ(DibSize(offered[1].bytes), (std::pair{56, 56}));
    } else {
      EXPECT_EQ(OfferedNames(offered),
                (std::vector<GbText>{"picture", kExcludeFromMonitorsFormat, kIncludeInHistoryFormat}));
      const PictureFacts facts = ReadPictureFacts(c.bytes);
      EXPECT_EQ(DibSize(offered[0].bytes), (std::pair{facts.width, facts.height}));
    }
    ExpectUserClipboardBack();
  }
  // Each replacement took the old copy away.
  EXPECT_FALSE(PathExists(TempFolder() + "Quillo47.gif"));
  EXPECT_FALSE(PathExists(TempFolder() + "Quillo47.GIF"));
  EXPECT_TRUE(PathExists(TempFolder() + "Quillo47.png"));
}

TEST_F(EmoticonsTest, ReplacingAGifByAPngDeletesTheOldCopyAndWritesTheNew) {
  PutIntoSlot(1, PictureFile("a.gif", Desktop().pictures.BuiltInEmoticon(1)));
  ASSERT_TRUE(PathExists(TempFolder() + "Quillo43.gif"));
  const std::string png = Png(16, 16);
  PutIntoSlot(1, PictureFile("b.png", png));
  EXPECT_FALSE(PathExists(TempFolder() + "Quillo43.gif"));
  EXPECT_EQ(ReadWholeFile(TempFolder() + "Quillo43.png"), png);
  EXPECT_EQ(StoredSlot(1), (std::pair<GbText, std::string>{"png", png}));
}

TEST_F(EmoticonsTest, ADeletedTemporaryCopyIsWrittenAgainFromTheStoreBeforeSending) {
  const std::string gif = Desktop().pictures.BuiltInEmoticon(4);
  PutIntoSlot(5, PictureFile("猫.gif", gif));
  // The click finds the copy gone and writes it again from the store before building the HTML that
  // points at it.
  ASSERT_TRUE(DeleteFileAt(TempFolder() + "Quillo47.gif"));
  Click(47);
  EXPECT_EQ(ReadWholeFile(TempFolder() + "Quillo47.gif"), gif);
  EXPECT_EQ(system.chat.offeredAtPaste.at(0).at(0).name, kHtmlClipboardFormat);
}

TEST_F(EmoticonsTest, EditModeShowsEachSlotsButtonAddsAndEmptiesAndEndsOnPagesAndRightClicks) {
  const std::string png = Png(12, 12);
  PutIntoSlot(2, PictureFile("x.png", png));
  Backend().Click("超级按钮_自定义图片删除");
  EXPECT_EQ(Get("超级按钮_自定义图片删除").caption, "完 成");
  for (int k = 1; k <= 12; ++k) {
    const Control& button = Get("超级按钮_叉" + std::to_string(k));
    EXPECT_TRUE(button.visible);
    EXPECT_EQ(button.caption, k == 2 ? "×" : "＋");
    // A filled slot gets "×" with a hot colour of 255; an empty one gets "＋" with the current
    // theme's primary colour.
    EXPECT_EQ(button.button.hot, k == 2 ? 255u : App().placement.CurrentTheme().primary);
  }
  // "×" empties at once; "＋" chooses a picture.
  Backend().Click("超级按钮_叉2");
  EXPECT_TRUE(Get(Picture(44)).picture.empty());
  EXPECT_EQ(StoredSlot(2), (std::pair<GbText, std::string>{"", ""}));
  EXPECT_FALSE(PathExists(TempFolder() + "Quillo44.png"));
  EXPECT_EQ(Get("超级按钮_叉2").caption, "＋");
  Desktop().dialogs.AnswerNextFileDialog(PictureFile("y.png", png));
  Backend().Click("超级按钮_叉3");
  EXPECT_EQ(Get("超级按钮_叉3").caption, "×");
  EXPECT_EQ(Get(Picture(45)).picture, png);
  EXPECT_EQ(Desktop().dialogs.FileDialogFilters().back(), kPictureFilter);
  EXPECT_EQ(Get("超级按钮_自定义图片删除").caption, "完 成");

  // A right click ends edit mode before its dialog; so does another page.
  Backend().RightClickButtons(Picture(50));  // cancelled
  EXPECT_EQ(Get("超级按钮_自定义图片删除").caption, "编 辑");
  EXPECT_FALSE(Get("超级按钮_叉3").visible);
  Backend().Click("超级按钮_自定义图片删除");
  Backend().Click("超级按钮_设置");
  EXPECT_EQ(Get("超级按钮_自定义图片删除").caption, "编 辑");
  EXPECT_FALSE(App().emoticons.InEditMode());
}

TEST_F(EmoticonsTest, ARefusedFileLeavesTheSlotItsOldPictureTellsWhyAndTheStoreStaysReadable) {
  const std::string old = Png(10, 10);
  PutIntoSlot(1, PictureFile("old.png", old));
  // One byte over the size limit, appended to a valid PNG, so only the size check can refuse it.
  std::string huge(kCustomPictureMaxBytes + 1, '\0');
  // Each content is written as "new.gif" and refused with its own tip: not a picture, a GIF cut
  // after 40 bytes, a side over 4096 pixels, and a file over 5 MB. The slot, its store record and
  // its old PNG copy all stay as they were.
  const std::pair<std::string, GbText> cases[] = {
      {"<html>not a picture</html>", "这个文件不是图片，请选择 JPG、PNG、BMP 或 GIF~"},
      {Desktop().pictures.BuiltInEmoticon(2).substr(0, 40), "图片文件不完整，无法使用~"},
      {Png(5000, 1), "图片尺寸超过 4096 像素，请换一张小一些的~"},
      {Png(10, 10) + huge, "图片超过 5 MB，请换一张小一些的~"},
  };
  for (const auto& [bytes, message] : cases) {
    SCOPED_TRACE(message);
    PutIntoSlot(1, PictureFile("new.gif", bytes));
    EXPECT_EQ(Tip(), (std::pair<GbText, GbText>{message, "3"}));
    EXPECT_EQ(Get(Picture(43)).picture, old);
    EXPECT_EQ(StoredSlot(1), (std::pair<GbText, std::string>{"png", old}));
    EXPECT_FALSE(PathExists(TempFolder() + "Quillo43.gif"));
  }
  // A file of 50 MB is refused by its size alone.
  std::string fifty(50 << 20, '\0');
  PutIntoSlot(1, PictureFile("大.png", Png(10, 10) + fifty));
  EXPECT_EQ(Tip().first, "图片超过 5 MB，请换一张小一些的~");
  EXPECT_EQ(StoredSlot(1), (std::pair<GbText, std::string>{"png", old}));
  PutIntoSlot(1, temp.Path() + "\\图片\\不存在.png");
  EXPECT_EQ(Tip().first, "图片读取失败，请检查文件~");
  EXPECT_EQ(Get(Picture(43)).picture, old);
}

TEST_F(EmoticonsTest, AGifOfHundredsOfFramesAndAPathBeyondCodePage936AreTaken) {
  // 600 one-pixel frames are accepted. The file name begins with an emoji that code page 936
  // cannot hold and goes on in traditional characters.
  const std::string many = GifOfFrames(600);
  ASSERT_EQ(ReadPictureFacts(many).frames, 600);
  const GbText emoji = Utf8ToGb("\xF0\x9F\x98\x80");
  PutIntoSlot(6, PictureFile(emoji + "動畫.gif", many));
  EXPECT_EQ(StoredSlot(6), (std::pair<GbText, std::string>{"gif", many}));
  Click(48);
  EXPECT_EQ(system.chat.offeredAtPaste.size(), 1u);
}

TEST_F(EmoticonsTest, AfterARestartTheSlotsShowTheirPicturesAndTheCopiesAreBack) {
  const std::string gif = Desktop().pictures.BuiltInEmoticon(7);
  const std::string png = Png(9, 9);
  PutIntoSlot(1, PictureFile("a.gif", gif));
  PutIntoSlot(12, PictureFile("b.png", png));
  const GbText tempFolder = TempFolder();
  program.reset();
  // The program has already been dropped, so clearing the named events lets `Start` run again as
  // the first instance.
  system.namedEvents.clear();  // the first instance has ended
  // Both temporary copies are deleted while the program is down; showing the page after the
  // restart writes them again from the store.
  ASSERT_TRUE(DeleteFileAt(tempFolder + "Quillo43.gif"));
  ASSERT_TRUE(DeleteFileAt(tempFolder + "Quillo54.png"));

  Start();
  Backend().Click("超级按钮_表情");

  EXPECT_EQ(Get(Picture(43)).picture, gif);
  EXPECT_EQ(Get(Picture(54)).picture, png);
  EXPECT_TRUE(Get(Picture(50)).picture.empty());
  EXPECT_EQ(ReadWholeFile(TempFolder() + "Quillo43.gif"), gif);
  EXPECT_EQ(ReadWholeFile(TempFolder() + "Quillo54.png"), png);
}

TEST_F(EmoticonsTest, APictureUnderThePointerGrowsTwoPixelsEachSideAndPlaysUntilItLeaves) {
  // Grown is home moved 2 pixels up and left and made 4 pixels wider and taller; for picture 43,
  // {2, 424, 73, 72} becomes {0, 422, 77, 76}.
  const struct {
    int n;
    Rect home;
    Rect grown;
  } cases[] = {
      {1, {2, 5, 48, 48}, {0, 3, 52, 52}},
      {7, {2, 55, 48, 48}, {0, 53, 52, 52}},
      {43, {2, 424, 73, 72}, {0, 422, 77, 76}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    Backend().PointerEnter(Picture(c.n));
    EXPECT_EQ(Get(Picture(c.n)).place, c.grown);
    EXPECT_TRUE(Get(Picture(c.n)).animating);
    Backend().PointerLeave(Picture(c.n));  // out of the window across a border picture
    EXPECT_EQ(Get(Picture(c.n)).place, c.home);
    EXPECT_FALSE(Get(Picture(c.n)).animating);
  }
}

TEST_F(EmoticonsTest, AFastJumpFromOnePictureToTheNextLeavesNoneEnlarged) {
  Backend().PointerEnter(Picture(7));
  // The leave names picture 8 as where the pointer went, and picture 8's enter follows; picture 7
  // still returns to its home place.
  Backend().PointerLeave(Picture(7), Picture(8));
  Backend().PointerEnter(Picture(8));
  EXPECT_EQ(Get(Picture(7)).place, (Rect{2, 55, 48, 48}));
  EXPECT_FALSE(Get(Picture(7)).animating);
  EXPECT_EQ(Get(Picture(8)).place, (Rect{50, 53, 52, 52}));
  EXPECT_TRUE(Get(Picture(8)).animating);
  // A click on the enlarged picture sends it.
  Click(8);
  EXPECT_EQ(system.chat.offeredAtPaste.size(), 1u);
}

TEST_F(EmoticonsTest, AnEnterWithoutTheLeaveBeforeItOrAnotherPageStillLeavesNoPictureEnlarged) {
  Backend().PointerEnter(Picture(20));
  // With no leave for picture 20, entering picture 21 returns 20 to its home place. Showing
  // another page then returns 21 as well.
  Backend().PointerEnter(Picture(21));  // the leave of picture 20 was lost
  EXPECT_EQ(Get(Picture(20)).place, (Rect{52, 175, 48, 48}));
  EXPECT_FALSE(Get(Picture(20)).animating);
  EXPECT_TRUE(Get(Picture(21)).animating);
  Backend().Click("超级按钮_设置");
  EXPECT_EQ(Get(Picture(21)).place, (Rect{102, 175, 48, 48}));
  EXPECT_FALSE(Get(Picture(21)).animating);
}

}  // namespace
}  // namespace quillo
