/*
 * Drives the window's update check and feedback form. The update button runs RunUpdateCheck on a
 * worker, and its result comes back through the event loop to FinishUpdateCheck. The feedback
 * button sends one request while the UI thread waits. Addresses come from the settings and are
 * checked by SafeWebAddress; the flags checking_, sending_ and upToDate_ stop repeats.
 */
#include "net/net_services.h"

#include <exception>
#include <utility>

#include "core/storage/diagnostic_log.h"
#include "core/text/web_address.h"
#include "net/feedback_form.h"
#include "net/http_client.h"

namespace quillo {
namespace {

constexpr char kUpdateButton[] = "超级按钮_检测更新";
constexpr char kMessageEdit[] = "编辑框_反馈内容";
constexpr char kContactEdit[] = "编辑框_联系方式";

constexpr char kUpToDateText[] = "当前已是最新版本~";
constexpr char kUpToDateCaption[] = "已是最新版本";
constexpr char kUpdatingText[] = "更新中，请稍后....";
constexpr char kUpdatedText[] = "已更新到桌面文件夹";
constexpr char kUpdateFailedText[] = "更新失败！";

}  // namespace

NetServices::NetServices(const Services& services) : services_(services) { ShowUpdateButton(); }

void NetServices::UseRunningVersion(Version version) {
  // A new running version may not be up to date, so the remembered result is cleared and the
  // button shows the new number.
  running_ = std::move(version);
  upToDate_ = false;
  ShowUpdateButton();
}

void NetServices::ShowUpdateButton() {
  services_.widgets.SetCaption(services_.Control(kUpdateButton),
                     upToDate_ ? GbText(kUpToDateCaption) : "V" + VersionText(running_).append(".  检查更新"));
}

UpdateSources NetServices::Sources() const {
  // These two addresses have no earlier key, so only the net section or the default applies.
  return {ReadAddress(kHomePageKey, "", kDefaultHomePage),
          ReadAddress(kListingAddressKey, "", kDefaultListingAddress), MakerAccount()};
}

GbText NetServices::ReadAddress(std::string_view key, std::string_view earlierKey,
                                std::string_view defaultValue) const {
  // The order is the net section's key, then the earlier section's key, then the default.
  GbText address = services_.settings.ReadSetting(kNetSection, key, "");
  if (address.empty() && !earlierKey.empty()) {
    address = services_.settings.ReadSetting(kEarlierAddressSection, earlierKey, "");
  }
  if (address.empty()) return GbText(defaultValue);
  // The settings file may come from someone else: only an address the shell may open is used.
  std::optional<std::string> safe = SafeWebAddress(address);
  if (!safe) {
    // An unsafe address falls back to the default, not to the earlier section's value.
    LogFailure("网络服务地址无效，改用默认地址", key);
    return GbText(defaultValue);
  }
  return *std::move(safe);
}

GbText NetServices::BoardAddress() const {
  return ReadAddress(kBoardAddressKey, kEarlierBoardAddressKey, kDefaultBoardAddress);
}

GbText NetServices::ReleasePage() const {
  return ReadAddress(kReleasePageKey, kEarlierReleasePageKey, kDefaultReleasePage);
}

GbText NetServices::MakerAccount() const {
  // The account is taken as stored, without the address check.
  return services_.settings.ReadSetting(kNetSection, kMakerAccountKey, kDefaultMakerAccount);
}

void NetServices::CheckForUpdate() {
  if (upToDate_) {
    // Once a check has found the version current, later clicks only repeat the tip and reach no
    // network until UseRunningVersion is called.
    services_.tips.ShowTip(TipKind::kOk, kUpToDateText, 3);
    return;
  }
  // A second click while a check runs would race the first one's download.
  if (checking_) return;
  checking_ = true;
  EventLoop& loop = services_.loop;
  // The sources and the running version are copied when the check starts, so settings changed
  // meanwhile do not affect it. The worker and the posted call both use this, so the object must
  // outlive them.
  const bool started = loop.StartWorker([this, &loop, sources = Sources(), running = running_] {
    UpdateResult result;
    try {
      result = RunUpdateCheck(services_.network, services_.shell, sources, running, [this] {
        services_.tips.ShowTip(TipKind::kOk, kUpdatingText, 2);
      });
    } catch (const std::exception& failure) {
      // A check that breaks is a failed update: the button must work again.
      result = {UpdateOutcome::kFailed, failure.what()};
    } catch (...) {
      result = {UpdateOutcome::kFailed, "unknown failure"};
    }
    // The result goes back to the UI thread, where FinishUpdateCheck clears checking_.
    loop.RunOnUiThread([this, result] { FinishUpdateCheck(result); });
  });
  // Without a worker nothing would clear checking_, so the failure is finished here.
  if (!started) FinishUpdateCheck({UpdateOutcome::kFailed, "检查更新的线程未能启动"});
}

void NetServices::FinishUpdateCheck(const UpdateResult& result) {
  checking_ = false;
  TipBox& tips = services_.tips;
  switch (result.outcome) {
    case UpdateOutcome::kUpToDate:
      tips.ShowTip(TipKind::kOk, kUpToDateText, 3);
      // Only this outcome sticks; after an update or a failure, the next click checks again.
      upToDate_ = true;
      ShowUpdateButton();
      break;
    case UpdateOutcome::kUpdated:
      tips.ShowTip(TipKind::kOk, kUpdatedText, 8);
      break;
    case UpdateOutcome::kFailed:
      LogFailure("检查更新", result.detail);
      tips.ShowTip(TipKind::kRefusal, kUpdateFailedText, 3);
      break;
  }
}

GbText NetServices::FeedbackCategory() const {
  const quillo::Control& combo = services_.widgets.Get("组合框_联系作者");
  // A selection in range gives its item; otherwise, as with -1 for no selection, the combo's
  // caption text is used.
  if (combo.selection >= 0 && combo.selection < static_cast<int>(combo.items.size())) {
    return combo.items[combo.selection];
  }
  return combo.caption;
}

void NetServices::SubmitFeedback() {
  // The request lets window events run while it waits: a second click must not send again.
  if (sending_) return;
  Widgets& widgets = services_.widgets;
  TipBox& tips = services_.tips;
  const ControlId messageEdit = services_.Control(kMessageEdit);
  const ControlId contactEdit = services_.Control(kContactEdit);
  const GbText message = widgets.Get(messageEdit).caption;
  const GbText contact = widgets.Get(contactEdit).caption;
  TextRequest request;
  // Built before the checks, because RefuseFeedback measures this URL's query.
  request.url = FeedbackUrl(BoardAddress(), MakerAccount(), FeedbackCategory(), message, contact);
  const FeedbackRefusal refusal = RefuseFeedback(message, contact, request.url);
  if (refusal != FeedbackRefusal::kNone) {
    tips.ShowTip(TipKind::kRefusal, FeedbackRefusalText(refusal),
                 refusal == FeedbackRefusal::kShortContact ? 2 : 3);
    return;
  }

  const TextResponse response = [&] {
    // Sets sending_ for the duration of the request and clears it on leaving, even when an
    // exception is thrown.
    struct Sending {
      bool& flag;
      explicit Sending(bool& f) : flag(f) { flag = true; }
      ~Sending() { flag = false; }
    } sending(sending_);
    return HttpTextRequest(services_.network, request);
  }();
  if (!FeedbackArrived(response.status)) {
    LogFailure("提交反馈", response.status);
    tips.ShowTip(TipKind::kRefusal, kFeedbackNotSentText, 3);
    return;
  }
  tips.ShowTip(TipKind::kOk, kFeedbackSentText, 4);
  // The edits are cleared only after the board took the message.
  widgets.SetCaption(messageEdit, "");
  widgets.SetCaption(contactEdit, "");
}

void NetServices::Wire() {
  Widgets& widgets = services_.widgets;
  widgets.On(services_.Control(kUpdateButton), EventKind::kClicked, [this](const Event&) { CheckForUpdate(); });
  widgets.On(services_.Control("超级按钮_提交反馈"), EventKind::kClicked,
             [this](const Event&) { SubmitFeedback(); });
  // The window takes no focus on a click; while the user types in the form it must.
  WindowActivation& activation = services_.activation;
  for (const char* edit : {kMessageEdit, kContactEdit}) {
    const ControlId control = services_.Control(edit);
    // Each edit turns activation on when it gains focus and off when it loses focus, so the window
    // takes focus only while the form is being typed in.
    widgets.On(control, EventKind::kGotFocus, [&activation](const Event&) { activation.MakeActivatable(); });
    widgets.On(control, EventKind::kLostFocus, [&activation](const Event&) { activation.MakeNonActivating(); });
  }
}

}  // namespace quillo
