#include "maintenance/maintenance.h"

#include "core/data_folder.h"
#include "core/diagnostic_log.h"
#include "core/file_tree.h"
#include "core/qr_code.h"
#include "core/file.h"
#include "core/settings_file.h"
#include "maintenance/auto_start.h"
#include "maintenance/backup.h"
#include "maintenance/data_folder_move.h"
#include "maintenance/help.h"
#include "maintenance/restore.h"

namespace quillo {
namespace {

constexpr char kBackupFilter[] = "Quillo数据备份(.oO)|*.oO";
constexpr int kMaxSameSecondBackups = 100;
constexpr char kQuestionTitle[] = "注意！";
constexpr char kQuestionText[] =
    "因发现目标位置存在可用数据，是否使用：              \r\n\r\n【  是  】使用目标位置数据\r\n\r\n"
    "【  否  】替换目标位置数据\r\n\r\n【取消】不做任何更改";

GbText FolderOf(const GbText& path) {
  const std::size_t slash = FindLastAsciiChar(path, '\\');
  return slash == 0 ? GbText() : path.substr(0, slash - 1);
}

// Pauses the placement timers and lets the window take the focus while a modal dialog is open,
// and undoes both however the dialog ends.
class ModalDialogScope {
 public:
  explicit ModalDialogScope(Maintenance& maintenance) : m_(maintenance) {
    m_.placement.PausePlacementTimers();
    m_.activation.MakeActivatable();
  }
  ~ModalDialogScope() {
    m_.activation.MakeNonActivating();
    m_.placement.ResumePlacementTimers();
  }
  ModalDialogScope(const ModalDialogScope&) = delete;
  ModalDialogScope& operator=(const ModalDialogScope&) = delete;

 private:
  Maintenance& m_;
};

}  // namespace

Maintenance::Maintenance(const Services& services, Placement& placementRef, PhraseLibrary& phrasesRef,
                         Emoticons& emoticonsRef)
    : Services(services), placement(placementRef), phrases(phrasesRef), emoticons(emoticonsRef) {}

void Maintenance::ShowDataFolder() {
  widgets.SetCaption(Control("编辑框_数据路径"), files.folder);
  widgets.SetCaption(Control("超级按钮_使用说明2"),
                     settings.ReadSetting(kReleaseSection, kReleaseCaptionKey, kDefaultReleaseCaption));
  const std::pair<const char*, GbText> codes[] = {
      {"图片框_微信", settings.ReadSetting(kReleaseSection, kReleaseAddressKey, kDefaultReleaseAddress)},
      {"图片框_支付宝", settings.ReadSetting(kReleaseSection, kFeedbackAddressKey, kDefaultFeedbackAddress)},
  };
  for (const auto& [picture, address] : codes) {
    const ControlId box = Control(picture);
    widgets.SetPicture(box, QrCodePng(address, widgets.Get(box).place.width).value_or(""));
  }
}

void Maintenance::RestoreAutoStart() {
  widgets.SetChecked(Control("选择框_开机启动"), ReconcileAutoStart(desktop));
}

void Maintenance::OnAutoStartClicked() {
  SetAutoStart(desktop, widgets.Get("选择框_开机启动").checked);
}

void Maintenance::ShowHelp() { quillo::ShowHelp(desktop, files); }

void Maintenance::OpenReleasePage() {
  desktop.ShellOpen(settings.ReadSetting(kReleaseSection, kReleaseAddressKey, kDefaultReleaseAddress),
                    ShowMode::kNormal);
}

void Maintenance::Backup() {
  if (phrases.Group(1).entryCount <= 0) {
    tips.ShowTip(TipKind::kRefusal, "暂无可备份数据", 5);
    return;
  }
  const GbText backupFolder = desktop.FolderPath(SpecialFolder::kDesktop) + kBackupFolderName;
  const LocalDateTime now = desktop.LocalNow();
  const bool hour24 = desktop.Uses24HourClock();
  GbText archive;
  for (int attempt = 1; attempt <= kMaxSameSecondBackups; ++attempt) {
    archive = backupFolder + "\\" + BackupArchiveName(now, hour24, attempt);
    if (!PathExists(archive)) break;
  }
  const BackupResult result =
      CreateFolder(backupFolder) && !PathExists(archive)
          ? CompressFolder(files.folder, archive, now, desktop.ProgramPath())
          : BackupResult::kFailed;
  if (result != BackupResult::kWritten) {
    tips.ShowTip(TipKind::kRefusal, "备份失败！", 4);
    return;
  }
  if (!CopyFileOver(desktop.ProgramPath(), backupFolder + "\\Quillo.exe")) {
    LogFailure("copying the program beside the backup", backupFolder);
  }
  tips.ShowTip(TipKind::kOk, "已备份到桌面!", 5);
}

void Maintenance::Restore() {
  std::optional<GbText> archive;
  {
    ModalDialogScope dialog(*this);
    archive = desktop.ChooseFileToOpenFrom(kBackupFilter, FolderOf(desktop.ProgramPath()) + "\\备份XXX.oO");
  }
  if (!archive || archive->empty()) return;
  // The placement timers stay paused while the files are replaced and the lists reloaded.
  placement.PausePlacementTimers();
  if (RestoreFrom(*archive)) {
    ReloadRestoredData();
    tips.ShowTip(TipKind::kOk, "数据已还原~", 5);
  } else {
    tips.ShowTip(TipKind::kRefusal, "还原失败！", 4);
  }
  placement.ResumePlacementTimers();
}

bool Maintenance::RestoreFrom(const GbText& archive) {
  const GbText currentPassword = StorePassword();
  // A store is checked with the password of the settings restored beside it, which is the one
  // it will be opened with from now on.
  const StoreCheck storeOpens = [&currentPassword](const GbText& path) {
    const GbText settingsPath = FolderOf(path) + "\\Set up.ini";
    const GbText password =
        ReadSettingFrom(ReadWholeFile(settingsPath).value_or(""), kStorePasswordSection,
                        kStorePasswordKey, currentPassword);
    return RecordStore::Open(path, true, password).has_value();
  };
  return RestoreArchive(archive, files.folder, RestoreLimits{}, storeOpens);
}

// Shows what the restored files hold: the three groups through the normal list fill (hover
// texts included), the editor's serial numbers, and the custom pictures with their temporary
// copies, so a picture sent is the one shown.
void Maintenance::ReloadRestoredData() {
  phrases.ReloadFromStores();
  desktop.ProcessPendingEvents();
  emoticons.LoadCustomEmoticons();
}

void Maintenance::MoveDataFolder() {
  const GbText current = files.folder;
  MovePlan plan;
  Answer answer = Answer::kNo;
  {
    ModalDialogScope dialog(*this);
    const GbText picked = desktop.ChooseFolder("选择文件夹").value_or("");
    plan = PlanDataFolderMove(current, picked, [](const GbText& folder) {
      return PathExists(folder + "\\Data.edb");
    });
    if (plan.action == MoveAction::kAskFirst) answer = desktop.AskYesNoCancel(kQuestionTitle, kQuestionText);
  }
  switch (plan.action) {
    case MoveAction::kNothing: return;
    case MoveAction::kRefuse:
      tips.ShowTip(TipKind::kRefusal, "不能移到数据文件夹里面", 4);
      return;
    case MoveAction::kAskFirst:
      if (answer == Answer::kCancel) return;
      if (answer == Answer::kYes) {
        SwitchDataFolder(plan.newFolder);  // the old folder stays as it is
        return;
      }
      break;
    case MoveAction::kMove: break;
  }
  const bool existed = PathExists(plan.newFolder);
  if (!CopyFolderVerified(current, plan.newFolder)) {
    // Nothing is deleted and the data stays where it was; a folder made only for the copy goes.
    if (!existed) DeleteFolderTree(plan.newFolder);
    tips.ShowTip(TipKind::kRefusal, "移动失败，数据仍在原处", 4);
    return;
  }
  SwitchDataFolder(plan.newFolder);
  if (IsDriveRoot(current) || !DeleteFolderTree(current)) {
    LogFailure("deleting the old data folder after moving it", current);
  }
}

void Maintenance::SwitchDataFolder(const GbText& folder) {
  setDataFolder(folder);
  widgets.SetCaption(Control("编辑框_数据路径"), folder);
  if (!desktop.WriteRegistryText(kDataFolderRegistryKey, kDataFolderRegistryValue, folder)) {
    LogFailure("recording the moved data folder in the registry", folder);
  }
}

void Maintenance::Wire() {
  const char* subPages[] = {"超级按钮_聊天设置", "超级按钮_软件设置", "超级按钮_联系作者"};
  const ControlId settingsPages = Control("选择夹2");
  for (int page = 0; page < 3; ++page) {
    widgets.On(Control(subPages[page]), EventKind::kClicked,
               [this, settingsPages, page](const Event&) { widgets.SetPage(settingsPages, page); });
  }
  Bind(*this, "选择框_开机启动", EventKind::kClicked, +[](Maintenance& m) { m.OnAutoStartClicked(); });
  Bind(*this, "超级按钮_使用说明", EventKind::kClicked, +[](Maintenance& m) { m.ShowHelp(); });
  Bind(*this, "超级按钮_使用说明2", EventKind::kClicked, +[](Maintenance& m) { m.OpenReleasePage(); });
  Bind(*this, "超级按钮_备份", EventKind::kClicked, +[](Maintenance& m) { m.Backup(); });
  Bind(*this, "超级按钮_还原", EventKind::kClicked, +[](Maintenance& m) { m.Restore(); });
  Bind(*this, "超级按钮_浏览数据文件夹", EventKind::kClicked, +[](Maintenance& m) { m.MoveDataFolder(); });
}

}  // namespace quillo
