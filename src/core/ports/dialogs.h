// The system's modal dialogs, owned by the program's window.
#pragma once

#include <optional>

#include "core/text/text.h"

namespace quillo {

// The answer to a question box with Yes, No and Cancel.
enum class Answer { kYes, kNo, kCancel };

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // An open-file dialog; `filter` pairs captions and patterns with "|", as "[文档]|*.txt".
  // Nothing when the user cancels.
  virtual std::optional<GbText> ChooseFileToOpen(const GbText& filter) = 0;
  // The open-file dialog with a file name filled in beforehand.
  virtual std::optional<GbText> ChooseFileToOpenFrom(const GbText& filter, const GbText& initialPath) = 0;
  // A save-file dialog starting on `initialPath`, which asks before replacing a file; a name
  // typed without an extension gets the first pattern's. Nothing when the user cancels.
  virtual std::optional<GbText> ChooseFileToSave(const GbText& filter, const GbText& initialPath) = 0;
  // A folder-browse dialog (folders only); nothing when the user cancels.
  virtual std::optional<GbText> ChooseFolder(const GbText& title) = 0;
  // A task-modal question box with the question icon.
  virtual Answer AskYesNoCancel(const GbText& title, const GbText& text) = 0;
  // A task-modal box asking for one line of text under `prompt`; nothing when the user cancels.
  virtual std::optional<GbText> AskForText(const GbText& title, const GbText& prompt) = 0;
  // A task-modal message box with the warning icon and an OK button, for what is too long for
  // the tip box.
  virtual void ShowWarning(const GbText& title, const GbText& text) = 0;
};

}  // namespace quillo
