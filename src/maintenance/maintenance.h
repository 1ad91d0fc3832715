// Data maintenance: auto-start, the help file and the settings panel's sub-pages.
#pragma once

#include "ui/shared.h"

namespace quillo {

class Maintenance : public Shared {
 public:
  explicit Maintenance(const Shared& shared);

  // A start-up step: follows a moved program file and shows whether auto-start is on.
  void RestoreAutoStart();
  void ShowHelp();
  void Wire();
};

}  // namespace quillo
