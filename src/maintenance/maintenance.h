// Data maintenance: backup and restore, moving the data folder, auto-start, the help file, the
// release page and the settings panel's sub-pages.
#pragma once

#include <functional>

#include "emoticons/emoticons.h"
#include "net/net_services.h"
#include "phrases/phrase_library.h"
#include "placement/placement.h"
#include "ui/services.h"

namespace quillo {

// The release button's caption is a setting, so a fork can name its page; the page itself is
// one of the network services' addresses.
inline constexpr char kReleaseCaptionSection[] = "基本配置";
inline constexpr char kReleaseCaptionKey[] = "发布网址标题";
inline constexpr char kDefaultReleaseCaption[] = "访问发布页面";

struct RestoreOutcome;

class Maintenance {
 public:
  Maintenance(const Services& services, Placement& placement, PhraseLibrary& phrases,
              Emoticons& emoticons, const NetServices& net);

  // Start-up steps: the data folder's path in its edit and the release button's caption once
  // the folder is known; once the window shows, the about page's two codes (the release page,
  // the board the feedback goes to); later, auto-start following a moved program file.
  void ShowDataFolder();
  void ShowAddressCodes();
  void RestoreAutoStart();
  void ShowHelp();
  void Wire();

  void Backup();
  void Restore();
  void OpenReleasePage();
  void OnAutoStartClicked();
  // "浏览": moves the data folder to a folder the user picks, or switches to the data there.
  void MoveDataFolder();

  // Set by the composition root, which owns the data folder's paths: makes `folder` the data
  // folder for every later read and write.
  std::function<void(const GbText& folder)> setDataFolder = [](const GbText&) {};

 private:
  RestoreOutcome RestoreFrom(const GbText& archive);
  void SwitchDataFolder(const GbText& folder);
  void ReloadRestoredData();

  Services services_;
  Placement& placement_;
  PhraseLibrary& phrases_;
  Emoticons& emoticons_;
  const NetServices& net_;
};

}  // namespace quillo
