
/*
 * These are the PhraseLibrary members that drive the entry editor's widgets through services_. The
 * serial combo lists "1" to the count. ShowSerial records which serial the editor holds in
 * editorSerial_, and LoadEditorEntry falls back to that value. The kind combo's index is used as
 * the entry kind. ShowInputOfKind shows one kind's sub-panel or the reply edit and hides the rest.
 * ClearEditor empties every input, then shows and focuses the input for the selected kind.
 */
#include <string>
#include <string_view>

#include "phrases/phrase_library.h"
#include "phrases/entry_text.h"

namespace quillo {
namespace {

// These names must match SubPanelOf's results as text, because ShowInputOfKind compares them by
// content.
constexpr const char* kSubPanels[] = {"外形框_路径", "外形框_网址", "外形框_密码"};

// The sub-panel that holds the input of a one-line kind, or nullptr for a text reply.
const char* SubPanelOf(int kind) {
  // The two path kinds share one sub-panel and one edit.
  switch (kind) {
    case kSendFile:
    case kOpenFile: return "外形框_路径";
    case kOpenWebPage: return "外形框_网址";
    case kPasswordInput: return "外形框_密码";
    default: return nullptr;
  }
}

}  // namespace

// Send-file and open-file both read their content from the same path edit.
ControlId PhraseLibrary::KindInput(int kind) const {
  switch (kind) {
    case kTextReply: return services_.Control("编辑框_快回语录");
    case kSendFile:
    case kOpenFile: return services_.Control("编辑框_路径");
    case kOpenWebPage: return services_.Control("编辑框_网址");
    case kPasswordInput: return services_.Control("编辑框_密码");
    default: return kNoControl;
  }
}

int PhraseLibrary::SelectedKind() const { return services_.widgets.Get("组合框_功能").selection; }

void PhraseLibrary::ShowSerial(int serial) {
  // This is recorded before the combo changes, so a failed load can restore the serial that was
  // shown.
  editorSerial_ = serial;
  services_.widgets.SetSelection(services_.Control("组合框_序号"), serial);
}

void PhraseLibrary::SelectKind(int kind) {
  // A value outside the kinds selects -1 rather than an out-of-range item.
  services_.widgets.SetSelection(services_.Control("组合框_功能"), IsEntryKind(kind) ? kind : -1);
}

void PhraseLibrary::FillSerialNumbers(int count) {
  std::vector<GbText> items;
  // The guard keeps a negative count from becoming a huge size_t for reserve. A count of 0 or less
  // leaves the combo empty.
  items.reserve(count > 0 ? count : 0);
  for (int serial = 1; serial <= count; ++serial) items.push_back(std::to_string(serial));
  const ControlId serials = services_.Control("组合框_序号");
  services_.widgets.SetItems(serials, std::move(items));
  ShowSerial(-1);
}

void PhraseLibrary::AppendSerialNumber() {
  const ControlId serials = services_.Control("组合框_序号");
  std::vector<GbText> items = services_.widgets.Get(serials).items;
  // The next number is the current item count plus one: items "1" and "2" gain "3".
  items.push_back(std::to_string(items.size() + 1));
  services_.widgets.SetItems(serials, std::move(items));
}

void PhraseLibrary::RemoveLastSerialNumber() {
  const ControlId serials = services_.Control("组合框_序号");
  std::vector<GbText> items = services_.widgets.Get(serials).items;
  if (items.empty()) return;
  items.pop_back();
  // The check runs before the shorter list is set. With 3 items and editorSerial_ 2, one pop
  // leaves 2 items, so index 2 no longer exists and nothing is shown.
  if (editorSerial_ >= static_cast<int>(items.size())) ShowSerial(-1);
  services_.widgets.SetItems(serials, std::move(items));
}

void PhraseLibrary::ShowInputOfKind(int kind) {
  Widgets& widgets = services_.widgets;
  const char* shown = SubPanelOf(kind);
  for (const char* panel : kSubPanels) {
    // For a text reply `shown` is null, so every sub-panel is hidden.
    widgets.SetVisible(services_.Control(panel), shown != nullptr && std::string_view(panel) == shown);
  }
  // The frame around the sub-panels and the reply edit with its placeholder label are shown in
  // turn, never together.
  widgets.SetVisible(services_.Control("外形框_功能"), shown != nullptr);
  widgets.SetVisible(services_.Control("编辑框_快回语录"), shown == nullptr);
  widgets.SetVisible(services_.Control("标签_占位符"), shown == nullptr);  // only replies are filled
}

void PhraseLibrary::OnKindChosen() {
  const int kind = SelectedKind();
  // The function returns when no valid kind is selected, so a combo cleared to -1 changes nothing.
  if (!IsEntryKind(kind)) return;
  ShowInputOfKind(kind);
  // A path comes from the browse button: the focus stays where it is.
  if (!IsFileKind(kind)) services_.widgets.SetFocus(KindInput(kind));
}

void PhraseLibrary::ShowPassword(bool shown) {
  // Passing true unmasks the edit and switches the button caption, so the button always offers the
  // opposite state.
  services_.widgets.SetMasked(services_.Control("编辑框_密码"), !shown);
  services_.widgets.SetCaption(services_.Control("超级按钮_显示密码"), shown ? "隐藏" : "显示");
}

void PhraseLibrary::ClearEditor() {
  const int kind = SelectedKind();
  // With no kind selected, nothing is cleared.
  if (!IsEntryKind(kind)) return;
  for (const char* edit : {"编辑框_注释", "编辑框_快回语录", "编辑框_网址", "编辑框_密码", "编辑框_路径"}) {
    services_.widgets.SetCaption(services_.Control(edit), "");
  }
  // Every clear masks the password again, so a loaded password never starts out readable.
  ShowPassword(false);
  ShowInputOfKind(kind);
  if (IsFileKind(kind)) {
    // File kinds take their path from the browse button, so the focus goes there instead of the
    // edit.
    services_.widgets.SetFocus(services_.Control("超级按钮_浏览编辑"));
  } else {
    services_.widgets.SetFocus(KindInput(kind));
  }
}

}  // namespace quillo
