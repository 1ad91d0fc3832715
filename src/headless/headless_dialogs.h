// The modal dialogs of a headless program, answered as a test set beforehand. A file dialog is
// in front while open and its loop runs the program's events, as on the platform.
#pragma once

#include <optional>
#include <vector>

#include "core/ports/dialogs.h"
#include "headless/headless_event_loop.h"
#include "headless/headless_program_window.h"
#include "headless/headless_system.h"

namespace quillo {

class HeadlessDialogs : public Dialogs {
 public:
  HeadlessDialogs(HeadlessSystem& system, HeadlessEventLoop& loop, HeadlessProgramWindow& window)
      : system_(system), loop_(loop), window_(window) {}

  std::optional<GbText> ChooseFileToOpen(const GbText& filter) override;
  std::optional<GbText> ChooseFileToOpenFrom(const GbText& filter, const GbText& initialPath) override;
  std::optional<GbText> ChooseFileToSave(const GbText& filter, const GbText& initialPath) override;
  std::optional<GbText> ChooseFolder(const GbText& title) override;
  Answer AskYesNoCancel(const GbText& title, const GbText& text) override;
  std::optional<GbText> AskForText(const GbText& title, const GbText& prompt) override;
  void ShowWarning(const GbText& title, const GbText& text) override;

  // What the next open-file or save-file dialog returns (nothing: the user cancels), after the user spent
  // `afterMs` in it.
  void AnswerNextFileDialog(std::optional<GbText> path, int afterMs = 0) {
    nextFileChoice_ = std::move(path);
    nextFileDialogMs_ = afterMs;
  }
  void AnswerNextFolderDialog(std::optional<GbText> path) { nextFolderChoice_ = std::move(path); }
  void AnswerNextQuestion(Answer answer) { nextAnswer_ = answer; }
  // What the next text question returns (nothing: the user cancels).
  void AnswerNextTextQuestion(std::optional<GbText> text) { nextText_ = std::move(text); }
  const std::vector<GbText>& FileDialogFilters() const { return fileDialogFilters_; }
  const std::vector<GbText>& FileDialogInitialPaths() const { return fileDialogInitialPaths_; }
  // Each question, text questions too, as "title|text".
  const std::vector<GbText>& Questions() const { return questions_; }
  // Each warning as "title|text".
  const std::vector<GbText>& Warnings() const { return warnings_; }
  // Whether a click on the window would have taken the focus while the last dialog was open.
  bool ActivatableDuringLastDialog() const { return activatableDuringDialog_; }

 private:
  void Opening() { activatableDuringDialog_ = window_.OwnWindowTakesFocus(); }

  HeadlessSystem& system_;
  HeadlessEventLoop& loop_;
  HeadlessProgramWindow& window_;
  std::optional<GbText> nextFileChoice_;
  int nextFileDialogMs_ = 0;
  std::optional<GbText> nextFolderChoice_;
  Answer nextAnswer_ = Answer::kCancel;
  std::optional<GbText> nextText_;
  std::vector<GbText> fileDialogFilters_;
  std::vector<GbText> fileDialogInitialPaths_;
  std::vector<GbText> questions_;
  std::vector<GbText> warnings_;
  bool activatableDuringDialog_ = false;
};

}  // namespace quillo
