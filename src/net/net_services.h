// Network services: the update check behind the program-settings page's update button and
// the feedback form on the about page. Owns the service addresses and the maker's account,
// which are settings so that a build or a test can point them elsewhere, and the running
// version with what the update check learnt about it; the update button shows both.
#pragma once

#include "net/update_check.h"
#include "ui/services.h"

namespace quillo {

inline constexpr char kNetSection[] = "网络服务";
inline constexpr char kHomePageKey[] = "发布页地址";
inline constexpr char kListingAddressKey[] = "文件列表地址";
inline constexpr char kBoardAddressKey[] = "留言板地址";
inline constexpr char kMakerAccountKey[] = "作者账号";
inline constexpr char kDefaultHomePage[] = "https://quillo.app/";
inline constexpr char kDefaultListingAddress[] = "https://files.quillo.app";
inline constexpr char kDefaultBoardAddress[] = "https://board.quillo.app";
inline constexpr char kDefaultMakerAccount[] = "vantor88";

// The release this program is: the update check looks for a newer one.
inline const Version kRunningVersion{{19, 9, 13}};

class NetServices : public Services {
 public:
  explicit NetServices(const Services& services);

  // The update button: one check at a time, on a worker thread.
  void CheckForUpdate();
  // The feedback form's submit button.
  void SubmitFeedback();
  void Wire();

  UpdateSources Sources() const;
  GbText BoardAddress() const;
  GbText MakerAccount() const;

  // For tests: runs as `version`, not yet checked.
  void UseRunningVersion(Version version);

 private:
  void FinishUpdateCheck(const UpdateResult& result);
  void ShowUpdateButton();
  GbText FeedbackCategory() const;

  Version running_ = kRunningVersion;
  // A check found no newer release: later clicks only say so, until the program restarts.
  bool upToDate_ = false;  // UI thread only
  bool checking_ = false;  // UI thread only
  bool sending_ = false;   // UI thread only
};

}  // namespace quillo
