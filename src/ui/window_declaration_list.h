// Internal to the window declaration: the list the declaring functions fill, which also keeps
// the texts that are composed in code (numbered names, row-title captions) alive.
#pragma once

#include <deque>
#include <span>
#include <string>
#include <vector>

#include "ui/window_declaration.h"

namespace quillo::declaration {

class DeclarationList {
 public:
  void Add(const ControlDecl& decl) { controls_.push_back(decl); }
  // Stores `text` for the life of the list; the pointer stays valid as the list grows.
  const char* Keep(std::string text) { return texts_.emplace_back(std::move(text)).c_str(); }
  std::span<const ControlDecl> Controls() const { return controls_; }

 private:
  std::vector<ControlDecl> controls_;
  std::deque<std::string> texts_;
};

// Page contents of the main tab control.
void DeclareEmoticonPanel(DeclarationList& list);  // 外形框2
void DeclareEntryEditor(DeclarationList& list);    // 外形框3
void DeclareSettings(DeclarationList& list);       // 外形框5
// The search window, a top-level window beside the main one.
void DeclareSearchWindow(DeclarationList& list);

}  // namespace quillo::declaration
