/*
 * Drives the feedback form of the settings page end to end. The fixture starts the program and
 * answers every request to the board site with whatever `board` holds at that moment, recording
 * each request in `received`. It then opens the form with two clicks. Each test types into the two
 * edits, clicks submit, and checks the sent query, the tip label and what the edits still hold.
 * Because the served lambda reads `board` on every request, tests may change it, or the web, after
 * SetUp and before clicking.
 */
#include <gtest/gtest.h>

#include "../support/fake_file_service.h"
#include "../support/program.h"
#include "../support/temp_folder.h"
#include "ui/window_activation.h"
#include "net/percent_coding.h"

namespace quillo {
namespace {

constexpr char kMessage[] = "编辑框_反馈内容";
constexpr char kContact[] = "编辑框_联系方式";
constexpr char kSubmit[] = "超级按钮_提交反馈";

class FeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.Start());
    service.Open(system.web, *program.app);
    system.web.Serve(testing::kBoardSite, [this](const WebRequest& request) {
      received.push_back(request);
      return board;
    });
    program.backend.Click("超级按钮_设置");
    program.backend.Click("超级按钮_联系作者");
  }
  GbText Tip() { return program.Get("透明标签_提示信息").caption; }
  // The query value of `key` in the board request, decoded.
  GbText Received(std::string_view key) {
    // at() throws when nothing was sent, so a missing request fails the test instead of reading
    // past the vector.
    const std::string& path = received.at(0).path;
    // Searching for "&key=" means a key right after the '?' is never found and gives "(none)". The
    // prefix checked in the first test ends in "&sm=", so "sm" is found.
    const std::size_t at = path.find("&" + std::string(key) + "=");
    if (at == std::string::npos) return "(none)";
    // The offset skips the '&' and the '='; with the '&' at position 90, key "sm" gives start 94.
    // When no '&' follows, find returns npos, and the length npos - start takes the rest of the
    // path.
    const std::size_t start = at + key.size() + 2;
    return PercentDecode(path.substr(start, path.find('&', start) - start), true);
  }

  testing::TempFolder temp;
  HeadlessSystem system{temp.Path()};
  testing::Program program{system};
  testing::FakeFileService service;
  WebResponse board;
  std::vector<WebRequest> received;
};

TEST_F(FeedbackTest, MessageWithQueryCharactersArrivesIntactAndTheEditsEmpty) {
  program.backend.ChooseItem("组合框_联系作者", 2);
  program.backend.Type(kMessage, "a&b=c #1 100%\r\n第二行");
  program.backend.Type(kContact, "qq123456");
  program.backend.Click(kSubmit);
  ASSERT_EQ(received.size(), 1u);
  // Apart from the chosen item, every query field before the message is fixed, and the request is
  // a GET with everything in the path.
  EXPECT_TRUE(received[0].path.starts_with(
      "/f_ht/ajcx/lyd.aspx?cz=lytj&pdgk=1&pdgly=0&pdzd=0&tou=2&yzm=undefined&_dlmc=vantor88&sm="));
  EXPECT_EQ(received[0].verb, "GET");
  // The combo item chosen above travels as the `sm` value.
  EXPECT_EQ(Received("sm"), "添加吸附");
  // The reserved characters '&', '=', '#' and '%' and the line break come back intact after
  // decoding, so they were percent-encoded rather than splitting the query. The contact follows
  // the message after a line break and a fixed label.
  EXPECT_EQ(Received("nr"), "a&b=c #1 100%\r\n第二行\r\n联系我:qq123456");
  EXPECT_EQ(Tip(), "已提交，感谢您的支持");
  // A sent form empties both edits but keeps the combo's choice.
  EXPECT_EQ(program.Get(kMessage).caption, "");
  EXPECT_EQ(program.Get(kContact).caption, "");
  EXPECT_EQ(program.Get("组合框_联系作者").selection, 2);
}

TEST_F(FeedbackTest, RefusalsSendNothingAndKeepTheTexts) {
  struct Case {
    std::string message;
    std::string contact;
    const char* tip;  // nullptr: accepted
  };
  // The board takes 2,048 bytes of query; a Chinese character takes nine of them.
  std::string fits, tooLong;
  // 200 characters take 1,800 bytes and fit; 250 take 2,250 and are refused.
  for (int i = 0; i < 200; ++i) fits += "好";
  for (int i = 0; i < 250; ++i) tooLong += "好";
  // The contact cases bracket its lower bound from both sides: five digits are refused and six
  // accepted, two Chinese characters are refused and three accepted. A message of only spaces and
  // line breaks counts as empty.
  for (const Case& c : {Case{"hello", "12345", "请重新输入联系方式"},
                        Case{"", "", "说明内容不可为空"},
                        Case{" \r\n ", "qq123456", "说明内容不可为空"},
                        Case{"hello", "两个", "请重新输入联系方式"},
                        Case{tooLong, "qq123456", "反馈内容太长，请精简后再提交"},
                        Case{fits, "qq123456", nullptr},
                        Case{"hello", "三个字", nullptr},
                        Case{"hello", "123456", nullptr}}) {
    SCOPED_TRACE(c.message.substr(0, 10) + "/" + c.contact);
    // Cleared for each case, so the emptiness or count checked below belongs to this case alone.
    received.clear();
    program.backend.Type(kMessage, c.message);
    program.backend.Type(kContact, c.contact);
    program.backend.Click(kSubmit);
    if (c.tip != nullptr) {
      EXPECT_EQ(Tip(), c.tip);
      // Every refusal also sets this label to "NO".
      EXPECT_EQ(program.Get("透明标签_Okno").caption, "NO");
      EXPECT_TRUE(received.empty());
      EXPECT_EQ(program.Get(kMessage).caption, c.message);
      EXPECT_EQ(program.Get(kContact).caption, c.contact);
    } else {
      EXPECT_EQ(received.size(), 1u);
    }
  }
}

TEST_F(FeedbackTest, FailedRequestTellsTheUserAndKeepsTheTexts) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"board down", [this] { system.web.TakeDown(testing::kBoardSite); }},
      {"server error", [this] { board = WebResponse{.status = 500, .reason = "Internal Server Error"}; }},
      {"no answer before the timeout", [this] { board = WebResponse{.hangs = true}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture is not rebuilt between cases, so each arrangement stays in force for the cases
    // after it.
    c.arrange();
    program.backend.Type(kMessage, "还在吗");
    program.backend.Type(kContact, "qq123456");
    program.backend.Click(kSubmit);
    EXPECT_EQ(Tip(), "提交失败，请检查网络后再试~");
    EXPECT_EQ(program.Get("透明标签_Okno").caption, "NO");
    EXPECT_EQ(program.Get(kMessage).caption, "还在吗");
    EXPECT_EQ(program.Get(kContact).caption, "qq123456");
  }
}

TEST_F(FeedbackTest, WindowEventsRunWhileTheBoardAnswersAndASecondClickSendsNothing) {
  board.delayMs = 3000;
  bool tickedMeanwhile = false;
  // Fires one second into the three-second answer. It runs only if the event loop keeps turning
  // while the request waits, and its own click must not start a second request.
  program.desktop.loop.Schedule(1000, [&] {
    tickedMeanwhile = true;
    program.backend.Click(kSubmit);
  });
  program.backend.Type(kMessage, "hello");
  program.backend.Type(kContact, "qq123456");
  const std::uint64_t before = program.desktop.loop.TickCount();
  program.backend.Click(kSubmit);
  EXPECT_TRUE(tickedMeanwhile);
  // The clock advanced by at least the board's delay, so the first click returned only after the
  // answer came.
  EXPECT_GE(program.desktop.loop.TickCount() - before, 3000u);
  EXPECT_EQ(received.size(), 1u);
  EXPECT_EQ(Tip(), "已提交，感谢您的支持");
}

TEST_F(FeedbackTest, TheWindowTakesTheFocusOnlyWhileAFormEditHasIt) {
  for (const char* edit : {kMessage, kContact}) {
    SCOPED_TRACE(edit);
    program.backend.Type(edit, "x");
    // Typing into either edit makes the window take the focus; losing that edit's focus gives it
    // up again.
    EXPECT_TRUE(program.desktop.window.OwnWindowTakesFocus());
    program.backend.LoseFocus(edit);
    EXPECT_FALSE(program.desktop.window.OwnWindowTakesFocus());
  }
}

}  // namespace
}  // namespace quillo
