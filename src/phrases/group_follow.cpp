/*
 * Lets each group follow a CSV file or an https address, whose entries replace the group's own.
 * The follow button toggles the setting, and the path is saved to the settings and restored at
 * start. The follow timer and each new path trigger RefreshFollowedGroup, which reads on a worker
 * and hands the result back on the UI thread to FinishFollowRefresh. followReading stops
 * overlapping reads. followedVersion holds the last imported version so that unchanged files are
 * skipped. followFailureTold lets a failure be reported only once until a success or a new path.
 */
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/storage/diagnostic_log.h"
#include "core/storage/file.h"
#include "phrases/group_store.h"
#include "phrases/phrase_csv.h"
#include "phrases/phrase_library.h"

namespace quillo {

// A followed file as a worker found it: unchanged since the version known, or read; the
// version is empty when the file could not be read.
struct FollowRead {
  // Size and write time for a file, or the fetch's own version for an address.
  GbText version;
  bool unchanged = false;
  CsvImport import;
};

namespace {

constexpr char kFollowFilter[] = "[CSV 表格]|*.csv|[所有文件]|*.*";
// Indexed by group number - 1, like kFollowKeys.
constexpr const char* kFollowButtons[] = {"超级按钮_跟随一", "超级按钮_跟随二", "超级按钮_跟随三"};
constexpr char kGroupSection[] = "分组配置";
constexpr const char* kFollowKeys[] = {"跟随一", "跟随二", "跟随三"};
// How often a followed file is looked at, in seconds; the follow timer's declared period
// unless the settings say otherwise.
constexpr char kPeriodKey[] = "跟随刷新秒";
constexpr char kFollowTimer[] = "时钟_跟随文件";

bool IsHttpsAddress(std::string_view path) {
  constexpr std::string_view kScheme = "https://";
  if (path.size() < kScheme.size()) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(path[i])) != kScheme[i]) return false;
  }
  return true;
}

FollowRead ReadFollowedFile(const GbText& path, const GbText& known) {
  FollowRead read;
  const std::optional<FileStamp> stamp = StampOf(path);
  if (!stamp) {
    read.import.failure = "文件读不出来";
    return read;
  }
  // A file of 1234 bytes gives "1234 " followed by its write time. Any change to either value
  // makes it read again.
  read.version = std::to_string(stamp->size) + " " + std::to_string(stamp->writeTime);
  read.unchanged = read.version == known;
  if (!read.unchanged) read.import = ReadPhraseCsvFile(path);
  return read;
}

FollowRead FetchFollowedAddress(const PhraseLibrary& library, const GbText& address, const GbText& known) {
  const FollowedFetch fetch = library.fetchFollowedAddress(address, known);
  FollowRead read;
  read.unchanged = fetch.unchanged;
  if (fetch.bytes) {
    read.version = fetch.version;
    read.import = ReadPhraseCsv(*fetch.bytes);
  } else if (!fetch.unchanged) {
    read.import.failure = fetch.failure;
  }
  return read;
}

}  // namespace

bool PhraseLibrary::RefuseChangeWhileFollowing(int number) {
  // Groups that are not following pass with no tip.
  if (!Following(number)) return false;
  services_.tips.ShowTip(TipKind::kRefusal, "跟随文件的分组不能修改", 3);
  return true;
}

void PhraseLibrary::ToggleFollowing(int number) {
  const PhraseGroup& group = Group(number);
  if (Following(number)) {
    placement_.PausePlacementTimers();
    const Answer answer = services_.dialogs.AskYesNoCancel(
        "停止跟随", "分组“" + group.name + "”跟随文件：\r\n" + group.followedPath +
                        "\r\n\r\n是：停止跟随，现有语录留在分组里，可以修改\r\n否：继续跟随");
    placement_.ResumePlacementTimers();
    // Only Yes stops following. No and Cancel keep it.
    if (answer != Answer::kYes) return;
    SetFollowedPath(number, GbText(), true);
    services_.tips.ShowTip(TipKind::kOk, "已停止跟随", 3);
    return;
  }
  placement_.PausePlacementTimers();
  const std::optional<GbText> path = AskWhatToFollow(group);
  placement_.ResumePlacementTimers();
  if (!path) return;
  SetFollowedPath(number, *path, true);
  // The first read starts at once instead of waiting for the timer.
  RefreshFollowedGroup(number);
}

// The file or address to follow, after the group's entries were said to be replaced; nothing
// when the user cancels.
std::optional<GbText> PhraseLibrary::AskWhatToFollow(const PhraseGroup& group) {
  // The replacement note appears only when the group has entries.
  const GbText replaced = group.entryCount > 0 ? "现有的 " + std::to_string(group.entryCount) + " 条语录换成表格里的语录，" : "";
  const Answer answer = services_.dialogs.AskYesNoCancel(
      "跟随文件", "跟随后，分组“" + group.name + "”" + replaced + "只能在表格里修改。\r\n\r\n是：选择CSV文件（可在共享文件夹里）\r\n否：填写网址（https）\r\n取消：不跟随");
  if (answer == Answer::kYes) return services_.dialogs.ChooseFileToOpen(kFollowFilter);
  // Yes chooses a file, No asks for an address, and anything else cancels.
  if (answer != Answer::kNo) return std::nullopt;
  const std::optional<GbText> address = services_.dialogs.AskForText("跟随网址", "CSV表格的网址，如 https://example.com/话术.csv：");
  if (!address) return std::nullopt;
  const GbText trimmed(TrimBlanks(*address));
  // An address of only blanks counts as cancelled.
  if (trimmed.empty()) return std::nullopt;
  // Only https: the group's entries must come from the server the address names.
  if (!IsHttpsAddress(trimmed)) {
    services_.tips.ShowTip(TipKind::kRefusal, "网址要以 https:// 开头", 3);
    return std::nullopt;
  }
  return trimmed;
}

void PhraseLibrary::SetFollowedPath(int number, const GbText& path, bool save) {
  PhraseGroup& group = EditableGroup(number);
  group.followedPath = path;
  // Clearing the version makes the next refresh import even an unchanged file, and also lets
  // failures be reported again.
  group.followedVersion.clear();
  group.followFailureTold = false;
  services_.widgets.SetCaption(services_.Control(kFollowButtons[number - 1]), path.empty() ? "跟随" : "跟随中");
  if (save) services_.SaveSetting(kGroupSection, kFollowKeys[number - 1], path);
}

void PhraseLibrary::RestoreFollowing() {
  const GbText seconds = services_.settings.ReadSetting(kGroupSection, kPeriodKey);
  // A non-number or a value of 0 or less keeps the timer's declared period. "30" sets 30000 ms.
  if (const int period = std::atoi(seconds.c_str()); period > 0) {
    services_.widgets.SetPeriod(services_.Control(kFollowTimer), period * 1000);
  }
  for (int number = 1; number <= kGroupCount; ++number) {
    // The third argument is false because the value was just read from the settings.
    SetFollowedPath(number, services_.settings.ReadSetting(kGroupSection, kFollowKeys[number - 1]), false);
  }
  RefreshFollowedGroups();
}

void PhraseLibrary::RefreshFollowedGroups() {
  for (int number = 1; number <= kGroupCount; ++number) RefreshFollowedGroup(number);
}

void PhraseLibrary::RefreshFollowedGroup(int number) {
  PhraseGroup& group = EditableGroup(number);
  // A read still running for this group is not started again.
  if (!Following(number) || group.followReading) return;
  // A file on a slow share is looked at and read off the UI thread, so the panel keeps answering.
  group.followReading = true;
  auto readFollowed = [this](const GbText& path, const GbText& known) {
    return IsHttpsAddress(path) ? FetchFollowedAddress(*this, path, known) : ReadFollowedFile(path, known);
  };
  const bool started =
      services_.loop.StartWorker([this, number, readFollowed, path = group.followedPath, known = group.followedVersion] {
        auto read = std::make_shared<FollowRead>(readFollowed(path, known));
        // The result travels in a shared_ptr to the UI thread. Only FinishFollowRefresh there
        // changes the group.
        services_.loop.RunOnUiThread([this, number, path, read] { FinishFollowRefresh(number, path, *read); });
      });
  // When no worker starts, the read runs here on the calling thread.
  if (!started) FinishFollowRefresh(number, group.followedPath, readFollowed(group.followedPath, group.followedVersion));
}

void PhraseLibrary::FinishFollowRefresh(int number, const GbText& path, const FollowRead& read) {
  PhraseGroup& group = EditableGroup(number);
  // This is cleared before any early return, so the next tick can read again.
  group.followReading = false;
  // Following stopped, or moved to another file, while the file was read.
  if (group.followedPath != path || read.unchanged) return;
  if (!read.import.failure.empty()) {
    // A broken file is not read again until it changes; one that cannot be read is tried again.
    group.followedVersion = read.version;
    TellFollowFailure(number, read.import.failure);
    return;
  }
  std::vector<PhraseEntry> entries = read.import.entries;
  // These failures and the write failure below leave followedVersion unchanged, so the next tick
  // reads the same content again.
  if (!PrepareForStore(entries)) {
    TellFollowFailure(number, "密码无法加密");
    return;
  }
  if (!WriteImport(number, entries, true)) {
    TellFollowFailure(number, "分组写不进去");
    return;
  }
  // The version is recorded only after the import was written, and a later failure is reported
  // again.
  group.followedVersion = read.version;
  group.followFailureTold = false;
}

void PhraseLibrary::TellFollowFailure(int number, const GbText& why) {
  PhraseGroup& group = EditableGroup(number);
  // Repeat failures stay silent until a success or SetFollowedPath resets the flag.
  if (group.followFailureTold) return;
  group.followFailureTold = true;
  services_.tips.ShowTip(TipKind::kRefusal, "跟随文件读取失败，未更新", 5);
  LogFailure("分组“" + group.name + "”跟随的文件没有更新，沿用上次的语录", group.followedPath + "：" + why);
}

void PhraseLibrary::WireGroupFollow() {
  for (int number = 1; number <= kGroupCount; ++number) {
    // Each button's handler carries its own group number.
    services_.widgets.On(services_.Control(kFollowButtons[number - 1]), EventKind::kClicked,
                         [this, number](const Event&) { ToggleFollowing(number); });
  }
  services_.widgets.On(services_.Control(kFollowTimer), EventKind::kTimer,
                       [this](const Event&) { RefreshFollowedGroups(); });
}

}  // namespace quillo
