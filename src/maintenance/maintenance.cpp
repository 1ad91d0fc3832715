/*
 * Connects the settings panel's controls to data maintenance: backup to the desktop, restore from
 * an archive, moving or switching the data folder, auto-start, help and the release page. Wire
 * attaches the click handlers, and each handler reaches the program through the copied Services
 * and the held Placement, PhraseLibrary, Emoticons and NetServices. Each file or folder dialog
 * runs inside a ModalDialogScope, so the placement timers are paused and the window can take the
 * focus only while the dialog is open. A restore or a move changes nothing that was there before
 * unless its checked steps succeed, and the user is told the result through a tip.
 */
#include "maintenance/maintenance.h"

#include "core/storage/data_folder.h"
#include "core/storage/diagnostic_log.h"
#include "core/storage/file_tree.h"
#include "core/pictures/qr_code.h"
#include "core/storage/file.h"
#include "core/storage/settings_file.h"
#include "maintenance/auto_start.h"
#include "maintenance/backup.h"
#include "maintenance/data_folder_move.h"
#include "maintenance/help.h"
#include "maintenance/restore.h"

namespace quillo {
namespace {

constexpr char kBackupFilter[] = "Quillo数据备份(.oO)|*.oO";
// How many archive names a backup may try within the same second; the attempt number goes into the
// name.
constexpr int kMaxSameSecondBackups = 100;
constexpr char kQuestionTitle[] = "注意！";
constexpr char kQuestionText[] =
    "因发现目标位置存在可用数据，是否使用：              \r\n\r\n【  是  】使用目标位置数据\r\n\r\n"
    "【  否  】替换目标位置数据\r\n\r\n【取消】不做任何更改";

// Gives the folder part of a path without its final backslash, or empty when there is none.
// FindLastAsciiChar is read as 1-based with 0 for none, so in C:\Q\a.exe the slash at 5 gives
// substr(0, 4), "C:\Q".
GbText FolderOf(const GbText& path) {
  const std::size_t slash = FindLastAsciiChar(path, '\\');
  return slash == 0 ? GbText() : path.substr(0, slash - 1);
}

// Pauses the placement timers and lets the window take the focus while a modal dialog is open,
// and undoes both however the dialog ends.
class ModalDialogScope {
 public:
  ModalDialogScope(Placement& placement, WindowActivation& activation)
      : placement_(placement), activation_(activation) {
    placement_.PausePlacementTimers();
    activation_.MakeActivatable();
  }
  ~ModalDialogScope() {
    activation_.MakeNonActivating();
    placement_.ResumePlacementTimers();
  }
  // Not copyable, so the timers are resumed and activation is undone exactly once, by the one
  // destructor.
  ModalDialogScope(const ModalDialogScope&) = delete;
  ModalDialogScope& operator=(const ModalDialogScope&) = delete;

 private:
  Placement& placement_;
  WindowActivation& activation_;
};

}  // namespace

// Services is copied; placement, phrases, emoticons and net are held by reference and must outlive
// this object.
Maintenance::Maintenance(const Services& services, Placement& placement, PhraseLibrary& phrases,
                         Emoticons& emoticons, const NetServices& net)
    : services_(services), placement_(placement), phrases_(phrases), emoticons_(emoticons), net_(net) {}

void Maintenance::ShowDataFolder() {
  services_.widgets.SetCaption(services_.Control("编辑框_数据路径"), services_.files.folder);
  // The caption comes from the settings file and falls back to the default when the key is absent.
  services_.widgets.SetCaption(services_.Control("超级按钮_使用说明2"),
                     services_.settings.ReadSetting(kReleaseCaptionSection, kReleaseCaptionKey, kDefaultReleaseCaption));
}

void Maintenance::ShowAddressCodes() {
  const std::pair<const char*, GbText> codes[] = {
      {"图片框_微信", net_.ReleasePage()},
      {"图片框_支付宝", net_.BoardAddress()},
  };
  for (const auto& [picture, address] : codes) {
    const ControlId box = services_.Control(picture);
    // Each code is drawn at its picture box's current width; a failed render leaves the box with
    // an empty picture.
    services_.widgets.SetPicture(box, QrCodePng(address, services_.widgets.Get(box).place.width).value_or(""));
  }
}

void Maintenance::RestoreAutoStart() {
  // The box shows what ReconcileAutoStart reports for the shell, not a stored choice.
  services_.widgets.SetChecked(services_.Control("选择框_开机启动"), ReconcileAutoStart(services_.shell));
}

void Maintenance::OnAutoStartClicked() {
  // Reads the checkbox as it stands after the click, so the new state is the one applied.
  SetAutoStart(services_.shell, services_.widgets.Get("选择框_开机启动").checked);
}

void Maintenance::ShowHelp() { quillo::ShowHelp(services_.shell, services_.files); }

void Maintenance::OpenReleasePage() {
  services_.shell.ShellOpen(net_.ReleasePage(), ShowMode::kNormal);
}

void Maintenance::Backup() {
  // When group 1 has no entries, nothing is written and no folder is created.
  if (phrases_.Group(1).entryCount <= 0) {
    services_.tips.ShowTip(TipKind::kRefusal, "暂无可备份数据", 5);
    return;
  }
  const GbText backupFolder = services_.shell.FolderPath(SpecialFolder::kDesktop) + kBackupFolderName;
  const LocalDateTime now = services_.loop.LocalNow();
  const bool hour24 = services_.loop.Uses24HourClock();
  GbText archive;
  // Names are tried for attempts 1 to 100 and the first free one is kept. If all 100 are taken,
  // archive keeps the 100th name, which exists, so the check below reports a failure.
  for (int attempt = 1; attempt <= kMaxSameSecondBackups; ++attempt) {
    archive = backupFolder + "\\" + BackupArchiveName(now, hour24, attempt);
    if (!PathExists(archive)) break;
  }
  // Compression runs only when the folder exists or can be made and the name is still free;
  // otherwise the result is kFailed.
  const BackupResult result =
      CreateFolder(backupFolder) && !PathExists(archive)
          ? CompressFolder(services_.files.folder, archive, now, services_.shell.ProgramPath())
          : BackupResult::kFailed;
  if (result != BackupResult::kWritten) {
    services_.tips.ShowTip(TipKind::kRefusal, "备份失败！", 4);
    return;
  }
  // A failed copy of the program is only logged: the archive is written, so the backup still
  // counts as done.
  if (!CopyFileOver(services_.shell.ProgramPath(), backupFolder + "\\Quillo.exe")) {
    LogFailure("copying the program beside the backup", backupFolder);
  }
  services_.tips.ShowTip(TipKind::kOk, "已备份到桌面!", 5);
}

void Maintenance::Restore() {
  std::optional<GbText> archive;
  {
    // The scope ends with the dialog, so activation is undone and the timers resume before
    // anything is restored.
    ModalDialogScope dialog(placement_, services_.activation);
    archive = services_.dialogs.ChooseFileToOpenFrom(kBackupFilter, FolderOf(services_.shell.ProgramPath()) + "\\备份XXX.oO");
  }
  // A cancelled or empty choice leaves everything as it was.
  if (!archive || archive->empty()) return;
  // The placement timers stay paused while the files are replaced and the lists reloaded.
  placement_.PausePlacementTimers();
  const RestoreOutcome outcome = RestoreFrom(*archive);
  if (outcome.restored) {
    ReloadRestoredData();
    if (outcome.skipped.empty()) {
      services_.tips.ShowTip(TipKind::kOk, "数据已还原~", 5);
    } else {
      // The tip names how many entries were left out and stays longer, 8 seconds instead of 5.
      services_.tips.ShowTip(TipKind::kOk,
                             "数据已还原~ 另有" + std::to_string(outcome.skipped.size()) + "个无关文件未还原", 8);
    }
  } else if (!outcome.keptUndoFolder.empty()) {
    // The undo folder holds the only copy of files that could not be put back, so its path is
    // shown for 15 seconds.
    services_.tips.ShowTip(TipKind::kRefusal, "还原失败！原来的文件在 " + outcome.keptUndoFolder, 15);
  } else {
    services_.tips.ShowTip(TipKind::kRefusal, "还原失败！", 4);
  }
  placement_.ResumePlacementTimers();
}

RestoreOutcome Maintenance::RestoreFrom(const GbText& archive) {
  // The current password is the fallback whenever the restored settings file cannot be read or
  // lacks the password key.
  const GbText currentPassword = services_.StorePassword();
  // A store is checked with the password of the settings restored beside it, which is the one
  // it will be opened with from now on.
  const StoreCheck storeOpens = [&currentPassword](const GbText& path) {
    // Looks for the settings file in the store's own folder, which is the staging folder during a
    // restore.
    const GbText settingsPath = FolderOf(path) + "\\Set up.ini";
    const GbText password =
        ReadSettingFrom(ReadWholeFile(settingsPath).value_or(""), kStorePasswordSection,
                        kStorePasswordKey, currentPassword);
    return RecordStore::Open(path, true, password).has_value();
  };
  // Default limits apply: 1 GiB unpacked in all and 10000 entries.
  return RestoreArchive(archive, services_.files.folder, RestoreLimits{}, storeOpens);
}

// Shows what the restored files hold: the three groups through the normal list fill (hover
// texts included), the editor's serial numbers, and the custom pictures with their temporary
// copies, so a picture sent is the one shown.
void Maintenance::ReloadRestoredData() {
  phrases_.ReloadFromStores();
  services_.loop.ProcessPendingEvents();
  emoticons_.LoadCustomEmoticons();
}

void Maintenance::MoveDataFolder() {
  const GbText current = services_.files.folder;
  MovePlan plan;
  // The answer stays kNo unless the plan asks the question.
  Answer answer = Answer::kNo;
  {
    // Picking, planning and the question all happen under one scope. A cancelled pick reaches
    // PlanDataFolderMove as an empty path.
    ModalDialogScope dialog(placement_, services_.activation);
    const GbText picked = services_.dialogs.ChooseFolder("选择文件夹").value_or("");
    plan = PlanDataFolderMove(current, picked, FolderContentsOf);
    if (plan.action == MoveAction::kAskFirst) answer = services_.dialogs.AskYesNoCancel(kQuestionTitle, kQuestionText);
  }
  switch (plan.action) {
    case MoveAction::kNothing: return;
    case MoveAction::kRefuse:
      services_.tips.ShowTip(TipKind::kRefusal, "不能移到数据文件夹里面", 4);
      return;
    case MoveAction::kRefuseTaken:
      services_.tips.ShowTip(TipKind::kRefusal, "目标文件夹里有别的文件，请另选一个", 5);
      return;
    // Yes switches to the data already in the target without copying; No falls through to copy
    // over it; Cancel changes nothing.
    case MoveAction::kAskFirst:
      if (answer == Answer::kCancel) return;
      if (answer == Answer::kYes) {
        SwitchDataFolder(plan.newFolder);  // the old folder stays as it is
        return;
      }
      break;
    case MoveAction::kMove: break;
  }
  // Recorded before the copy, so a failed copy deletes only a folder it created itself.
  const bool existed = PathExists(plan.newFolder);
  const std::optional<std::vector<FolderItem>> copied = CopyFolderVerified(current, plan.newFolder);
  if (!copied) {
    // Nothing is deleted and the data stays where it was; a folder made only for the copy goes.
    if (!existed) DeleteFolderTree(plan.newFolder);
    services_.tips.ShowTip(TipKind::kRefusal, "移动失败，数据仍在原处", 4);
    return;
  }
  // The switch comes only after a verified copy. A failed deletion afterwards leaves both copies
  // and is only logged.
  SwitchDataFolder(plan.newFolder);
  // Only what was copied and read back goes; the folder itself only once that leaves it empty.
  if (IsDriveRoot(current) || !DeleteCopiedItems(current, *copied)) {
    LogFailure("deleting the old data folder after moving it", current);
  }
}

void Maintenance::SwitchDataFolder(const GbText& folder) {
  // The new folder takes effect for later reads and writes before the registry is written. A
  // registry failure is logged and the switch is kept.
  setDataFolder(folder);
  services_.widgets.SetCaption(services_.Control("编辑框_数据路径"), folder);
  if (!services_.shell.WriteRegistryText(kDataFolderRegistryKey, kDataFolderRegistryValue, folder)) {
    LogFailure("recording the moved data folder in the registry", folder);
  }
}

void Maintenance::Wire() {
  // The position in this list is the page index shown in the settings tab, 0 to 2.
  const char* subPages[] = {"超级按钮_聊天设置", "超级按钮_软件设置", "超级按钮_联系作者"};
  const ControlId settingsPages = services_.Control("选择夹2");
  for (int page = 0; page < 3; ++page) {
    // page is captured by value, so each handler keeps its own index.
    services_.widgets.On(services_.Control(subPages[page]), EventKind::kClicked,
               [this, settingsPages, page](const Event&) { services_.widgets.SetPage(settingsPages, page); });
  }
  // Maps each control to the member it runs. The handlers capture this, so the object must outlive
  // the widgets' handlers.
  const std::pair<const char*, void (Maintenance::*)()> buttons[] = {
      {"选择框_开机启动", &Maintenance::OnAutoStartClicked}, {"超级按钮_使用说明", &Maintenance::ShowHelp},
      {"超级按钮_使用说明2", &Maintenance::OpenReleasePage}, {"超级按钮_备份", &Maintenance::Backup},
      {"超级按钮_还原", &Maintenance::Restore},          {"超级按钮_浏览数据文件夹", &Maintenance::MoveDataFolder},
  };
  for (const auto& [name, operation] : buttons) {
    services_.widgets.On(services_.Control(name), EventKind::kClicked,
                         [this, run = operation](const Event&) { (this->*run)(); });
  }
}

}  // namespace quillo
