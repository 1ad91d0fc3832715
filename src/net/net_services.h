// Network services: the update check behind the program-settings page's update button and
// the feedback form on the about page. The one owner of every service address (the others ask
// it) and of the maker's account, which are settings so that a build or a test can point them
// elsewhere, and of the running version with what the update check learnt about it; the
// update button shows both.
#pragma once

#include "net/update_check.h"
#include "ui/services.h"

namespace quillo {

inline constexpr char kNetSection[] = "网络服务";
inline constexpr char kHomePageKey[] = "发布页地址";
inline constexpr char kListingAddressKey[] = "文件列表地址";
inline constexpr char kBoardAddressKey[] = "留言板地址";
inline constexpr char kMakerAccountKey[] = "作者账号";
inline constexpr char kReleasePageKey[] = "发布网址";
inline constexpr char kDefaultHomePage[] = "https://quillo.app/";
inline constexpr char kDefaultListingAddress[] = "https://files.quillo.app";
inline constexpr char kDefaultBoardAddress[] = "https://board.quillo.app";
inline constexpr char kDefaultMakerAccount[] = "vantor88";
inline constexpr char kDefaultReleasePage[] = "https://quillo.app/releases";

// Earlier versions kept the release page and the board under these keys; a value found there
// is still honoured when the network section names none.
inline constexpr char kEarlierAddressSection[] = "基本配置";
inline constexpr char kEarlierReleasePageKey[] = "发布网址";
inline constexpr char kEarlierBoardAddressKey[] = "反馈网址";

// The release this program is: the update check looks for a newer one.
inline const Version kRunningVersion{{19, 9, 13}};

class NetServices {
 public:
  explicit NetServices(const Services& services);

  // The update button: one check at a time, on a worker thread.
  void CheckForUpdate();
  // The feedback form's submit button.
  void SubmitFeedback();
  void Wire();

  UpdateSources Sources() const;
  // The message board the feedback goes to.
  GbText BoardAddress() const;
  GbText MakerAccount() const;
  // The page the release button opens.
  GbText ReleasePage() const;

  // For tests: runs as `version`, not yet checked.
  void UseRunningVersion(Version version);

 private:
  void FinishUpdateCheck(const UpdateResult& result);
  void ShowUpdateButton();
  GbText FeedbackCategory() const;
  // The network section's value, else the one an earlier version kept under `earlierKey` (when
  // not empty), else `defaultValue`; also `defaultValue`, logged, when the address found is none
  // the shell may open.
  GbText ReadAddress(std::string_view key, std::string_view earlierKey, std::string_view defaultValue) const;

  Services services_;
  Version running_ = kRunningVersion;
  // A check found no newer release: later clicks only say so, until the program restarts.
  bool upToDate_ = false;  // UI thread only
  bool checking_ = false;  // UI thread only
  bool sending_ = false;   // UI thread only
};

}  // namespace quillo
