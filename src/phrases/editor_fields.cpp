#include "phrases/editor_fields.h"

#include <string>
#include <string_view>

#include "core/application.h"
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

ControlId KindInput(const Application& app, int kind) {
  switch (kind) {
    case kTextReply: return app.Control("编辑框_快回语录");
    case kSendFile:
    case kOpenFile: return app.Control("编辑框_路径");
    case kOpenWebPage: return app.Control("编辑框_网址");
    case kPasswordInput: return app.Control("编辑框_密码");
    default: return kNoControl;
  }
}

int SelectedKind(const Application& app) { return app.widgets.Get("组合框_功能").selection; }

int SelectedSerialIndex(const Application& app) { return app.widgets.Get("组合框_序号").selection; }

void SelectKind(Application& app, int kind) {
  app.widgets.SetSelection(app.Control("组合框_功能"), IsEntryKind(kind) ? kind : -1);
}

void FillSerialNumbers(Application& app, int count) {
  std::vector<GbText> items;
  items.reserve(count > 0 ? count : 0);
  for (int serial = 1; serial <= count; ++serial) items.push_back(std::to_string(serial));
  const ControlId serials = app.Control("组合框_序号");
  app.widgets.SetItems(serials, std::move(items));
  app.widgets.SetSelection(serials, -1);
}

void AppendSerialNumber(Application& app) {
  const ControlId serials = app.Control("组合框_序号");
  std::vector<GbText> items = app.widgets.Get(serials).items;
  items.push_back(std::to_string(items.size() + 1));
  app.widgets.SetItems(serials, std::move(items));
}

void RemoveLastSerialNumber(Application& app) {
  const ControlId serials = app.Control("组合框_序号");
  std::vector<GbText> items = app.widgets.Get(serials).items;
  if (items.empty()) return;
  items.pop_back();
  if (app.widgets.Get(serials).selection >= static_cast<int>(items.size())) {
    app.widgets.SetSelection(serials, -1);
  }
  app.widgets.SetItems(serials, std::move(items));
}

void ShowInputOfKind(Application& app, int kind) {
  Widgets& widgets = app.widgets;
  const char* shown = SubPanelOf(kind);
  for (const char* panel : kSubPanels) {
    widgets.SetVisible(app.Control(panel), shown != nullptr && std::string_view(panel) == shown);
  }
  widgets.SetVisible(app.Control("外形框_功能"), shown != nullptr);
  widgets.SetVisible(app.Control("编辑框_快回语录"), shown == nullptr);
}

void OnKindChosen(Application& app) {
  const int kind = SelectedKind(app);
  if (!IsEntryKind(kind)) return;
  ShowInputOfKind(app, kind);
  // A path comes from the browse button: the focus stays where it is.
  if (!IsFileKind(kind)) app.widgets.SetFocus(KindInput(app, kind));
}

void ClearEditor(Application& app) {
  const int kind = SelectedKind(app);
  if (!IsEntryKind(kind)) return;
  for (const char* edit : {"编辑框_注释", "编辑框_快回语录", "编辑框_网址", "编辑框_密码", "编辑框_路径"}) {
    app.widgets.SetCaption(app.Control(edit), "");
  }
  ShowInputOfKind(app, kind);
  if (IsFileKind(kind)) {
    app.widgets.SetFocus(app.Control("超级按钮_浏览编辑"));
  } else {
    app.widgets.SetFocus(KindInput(app, kind));
  }
}

}  // namespace quillo
