// Pages taller than a short window scroll: their ranges by the window's height, the wheel and
// the scroll bar, and every control of every page reachable and clickable where it shows.
#include <gtest/gtest.h>

#include <functional>

#include "../support/fake_file_service.h"
#include "../support/program.h"
#include "../support/temp_folder.h"
#include "core/pictures/png_writer.h"
#include "core/storage/file.h"

namespace quillo {
namespace {

// The panels that scroll the emoticons, chat settings, program settings and about pages, as the
// tests below show them.
constexpr char kEmoticons[] = "外形框2";
constexpr char kChatSettings[] = "外形框1";
constexpr char kProgramSettings[] = "外形框_支持程序";
constexpr char kAbout[] = "外形框6";

class PageScrollTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program.Start()); }
  // Only the window's height changes; its position and width stay.
  void SetWindowHeight(int height) {
    Rect place = program.desktop.window.OwnWindowPlace();
    place.height = height;
    program.desktop.window.PlaceOwnWindow(place);
  }
  // How far the content reaches beyond the panel, never below 0. For example, the emoticons page
  // at height 552 gives 161.
  int Range(const char* panel) {
    const Control& control = program.Get(panel);
    return std::max(0, control.contentHeight - control.place.height);
  }
  int Top(const char* panel) { return program.Get(panel).scrollTop; }
  const Widgets& Tree() { return program.widgets; }
  // The control's rectangle in the window's coordinates, as it shows.
  Rect InWindow(ControlId id) {
    Rect rect = Tree().ShownPlace(id);
    for (ControlId at = Tree().Get(id).parent; at != Tree().Window(); at = Tree().Get(at).parent) {
      const Rect parent = Tree().ShownPlace(at);
      rect.left += parent.left;
      rect.top += parent.top;
    }
    return rect;
  }
  // Touching edges count as inside.
  static bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
  }
  // Wholly inside the window and every parent, beside the scroll bar, and found by a click on its middle or near a
  // corner (a slot's delete button covers its middle). A placeholder laid over an edit hands
  // its click on to the edit.
  bool WhollyShownAndHit(ControlId id) {
    const Rect window = program.desktop.window.OwnWindowPlace();
    const Rect rect = InWindow(id);
    if (!Inside(rect, {0, 0, window.width, window.height})) return false;
    for (ControlId at = Tree().Get(id).parent; at != Tree().Window(); at = Tree().Get(at).parent) {
      if (!Inside(rect, InWindow(at))) return false;
    }
    // Nor under the scroll bar of the page it scrolls with.
    if (const ControlId page = ScrolledAncestor(id); page != kNoControl) {
      const Rect beside = InWindow(page);
      // A control reaching into the last kPageScrollBarWidth pixels of its page lies under the
      // bar.
      if (rect.left + rect.width > beside.left + beside.width - kPageScrollBarWidth) return false;
    }
    // The corner points sit 3 pixels in from the left and top, and at width or height minus 4. For
    // a rect at 10,20 sized 40 by 30, the middle is 30,35 and the corners are 13,23 / 46,23 /
    // 13,46 / 46,46.
    const int right = rect.left + rect.width - 4;
    const int bottom = rect.top + rect.height - 4;
    const std::pair<int, int> points[] = {{rect.left + rect.width / 2, rect.top + rect.height / 2},
                                          {rect.left + 3, rect.top + 3}, {right, rect.top + 3},
                                          {rect.left + 3, bottom}, {right, bottom}};
    for (const auto& [x, y] : points) {
      const ControlId hit = program.backend.ControlAt(x, y);
      if (hit == id || (hit != kNoControl && Tree().Get(hit).kind == ControlKind::kTransparentLabel)) {
        return true;
      }
    }
    return false;
  }
  // The page around a control that scrolls it, or none.
  ControlId ScrolledAncestor(ControlId id) {
    for (ControlId at = Tree().Get(id).parent; at != kNoControl; at = Tree().Get(at).parent) {
      if (Tree().Get(at).Scrolls()) return at;
    }
    return kNoControl;
  }

  testing::TempFolder temp;
  HeadlessSystem system{temp.Path()};
  testing::Program program{system};
};

TEST_F(PageScrollTest, ScrollRangeFollowsTheWindowHeight) {
  struct Case {
    int windowHeight;
    int emoticons, chatSettings, programSettings, about;
  };
  // Each range falls by 48 between heights 552 and 600, exactly the height added, so the panels
  // grow with the window. At 713 all four pages fit.
  for (const Case c : {Case{552, 161, 144, 86, 94}, Case{600, 113, 96, 38, 46}, Case{713, 0, 0, 0, 0}}) {
    SCOPED_TRACE(c.windowHeight);
    SetWindowHeight(c.windowHeight);
    EXPECT_EQ(Range(kEmoticons), c.emoticons);
    EXPECT_EQ(Range(kChatSettings), c.chatSettings);
    EXPECT_EQ(Range(kProgramSettings), c.programSettings);
    EXPECT_EQ(Range(kAbout), c.about);
  }
}

TEST_F(PageScrollTest, WheelAndScrollBarMoveThePageWithinItsRange) {
  SetWindowHeight(552);
  program.backend.Click("超级按钮_表情");
  const char* picture = "图片框_表情50";
  // The declared top never changes; only the shown top moves, by the page's scroll top.
  const int declaredTop = program.Get(picture).place.top;
  struct Step {
    const char* what;
    std::function<void()> act;
    int top;
  };
  // A notch of 120 moves 48 pixels: -120 gives 48. Then -360 would reach 192 but stops at the
  // range 161, and +120 over the panel goes back to 113. The bar clamps the same way at 0 and 161.
  // At height 600 the range shrinks to 113, pulling the top down from 161; at 713 the range is 0.
  const Step steps[] = {
      {"a notch towards the user", [&] { program.backend.TurnWheel(picture, -120); }, 48},
      {"three more, past the end", [&] { program.backend.TurnWheel(picture, -360); }, 161},
      {"a notch away", [&] { program.backend.TurnWheel("外形框2", 120); }, 113},
      {"bar above the top", [&] { program.backend.DragScrollBar(kEmoticons, -20); }, 0},
      {"bar to 70", [&] { program.backend.DragScrollBar(kEmoticons, 70); }, 70},
      {"bar past the end", [&] { program.backend.DragScrollBar(kEmoticons, 1000); }, 161},
      {"window to 600 keeps what is in range", [&] { SetWindowHeight(600); }, 113},
      {"window to 713 fits all", [&] { SetWindowHeight(713); }, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(Top(kEmoticons), step.top);
    EXPECT_EQ(program.Get(picture).place.top, declaredTop);
    EXPECT_EQ(Tree().ShownPlace(Tree().Require(picture)).top, declaredTop - step.top);
  }
  // No event handler failed during all the scrolling.
  EXPECT_EQ(program.widgets.HandlerFailures(), 0);
}

TEST_F(PageScrollTest, EveryControlOfEveryPageCanBeScrolledWhollyIntoViewAndHit) {
  struct Page {
    const char* name;
    std::vector<const char*> buttons;  // clicked in turn to show the page
    const char* panel;
  };
  const Page pages[] = {
      {"emoticons", {"超级按钮_表情"}, kEmoticons},
      {"entry editor", {"超级按钮_编辑"}, "外形框3"},
      {"chat settings", {"超级按钮_设置", "超级按钮_聊天设置"}, kChatSettings},
      {"program settings", {"超级按钮_设置", "超级按钮_软件设置"}, kProgramSettings},
      {"about", {"超级按钮_设置", "超级按钮_联系作者"}, kAbout},
  };
  // Every page is checked at each of the three heights.
  for (const int height : {552, 600, 713}) {
    for (const Page& page : pages) {
      SCOPED_TRACE(page.name + (" at " + std::to_string(height)));
      SetWindowHeight(height);
      for (const char* button : page.buttons) program.backend.Click(button);
      // Nothing hidden at first: the slots' delete buttons show in edit mode.
      if (page.panel == std::string_view(kEmoticons)) program.backend.Click("超级按钮_自定义图片删除");
      int checked = 0;
      // Ids run from 0 to Count(), so every control in the tree is visited. onPage walks the
      // parents up to the page's panel.
      for (ControlId id = 0; id < Tree().Count(); ++id) {
        const Control& control = Tree().Get(id);
        const bool onPage = [&] {
          for (ControlId at = control.parent; at != kNoControl; at = Tree().Get(at).parent) {
            if (at == Tree().Require(page.panel)) return true;
          }
          return false;
        }();
        if (!onPage || !Tree().IsShown(id)) continue;
        if (control.kind == ControlKind::kLabel || control.kind == ControlKind::kTransparentLabel ||
            control.kind == ControlKind::kPanel) {
          continue;  // what they say is checked by their own pages' tests
        }
        ++checked;
        const ControlId scrolled = ScrolledAncestor(id);
        const int range = scrolled == kNoControl ? 0 : Tree().Get(scrolled).contentHeight -
                                                           Tree().Get(scrolled).place.height;
        bool reached = false;
        // Tries scroll tops in steps of 8 and then the range itself, stopping at the first that
        // shows the control whole and hittable. A range of 20 tries 0, 8, 16 and 20, after which
        // top becomes 21 and the loop ends. A control with no scrolling page gets one try at 0.
        for (int top = 0; !reached && top <= range; top = top == range ? range + 1 : std::min(top + 8, range)) {
          if (scrolled != kNoControl) program.backend.DragScrollBar(Tree().Get(scrolled).name, top);
          reached = WhollyShownAndHit(id);
        }
        EXPECT_TRUE(reached) << control.name;
      }
      // More than five controls per page, so a page that never showed cannot pass with nothing
      // checked.
      EXPECT_GT(checked, 5);
      // Edit mode is turned off again, so the next page and height start as the first did.
      if (page.panel == std::string_view(kEmoticons)) program.backend.Click("超级按钮_自定义图片删除");
    }
  }
}

TEST_F(PageScrollTest, ControlsScrolledIntoViewOfAShortWindowWorkWhereTheyShow) {
  testing::FakeFileService service;
  service.Open(system.web, *program.app);
  std::vector<WebRequest> received;
  // The board site records each request and answers with an empty response, so a submitted form
  // shows up as one received request.
  system.web.Serve(testing::kBoardSite, [&received](const WebRequest& request) {
    received.push_back(request);
    return WebResponse{};
  });
  SetWindowHeight(552);
  const auto middle = [this](const char* name) {
    const Rect rect = InWindow(Tree().Require(name));
    return std::pair{rect.left + rect.width / 2, rect.top + rect.height / 2};
  };

  // The feedback form's button lies below the window until the page scrolls.
  program.backend.Click("超级按钮_设置");
  program.backend.Click("超级按钮_联系作者");
  program.backend.Type("编辑框_反馈内容", "看不到提交按钮");
  program.backend.Type("编辑框_联系方式", "qq123456");
  const auto [submitX, submitY] = middle("超级按钮_提交反馈");
  // Before scrolling, the button's middle lies below the window and nothing is found there.
  EXPECT_EQ(program.backend.ControlAt(submitX, submitY), kNoControl);
  // Dragging past the end clamps the about page at its range, bringing the button up.
  program.backend.DragScrollBar(kAbout, 1000);
  const auto [x, y] = middle("超级按钮_提交反馈");
  program.backend.ClickAt(x, y);
  EXPECT_EQ(received.size(), 1u);

  // The last slot's "+" in edit mode takes a picture once the wheel brings it up.
  const GbText file = temp.Path() + "\\slot.png";
  // A 12 by 12 picture whose every byte is 90.
  ASSERT_TRUE(WriteFileAtomically(file, EncodePng(12, 12, std::vector<std::uint8_t>(12 * 12 * 4, 90))));
  program.backend.Click("超级按钮_表情");
  program.backend.Click("超级按钮_自定义图片删除");
  // Five notches down: at height 552 that asks for 240 pixels, which the emoticons range of 161
  // caps.
  program.backend.TurnWheel("图片框_表情1", -600);
  // The file dialog's answer is queued before the click that opens it.
  program.desktop.dialogs.AnswerNextFileDialog(file);
  const auto [plusX, plusY] = middle("超级按钮_叉12");
  program.backend.ClickAt(plusX, plusY);
  EXPECT_FALSE(program.Get("图片框_表情54").picture.empty());
  EXPECT_EQ(program.widgets.HandlerFailures(), 0);
}

}  // namespace
}  // namespace quillo
