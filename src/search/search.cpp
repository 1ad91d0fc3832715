#include "search/search.h"

#include <algorithm>

#include "search/search_hotkey.h"

namespace quillo {
namespace {

constexpr char kHotkeySection[] = "快捷键";
constexpr char kHotkeyKey[] = "查找快捷键";

// Whole notches of a wheel's turn (120 each), at least one each way: a fine-grained wheel's
// small steps still move the selection.
int WheelNotches(int delta) {
  if (delta == 0) return 0;
  const int notches = delta / 120;
  return notches != 0 ? notches : (delta > 0 ? 1 : -1);
}
constexpr char kHotkeyCombo[] = "组合框_查找快捷键";
constexpr char kSearchButton[] = "超级按钮_查找";
constexpr char kSearchButtonTip[] = "查找语录";

}  // namespace

Search::Search(const Services& services, PhraseLibrary& phrases, Delivery& delivery)
    : services_(services),
      phrases_(phrases),
      delivery_(delivery),
      window_(services.Control("SearchWindow")),
      query_(services.Control("编辑框_查找")),
      results_(services.Control("超级列表框_查找结果")) {
  phrases_.onEntriesChanged = [this](int number) { ReadGroupAgain(number); };
  phrases_.onEntriesRead = [this](int number, std::vector<PhraseEntry> entries) {
    TakeFilledEntries(number, std::move(entries));
  };
}

void Search::Wire() {
  Widgets& widgets = services_.widgets;
  widgets.On(services_.Control(kSearchButton), EventKind::kClicked, [this](const Event&) { Open(); });
  widgets.On(query_, EventKind::kTextChanged, [this](const Event&) { ShowResults(); });
  widgets.On(query_, EventKind::kKeyDown, [this](const Event& event) { OnKey(static_cast<Key>(event.value)); });
  // Closing the window by its frame is Esc.
  widgets.On(window_, EventKind::kKeyDown, [this](const Event& event) { OnKey(static_cast<Key>(event.value)); });
  // The user went to another window: the search is over, and that window stays in front.
  widgets.On(window_, EventKind::kLostFocus, [this](const Event&) { Close(false); });
  widgets.On(results_, EventKind::kSelected, [this](const Event& event) { selected_ = event.value; });
  widgets.On(results_, EventKind::kClicked, [this](const Event& event) { DeliverResult(event.value); });
  for (const ControlId over : {window_, query_, results_}) {
    widgets.On(over, EventKind::kWheel, [this](const Event& event) { MoveSelection(-WheelNotches(event.value)); });
  }
  const ControlId combo = services_.Control(kHotkeyCombo);
  widgets.On(combo, EventKind::kSelected, [this, combo](const Event& event) {
    const std::vector<GbText>& items = services_.widgets.Get(combo).items;
    if (event.value >= 0 && event.value < static_cast<int>(items.size())) UseHotkey(items[event.value], true);
  });
}

void Search::RestoreHotkey() {
  UseHotkey(services_.settings.ReadSetting(kHotkeySection, kHotkeyKey, kDefaultSearchHotkey), false);
}

void Search::UseHotkey(const GbText& text, bool save) {
  ReleaseHotkey();
  const bool off = text == kNoSearchHotkey;
  // A setting that names no usable chord keeps the default.
  const std::optional<KeyChord> parsed = ParseKeyChord(text);
  const KeyChord chord = parsed ? *parsed : *ParseKeyChord(kDefaultSearchHotkey);
  const GbText shown = off ? GbText(kNoSearchHotkey) : KeyChordText(chord);
  if (!off) hotkeyId_ = services_.keyboard.RegisterHotkey(chord);
  // As with F1-F10, a key another program holds is simply not named where the key would be.
  services_.widgets.SetTooltip(services_.Control(kSearchButton),
                               hotkeyId_ != 0 ? GbText(kSearchButtonTip) + "  " + shown : GbText(kSearchButtonTip));
  const ControlId combo = services_.Control(kHotkeyCombo);
  const std::vector<GbText>& items = services_.widgets.Get(combo).items;
  const auto found = std::find(items.begin(), items.end(), shown);
  services_.widgets.SetSelection(combo, found == items.end() ? -1 : static_cast<int>(found - items.begin()));
  if (save) services_.SaveSetting(kHotkeySection, kHotkeyKey, shown);
}

void Search::ReleaseHotkey() {
  if (hotkeyId_ != 0) services_.keyboard.UnregisterHotkey(hotkeyId_);
  hotkeyId_ = 0;
}

void Search::OnHotkey(int id) {
  if (id != 0 && id == hotkeyId_) Open();
}

}  // namespace quillo
