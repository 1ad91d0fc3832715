#include "delivery/delivery.h"

#include <string>

#include "delivery/batch_send.h"
#include "delivery/hotkeys.h"
#include "delivery/keys.h"
#include "delivery/target_window.h"

namespace quillo {
namespace {

constexpr char kSendModeSection[] = "基本配置";
constexpr char kSendModeKey[] = "发送规则";
constexpr char kPasteReadBoundKey[] = "粘贴读取时限";
// Below the written 80 ms nothing could be read; beyond a minute the user would think it hung.
constexpr int kShortestPasteReadBoundMs = 80;
constexpr int kLongestPasteReadBoundMs = 60000;

void SetSendMode(Delivery& delivery, int mode) {
  delivery.sendMode = mode;
  delivery.Store(kSendModeSection, kSendModeKey, std::to_string(mode));
}

// Checking one box unchecks the other by code, which does not run the other's handler.
void OnSendModeBoxClicked(Delivery& delivery, const char* box, const char* otherBox, int mode) {
  if (delivery.widgets.Get(delivery.Control(box)).checked) {
    delivery.widgets.SetChecked(delivery.Control(otherBox), false);
    SetSendMode(delivery, mode);
  } else {
    SetSendMode(delivery, kSendModeNone);
  }
}

void OnEnterBoxClicked(Delivery& delivery) {
  OnSendModeBoxClicked(delivery, "选择框_Enter键", "选择框_Ctrl键", kSendModeEnter);
}

void OnCtrlBoxClicked(Delivery& delivery) {
  OnSendModeBoxClicked(delivery, "选择框_Ctrl键", "选择框_Enter键", kSendModeCtrlEnter);
}

// "Del": selects everything in the chat input and erases it.
void ClearChatInput(Delivery& delivery) {
  if (RefuseTarget(delivery, "请选择输入窗口~")) return;
  delivery.desktop.PressKeys(kSelectAllKeys);
  delivery.desktop.Sleep(30);
  delivery.desktop.PressKeys({kKeyBackspace});
}

}  // namespace

Delivery::Delivery(const Shared& shared, PhraseLibrary& phraseLibrary)
    : Shared(shared), phrases(phraseLibrary) {
  pages.OnShown([this](int page) { MirrorBatchButton(*this, page); });
  phrases.rowHasHotkey = [this](int row) { return row >= 0 && row < kHotkeyCount && hotkeyIds[row] != 0; };
  phrases.onGroupOneDisabled = [this] {
    if (hotkeysOn) TurnHotkeysOff();
  };
}

void Delivery::RestoreSendMode() {
  sendMode = settings.ReadSettingInt(kSendModeSection, kSendModeKey);
  if (sendMode == kSendModeEnter) widgets.SetChecked(Control("选择框_Enter键"), true);
  if (sendMode == kSendModeCtrlEnter) widgets.SetChecked(Control("选择框_Ctrl键"), true);
  const int bound = settings.ReadSettingInt(kSendModeSection, kPasteReadBoundKey,
                                            std::to_string(kDefaultPasteReadBoundMs));
  const bool usable = bound >= kShortestPasteReadBoundMs && bound <= kLongestPasteReadBoundMs;
  pasteReadBoundMs = usable ? bound : kDefaultPasteReadBoundMs;
}

void Delivery::Wire() {
  Bind(*this, "超级按钮_清除内容", EventKind::kClicked, ClearChatInput);
  Bind(*this, "选择框_Enter键", EventKind::kClicked, OnEnterBoxClicked);
  Bind(*this, "选择框_Ctrl键", EventKind::kClicked, OnCtrlBoxClicked);
  Bind(*this, "超级按钮_妙语连珠", EventKind::kClicked, RunBatchSend);
  Bind(*this, "选择框_妙语连珠", EventKind::kClicked, OnBatchBoxClicked);
  Bind(*this, "组合框4", EventKind::kSelected, OnBatchGroupChosen);
  Bind(*this, "选择框_快捷键", EventKind::kClicked, OnHotkeyBoxClicked);
}

}  // namespace quillo
