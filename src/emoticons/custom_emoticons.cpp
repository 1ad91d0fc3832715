// The slots of the user's own pictures: the store behind them, filling and emptying them.
#include "emoticons/emoticons.h"

#include <string>
#include <utility>

#include "core/storage/diagnostic_log.h"
#include "core/storage/file.h"
#include "core/pictures/picture_facts.h"

namespace quillo {
namespace {

// Edit-button captions: the first for a filled slot, whose button empties it, the second for an
// empty slot, whose button adds a picture.
constexpr char kFilledCaption[] = "×";
constexpr char kEmptyCaption[] = "＋";
constexpr Color kDeleteHoverColor = 255;  // pure red
constexpr std::size_t kFormatMaxBytes = 10;
// Refusal tip used both before a file is read, by its size on disk, and for the bytes once read.
constexpr char kTooLarge[] = "图片超过 5 MB，请换一张小一些的~";

// Makes a new store of one record per slot, each with empty format and picture, so every slot
// starts empty; the password is set only after the records are in, and a failed step returns
// quietly.
void CreateEmoticonStore(const GbText& path, const GbText& password) {
  if (!RecordStore::Create(path, EmoticonTableFields())) return;
  std::optional<RecordStore> store = RecordStore::Open(path, false, "");
  if (!store) return;
  std::vector<Record> slots;
  for (int slot = 1; slot <= kCustomSlotCount; ++slot) slots.push_back({slot, std::string(), std::string()});
  store->AppendAll(slots);
  store->SetPassword(password);
}

GbText PictureExtension(PictureKind kind) {
  switch (kind) {
    case PictureKind::kGif: return "gif";
    case PictureKind::kPng: return "png";
    case PictureKind::kJpeg: return "jpg";
    case PictureKind::kBmp: return "bmp";
    // Any other kind gives an empty format, which later reads as an empty slot.
    default: return "";
  }
}

}  // namespace

std::string EmoticonName(int number) {
  // Two digits at least: 7 gives "Quillo07", 43 gives "Quillo43".
  return std::string("Quillo") + (number < 10 ? "0" : "") + std::to_string(number);
}

GbText CustomEmoticonTempPath(SystemShell& shell, int slot, std::string_view format) {
  // Slot s is picture tag 42 + s, so slot 1 with format "gif" is "Quillo43.gif" in the temporary
  // folder.
  return shell.FolderPath(SpecialFolder::kTemp) + EmoticonName(kFirstCustomPictureTag - 1 + slot) +
         "." + GbText(format);
}

GbText PictureFormatOf(const GbText& path) {
  // FindLastAsciiChar gives a 1-based position, 0 when absent: for "C:\p\b.png" the last "\" is at
  // 5 and substr(5) is "b.png", whose "." at 2 leaves "png".
  const std::size_t slash = FindLastAsciiChar(path, '\\');
  const std::string_view name = std::string_view(path).substr(slash);  // after the "\" (1-based)
  const std::size_t dot = FindLastAsciiChar(name, '.');
  if (dot == 0) return {};
  return CutToBytes(name.substr(dot), kFormatMaxBytes);
}

GbText CustomPictureProblem(std::string_view bytes) {
  // Cheapest check first: the size before any decoding, then the kind, completeness and each side.
  if (bytes.size() > kCustomPictureMaxBytes) return kTooLarge;
  const PictureFacts facts = ReadPictureFacts(bytes);
  if (facts.kind == PictureKind::kNone) return "这个文件不是图片，请选择 JPG、PNG、BMP 或 GIF~";
  if (!facts.complete) return "图片文件不完整，无法使用~";
  if (facts.width > kCustomPictureMaxSide || facts.height > kCustomPictureMaxSide) {
    return "图片尺寸超过 4096 像素，请换一张小一些的~";
  }
  return {};
}

bool Emoticons::SlotFilled(int slot) const { return slotFilled_[slot - 1]; }

void Emoticons::ShowSlot(int slot, std::string picture) {
  // The filled flag follows the bytes, so SlotFilled and the picture box agree.
  slotFilled_[slot - 1] = !picture.empty();
  services_.widgets.SetPicture(Picture(kFirstCustomPictureTag - 1 + slot), std::move(picture));
}

void Emoticons::LoadCustomEmoticons() {
  std::array<std::string, kCustomSlotCount> pictures;  // an empty one leaves its slot empty
  const GbText& path = services_.files.emoticons;
  // A missing store is created and nothing is read, so every slot is shown empty below.
  if (!PathExists(path)) {
    CreateEmoticonStore(path, services_.StorePassword());
  } else if (std::optional<RecordStore> store = RecordStore::Open(path, true, services_.StorePassword())) {
    services_.loop.ProcessPendingEvents();
    // Also bounded by the record count, so a store with fewer records leaves the later slots
    // empty.
    for (int slot = 1; slot <= kCustomSlotCount && slot <= store->RecordCount(); ++slot) {
      if (!store->GoTo(slot)) continue;
      const std::string format = store->ReadBytes(kEmoticonFormatField).value_or("");
      // An empty format marks an empty slot: no picture is read and no temporary copy is written.
      if (format.empty()) continue;
      pictures[slot - 1] = store->ReadBytes(kEmoticonPictureField).value_or("");
      WriteFileAtomically(CustomEmoticonTempPath(services_.shell, slot, format), pictures[slot - 1]);
    }
  }
  // After a restore, a slot that the restored store leaves empty must read as empty.
  for (int slot = 1; slot <= kCustomSlotCount; ++slot) ShowSlot(slot, std::move(pictures[slot - 1]));
}

void Emoticons::ShowEditButtonLook(int slot) {
  const ControlId button = EditButton(slot);
  const bool filled = SlotFilled(slot);
  ButtonColors colors = services_.widgets.Get(button).button;
  // A filled slot's button deletes, so it turns red under the pointer; an empty one adds, in the
  // theme's primary color.
  colors.hot = filled ? kDeleteHoverColor : placement_.CurrentTheme().primary;
  services_.widgets.SetButtonColors(button, colors);
  services_.widgets.SetCaption(button, filled ? kFilledCaption : kEmptyCaption);
}

void Emoticons::PickPictureForSlot(int slot) {
  // Edit mode ends first: its end restarts the placement timers, which the dialog keeps
  // paused.
  LeaveEditMode();
  // LeaveEditMode resumes the timers when edit mode was on, so the pause follows it and holds
  // until the dialog and any store write are done.
  placement_.PausePlacementTimers();
  ChooseAndPut(slot);
  placement_.ResumePlacementTimers();
}

void Emoticons::OnEditButton(int slot) {
  if (SlotFilled(slot)) {
    EmptySlot(slot);
    ShowEditButtonLook(slot);
    return;
  }
  // Edit mode keeps the placement timers paused around this dialog and after it.
  if (ChooseAndPut(slot)) ShowEditButtonLook(slot);
}

bool Emoticons::ChooseAndPut(int slot) {
  // The window accepts activation only while the dialog is open, and is non-activating again
  // whether or not a file was chosen.
  services_.activation.MakeActivatable();
  const std::optional<GbText> path = services_.dialogs.ChooseFileToOpen(kPictureFilter);
  services_.activation.MakeNonActivating();
  return path && !path->empty() && PutFileIntoSlot(slot, *path);
}

bool Emoticons::PutFileIntoSlot(int slot, const GbText& path) {
  // A file far too large is refused by its size, without reading it.
  if (std::optional<File> file = File::Open(path, FileMode::kRead)) {
    // A size that cannot be read counts as 0, and a file that cannot be opened skips this test;
    // the check of the bytes read below still applies.
    if (file->Size().value_or(0) > kCustomPictureMaxBytes) {
      services_.tips.ShowTip(TipKind::kRefusal, kTooLarge, 3);
      return false;
    }
  }
  // Read once: what is checked, stored, copied and shown are the same bytes.
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    services_.tips.ShowTip(TipKind::kRefusal, "图片读取失败，请检查文件~", 3);
    return false;
  }
  const GbText problem = CustomPictureProblem(*bytes);
  if (!problem.empty()) {
    services_.tips.ShowTip(TipKind::kRefusal, problem, 3);
    return false;
  }
  // The slot keeps its old picture until the store holds the new one.
  std::optional<RecordStore> store = RecordStore::Open(services_.files.emoticons, false, services_.StorePassword());
  if (!store || !store->GoTo(slot)) {
    LogFailure("打开表情库", services_.files.emoticons);
    return false;
  }
  // Read before the record changes: the old format names the old temporary copy, which differs
  // from the new one when the extension changes.
  const std::string oldFormat = store->ReadBytes(kEmoticonFormatField).value_or("");
  GbText format = PictureFormatOf(path);
  // A name without an extension takes its picture's own, so the slot reads as filled later.
  if (format.empty()) format = PictureExtension(ReadPictureFacts(*bytes).kind);
  if (!store->Modify({slot, format, *bytes})) {
    LogFailure("写入表情库", services_.files.emoticons);
    return false;
  }
  if (!oldFormat.empty()) DeleteFileAt(CustomEmoticonTempPath(services_.shell, slot, oldFormat));
  WriteFileAtomically(CustomEmoticonTempPath(services_.shell, slot, format), *bytes);
  ShowSlot(slot, std::move(*bytes));
  return true;
}

void Emoticons::EmptySlot(int slot) {
  std::optional<RecordStore> store = RecordStore::Open(services_.files.emoticons, false, services_.StorePassword());
  if (!store || !store->GoTo(slot)) {
    LogFailure("打开表情库", services_.files.emoticons);
    return;
  }
  // Read before the record is cleared, since the format names the temporary copy to delete.
  const std::string format = store->ReadBytes(kEmoticonFormatField).value_or("");
  if (!store->Modify({slot, std::string(), std::string()})) {
    LogFailure("写入表情库", services_.files.emoticons);
    return;
  }
  if (!format.empty()) DeleteFileAt(CustomEmoticonTempPath(services_.shell, slot, format));
  ShowSlot(slot, std::string());
}

}  // namespace quillo
