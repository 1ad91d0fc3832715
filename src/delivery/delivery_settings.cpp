/*
 * Connects the delivery controls to their handlers through the Application. The send mode lives in
 * app.sendMode and is saved under "基本配置"/"发送规则" on every change. The two send-mode boxes exclude
 * each other by unchecking in code. Hotkey presses reach OnHotkey as feedback events on a label.
 */
#include "delivery/delivery_settings.h"

#include <string>

#include "core/application.h"
#include "delivery/batch_send.h"
#include "delivery/deliver_entry.h"
#include "delivery/hotkeys.h"
#include "delivery/keys.h"
#include "delivery/target_window.h"

namespace quillo {
namespace {

void SetSendMode(Application& app, int mode) {
  app.sendMode = mode;
  // Written at once, so the choice survives a quit.
  app.settings.WriteSetting("基本配置", "发送规则", std::to_string(mode));
}

// Checking one box unchecks the other by code, which does not run the other's handler.
void OnSendModeBoxClicked(Application& app, const char* box, const char* otherBox, int mode) {
  if (app.widgets.Get(app.Control(box)).checked) {
    app.widgets.SetChecked(app.Control(otherBox), false);
    SetSendMode(app, mode);
  } else {
    // An unchecked box leaves neither mode, so pastes are not followed by a send key.
    SetSendMode(app, kSendModeNone);
  }
}

}  // namespace

void ClearChatInput(Application& app) {
  if (RefuseTarget(app, "请选择输入窗口~")) return;
  app.desktop.PressKeys(kSelectAllKeys);
  // A 30 ms pause separates the select-all from the Backspace.
  app.desktop.Sleep(30);
  app.desktop.PressKeys({kKeyBackspace});
}

void OnEnterBoxClicked(Application& app) {
  OnSendModeBoxClicked(app, "选择框_Enter键", "选择框_Ctrl键", kSendModeEnter);
}

void OnCtrlBoxClicked(Application& app) {
  OnSendModeBoxClicked(app, "选择框_Ctrl键", "选择框_Enter键", kSendModeCtrlEnter);
}

void WireDelivery(Application& app) {
  app.Bind("超级按钮_清除内容", EventKind::kClicked, ClearChatInput);
  app.Bind("选择框_Enter键", EventKind::kClicked, OnEnterBoxClicked);
  app.Bind("选择框_Ctrl键", EventKind::kClicked, OnCtrlBoxClicked);
  app.Bind("超级按钮_妙语连珠", EventKind::kClicked, RunBatchSend);
  app.Bind("选择框_妙语连珠", EventKind::kClicked, OnBatchBoxClicked);
  app.Bind("选择框_快捷键", EventKind::kClicked, OnHotkeyBoxClicked);
  // The event's value carries the hotkey id that was pressed.
  app.widgets.On(app.Control("标签_选中项"), EventKind::kFeedback,
             [&app](const Event& event) { OnHotkey(app, event.value); });
}

}  // namespace quillo
