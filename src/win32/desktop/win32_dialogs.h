// The system's modal dialogs on Win32, owned by the program's window.
#pragma once

#include "core/ports/dialogs.h"

namespace quillo {

class Win32ProgramWindow;

class Win32Dialogs final : public Dialogs {
 public:
  // `owner` holds the window the dialogs belong to.
  explicit Win32Dialogs(const Win32ProgramWindow& owner) : owner_(owner) {}

  std::optional<GbText> ChooseFileToOpen(const GbText& filter) override;
  std::optional<GbText> ChooseFileToOpenFrom(const GbText& filter, const GbText& initialPath) override;
  std::optional<GbText> ChooseFileToSave(const GbText& filter, const GbText& initialPath) override;
  std::optional<GbText> ChooseFolder(const GbText& title) override;
  Answer AskYesNoCancel(const GbText& title, const GbText& text) override;
  std::optional<GbText> AskForText(const GbText& title, const GbText& prompt) override;
  void ShowWarning(const GbText& title, const GbText& text) override;

 private:
  const Win32ProgramWindow& owner_;
};

}  // namespace quillo
