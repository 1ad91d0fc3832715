// A started program whose three phrase groups hold given entries, beside a chat window in the
// foreground whose input box has the focus.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/application.h"
#include "delivery/clipboard_formats.h"
#include "phrase_data.h"
#include "program.h"
#include "temp_folder.h"

namespace quillo::testing {

inline constexpr WindowRef kChatWindow = 0x5000;
inline constexpr WindowRef kDesktopWindow = 0x6000;

class ChatDesk {
 public:
  ChatDesk() : system(temp.Path()) { MakeDataFolderIn(temp.Path()); }
  GbText DataFolder() const { return DataFolderIn(temp.Path()); }
  GbText StorePath(int group) const { return StorePathIn(temp.Path(), group); }
  void Groups(const std::vector<std::vector<PhraseEntry>>& groups) {
    for (std::size_t i = 0; i < groups.size(); ++i) {
      ASSERT_TRUE(WriteGroupStore(StorePath(static_cast<int>(i) + 1), groups[i]));
    }
  }
  // Starts the program, then puts the chat window in front, as after the user clicked into it.
  void Start() {
    program = std::make_unique<Program>(system);
    ASSERT_TRUE(program->Start());
    system.windowClasses[kChatWindow] = "TXGuiFoundation";
    system.windowClasses[kDesktopWindow] = "Progman";
    system.chat.window = kChatWindow;
    system.foreground = kChatWindow;
  }

  // Ends the program and starts it again on the same data, with the lists' fill read but not
  // yet shown (as on a slow machine with large groups); the loop's HoldPosts(false) shows it.
  void RestartBeforeTheListFillArrives() {
    program.reset();
    system.namedEvents.clear();
    program = std::make_unique<Program>(system);
    program->desktop.loop.HoldPosts(true);
    ASSERT_TRUE(program->Start());
  }

  Application& App() { return *program->app; }
  HeadlessDesktop& Desktop() { return program->desktop; }
  ControlId List(int group) { return App().phrases.Group(group).list; }
  const Control& Get(std::string_view name) { return program->Get(name); }
  // A left click on the row, through the list's own click event.
  void ClickRow(int group, int row) {
    static constexpr const char* kLists[] = {"GroupList1", "GroupList2", "GroupList3"};
    program->backend.ClickRow(kLists[group - 1], row);
  }
  // Chooses the send mode with its two boxes, as the user does.
  void ChooseSendMode(int mode) {
    const char* wanted = mode == 1 ? "选择框_Enter键" : mode == 2 ? "选择框_Ctrl键" : "";
    for (const char* box : {"选择框_Enter键", "选择框_Ctrl键"}) {
      if (Get(box).checked != (std::string_view(box) == wanted)) program->backend.Click(box);
    }
  }
  // The user's "user text" is back, marked so clipboard history and the cloud clipboard do not
  // record it again.
  void ExpectUserClipboardBack() {
    const std::string no(4, '\0');
    EXPECT_EQ(system.clipboard.Content(),
              (ClipboardContent{{.standard = StandardFormat::kText, .bytes = "user text"},
                                {.name = kIncludeInHistoryFormat, .bytes = no},
                                {.name = kUploadToCloudFormat, .bytes = no}}));
  }
  // The inputs from the `before`-th on, with their times counted from `start`.
  std::vector<InputEvent> InputsSince(std::uint64_t start, std::size_t before) {
    std::vector<InputEvent> inputs(Desktop().keyboard.Inputs().begin() + static_cast<std::ptrdiff_t>(before),
                                   Desktop().keyboard.Inputs().end());
    for (InputEvent& input : inputs) input.at -= start;
    return inputs;
  }
  // The message the tip box shows, with its seconds; empty when it is hidden.
  std::pair<GbText, GbText> Tip() {
    if (!Get("外形框_提示信息").visible) return {};
    return {Get("透明标签_提示信息").caption, Get("透明标签_提示信息倒计时").caption};
  }

  TempFolder temp;
  HeadlessSystem system;
  std::unique_ptr<Program> program;
};

}  // namespace quillo::testing
