#include "phrases/editor_fields.h"

#include <string>
#include <string_view>

#include "phrases/phrase_library.h"
#include "phrases/entry_text.h"

namespace quillo {
namespace {

constexpr const char* kSubPanels[] = {"外形框_路径", "外形框_网址", "外形框_密码"};

// The sub-panel that holds the input of a one-line kind, or nullptr for a text reply.
const char* SubPanelOf(int kind) {
  switch (kind) {
    case kSendFile:
    case kOpenFile: return "外形框_路径";
    case kOpenWebPage: return "外形框_网址";
    case kPasswordInput: return "外形框_密码";
    default: return nullptr;
  }
}

}  // namespace

ControlId KindInput(const PhraseLibrary& phrases, int kind) {
  switch (kind) {
    case kTextReply: return phrases.Control("编辑框_快回语录");
    case kSendFile:
    case kOpenFile: return phrases.Control("编辑框_路径");
    case kOpenWebPage: return phrases.Control("编辑框_网址");
    case kPasswordInput: return phrases.Control("编辑框_密码");
    default: return kNoControl;
  }
}

int SelectedKind(const PhraseLibrary& phrases) { return phrases.widgets.Get("组合框_功能").selection; }

int SelectedSerialIndex(const PhraseLibrary& phrases) { return phrases.widgets.Get("组合框_序号").selection; }

void SelectKind(PhraseLibrary& phrases, int kind) {
  phrases.widgets.SetSelection(phrases.Control("组合框_功能"), IsEntryKind(kind) ? kind : -1);
}

void FillSerialNumbers(PhraseLibrary& phrases, int count) {
  std::vector<GbText> items;
  items.reserve(count > 0 ? count : 0);
  for (int serial = 1; serial <= count; ++serial) items.push_back(std::to_string(serial));
  const ControlId serials = phrases.Control("组合框_序号");
  phrases.widgets.SetItems(serials, std::move(items));
  phrases.widgets.SetSelection(serials, -1);
}

void AppendSerialNumber(PhraseLibrary& phrases) {
  const ControlId serials = phrases.Control("组合框_序号");
  std::vector<GbText> items = phrases.widgets.Get(serials).items;
  items.push_back(std::to_string(items.size() + 1));
  phrases.widgets.SetItems(serials, std::move(items));
}

void RemoveLastSerialNumber(PhraseLibrary& phrases) {
  const ControlId serials = phrases.Control("组合框_序号");
  std::vector<GbText> items = phrases.widgets.Get(serials).items;
  if (items.empty()) return;
  items.pop_back();
  if (phrases.widgets.Get(serials).selection >= static_cast<int>(items.size())) {
    phrases.widgets.SetSelection(serials, -1);
  }
  phrases.widgets.SetItems(serials, std::move(items));
}

void ShowInputOfKind(PhraseLibrary& phrases, int kind) {
  Widgets& widgets = phrases.widgets;
  const char* shown = SubPanelOf(kind);
  for (const char* panel : kSubPanels) {
    widgets.SetVisible(phrases.Control(panel), shown != nullptr && std::string_view(panel) == shown);
  }
  widgets.SetVisible(phrases.Control("外形框_功能"), shown != nullptr);
  widgets.SetVisible(phrases.Control("编辑框_快回语录"), shown == nullptr);
}

void OnKindChosen(PhraseLibrary& phrases) {
  const int kind = SelectedKind(phrases);
  if (!IsEntryKind(kind)) return;
  ShowInputOfKind(phrases, kind);
  // A path comes from the browse button: the focus stays where it is.
  if (!IsFileKind(kind)) phrases.widgets.SetFocus(KindInput(phrases, kind));
}

void ClearEditor(PhraseLibrary& phrases) {
  const int kind = SelectedKind(phrases);
  if (!IsEntryKind(kind)) return;
  for (const char* edit : {"编辑框_注释", "编辑框_快回语录", "编辑框_网址", "编辑框_密码", "编辑框_路径"}) {
    phrases.widgets.SetCaption(phrases.Control(edit), "");
  }
  ShowInputOfKind(phrases, kind);
  if (IsFileKind(kind)) {
    phrases.widgets.SetFocus(phrases.Control("超级按钮_浏览编辑"));
  } else {
    phrases.widgets.SetFocus(KindInput(phrases, kind));
  }
}

}  // namespace quillo
