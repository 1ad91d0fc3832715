/*
 * Answers each dialog from a value a test set beforehand and consumes that value, so a second
 * dialog with no new answer set cancels. Every dialog first records whether the program's window
 * would take the focus.
 */
#include "headless/headless_dialogs.h"

#include <utility>

namespace quillo {

std::optional<GbText> HeadlessDialogs::ChooseFileToOpen(const GbText& filter) {
  Opening();
  fileDialogFilters_.push_back(filter);
  const WindowRef before = system_.foreground;
  system_.foreground = window_.DialogWindow();
  // The dialog's time passes here, running timed and posted tasks, and is reset to 0 for the next
  // dialog.
  loop_.WaitProcessingEvents(std::exchange(nextFileDialogMs_, 0));
  // The previous window is restored only if nothing else came to the front during the wait.
  if (system_.foreground == window_.DialogWindow()) system_.foreground = before;
  return std::exchange(nextFileChoice_, std::nullopt);
}

std::optional<GbText> HeadlessDialogs::ChooseFileToOpenFrom(const GbText& filter,
                                                            const GbText& initialPath) {
  fileDialogInitialPaths_.push_back(initialPath);
  return ChooseFileToOpen(filter);
}

std::optional<GbText> HeadlessDialogs::ChooseFileToSave(const GbText& filter,
                                                        const GbText& initialPath) {
  // A save dialog is answered and recorded exactly as an open dialog with an initial path.
  return ChooseFileToOpenFrom(filter, initialPath);
}

std::optional<GbText> HeadlessDialogs::ChooseFolder(const GbText& title) {
  Opening();
  return std::exchange(nextFolderChoice_, std::nullopt);
}

Answer HeadlessDialogs::AskYesNoCancel(const GbText& title, const GbText& text) {
  Opening();
  questions_.push_back(title + "|" + text);
  return std::exchange(nextAnswer_, Answer::kCancel);
}

std::optional<GbText> HeadlessDialogs::AskForText(const GbText& title, const GbText& prompt) {
  Opening();
  questions_.push_back(title + "|" + prompt);
  return std::exchange(nextText_, std::nullopt);
}

void HeadlessDialogs::ShowWarning(const GbText& title, const GbText& text) {
  Opening();
  warnings_.push_back(title + "|" + text);
}

}  // namespace quillo
