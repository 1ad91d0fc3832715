/*
 * Builds the delivery state and links it to the pages, the phrase library, the settings and the
 * controls. The constructor installs callbacks that capture `this`, so the object must outlive the
 * pages and the phrase library that hold them. RestoreSendMode loads the send mode and the
 * paste-read bound into pasteRules_ and ticks the matching box. The box handlers change the mode
 * through SetSendMode, which saves it at once, and Wire attaches every handler.
 */
#include "delivery/delivery.h"

#include <string>

#include "delivery/target_window.h"

namespace quillo {
namespace {

constexpr char kSendModeSection[] = "基本配置";
constexpr char kSendModeKey[] = "发送规则";
constexpr char kPasteReadBoundKey[] = "粘贴读取时限";
// Below the written 80 ms nothing could be read; beyond a minute the user would think it hung.
constexpr int kShortestPasteReadBoundMs = 80;
constexpr int kLongestPasteReadBoundMs = 60000;
constexpr char kEnterBox[] = "选择框_Enter键";
constexpr char kCtrlEnterBox[] = "选择框_Ctrl键";

}  // namespace

Delivery::Delivery(const Services& services, PhraseLibrary& phrases)
    : services_(services), phrases_(phrases) {
  // The batch button is mirrored on whichever page is shown.
  services_.pages.OnShown([this](int page) { MirrorBatchButton(page); });
  // A row has a hotkey only when its slot is in range and holds a registered id (non-zero).
  phrases_.rowHasHotkey = [this](int row) {
    return row >= 0 && row < kHotkeyCount && hotkeyIds_[row] != 0;
  };
  phrases_.onGroupOneDisabled = [this] {
    // Turning off also unchecks the box and saves the choice, so it runs only when the hotkeys are
    // on.
    if (hotkeysOn_) TurnHotkeysOff();
  };
}

void Delivery::RestoreSendMode() {
  const SettingsFile& settings = services_.settings;
  // Any stored number other than 1 or 2, a missing one included, reads as paste only.
  pasteRules_.sendMode = SendModeOfSetting(settings.ReadSettingInt(kSendModeSection, kSendModeKey));
  if (pasteRules_.sendMode == SendMode::kEnter) {
    // At most one box is ticked, since there is one mode. Paste only ticks neither box.
    services_.widgets.SetChecked(services_.Control(kEnterBox), true);
  }
  if (pasteRules_.sendMode == SendMode::kCtrlEnter) {
    services_.widgets.SetChecked(services_.Control(kCtrlEnterBox), true);
  }
  // The default is passed as text and is used when the key is absent.
  const int bound = settings.ReadSettingInt(kSendModeSection, kPasteReadBoundKey,
                                            std::to_string(kDefaultPasteReadBoundMs));
  // For example, 50 or 60001 falls back to the default, while 80 and 60000 are kept.
  const bool usable = bound >= kShortestPasteReadBoundMs && bound <= kLongestPasteReadBoundMs;
  pasteRules_.readBoundMs = usable ? bound : kDefaultPasteReadBoundMs;
}

void Delivery::SetSendMode(SendMode mode) {
  pasteRules_.sendMode = mode;
  // Saved as the enum's number: 0, 1 or 2.
  services_.SaveSetting(kSendModeSection, kSendModeKey, std::to_string(static_cast<int>(mode)));
}

// Checking one box unchecks the other by code, which does not run the other's handler.
void Delivery::OnSendModeBoxClicked(std::string_view box, std::string_view otherBox, SendMode mode) {
  if (services_.widgets.Get(services_.Control(box)).checked) {
    services_.widgets.SetChecked(services_.Control(otherBox), false);
    SetSendMode(mode);
  } else {
    // Unchecking either box leaves no send key after a paste.
    SetSendMode(SendMode::kPasteOnly);
  }
}

// "Del": selects everything in the chat input and erases it.
void Delivery::ClearChatInput() {
  if (RefuseTarget("请选择输入窗口~")) return;
  services_.keyboard.PressKeys(kSelectAllKeys);
  // The pause keeps the select-all and the Backspace as two separate key presses for the chat.
  services_.loop.Sleep(30);
  services_.keyboard.PressKeys({Key::kBackspace});
}

void Delivery::On(std::string_view control, EventKind kind, void (Delivery::*handler)()) {
  // The handler calls through the member pointer on this Delivery, so it needs no argument of its
  // own.
  services_.widgets.On(services_.Control(control), kind, [this, handler](const Event&) { (this->*handler)(); });
}

void Delivery::Wire() {
  On("超级按钮_清除内容", EventKind::kClicked, &Delivery::ClearChatInput);
  // The two send-mode boxes need arguments, so they use lambdas instead of On.
  services_.widgets.On(services_.Control(kEnterBox), EventKind::kClicked, [this](const Event&) {
    OnSendModeBoxClicked(kEnterBox, kCtrlEnterBox, SendMode::kEnter);
  });
  services_.widgets.On(services_.Control(kCtrlEnterBox), EventKind::kClicked, [this](const Event&) {
    OnSendModeBoxClicked(kCtrlEnterBox, kEnterBox, SendMode::kCtrlEnter);
  });
  On("超级按钮_妙语连珠", EventKind::kClicked, &Delivery::RunBatchSend);
  On("选择框_妙语连珠", EventKind::kClicked, &Delivery::OnBatchBoxClicked);
  On("组合框4", EventKind::kSelected, &Delivery::OnBatchGroupChosen);
  On("选择框_快捷键", EventKind::kClicked, &Delivery::OnHotkeyBoxClicked);
}

}  // namespace quillo
