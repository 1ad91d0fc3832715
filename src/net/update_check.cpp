#include "net/update_check.h"

#include "core/storage/file.h"
#include "net/bytes_request.h"
#include "net/http_client.h"
#include "net/http_headers.h"
#include "net/listing.h"
#include "net/percent_coding.h"
#include "net/release_file.h"
#include "net/release_notice.h"
#include "net/url.h"

namespace quillo {
namespace {

constexpr char kReleaseFileName[] = "\\Quillo.exe";
// Where Windows looks for the zone a file came from before it runs it; the native build keeps
// it as a file of that name beside the program.
constexpr char kZoneStream[] = ":Zone.Identifier";

// A listing as text: GET without following redirects, decoded from percent-escaped UTF-8.
std::optional<GbText> FetchListing(Network& network, const GbText& url) {
  BytesRequest request;
  request.url = url;
  request.noRedirect = true;
  const BytesResponse response = HttpBytesRequest(network, request);
  if (StatusCode(response.status) != 200 || !response.complete) return std::nullopt;
  return PercentDecode(response.bytes, true);
}

const char* ReleaseCheckText(ReleaseCheck check) {
  switch (check) {
    case ReleaseCheck::kAccepted: return "可用";
    case ReleaseCheck::kNotDownloaded: return "下载未完成或状态不是200";
    case ReleaseCheck::kImplausibleSize: return "大小不合理";
    case ReleaseCheck::kNotExecutable: return "不是Windows程序";
    case ReleaseCheck::kDigestMismatch: return "SHA-256不符";
    case ReleaseCheck::kInsecureHop: return "地址不是https";
  }
  return "";
}

UpdateResult Failed(GbText detail) { return {UpdateOutcome::kFailed, std::move(detail)}; }

// Marks `program` as downloaded from the internet, so that the system checks it before it runs.
bool WriteZoneMark(const GbText& program, std::string_view url) {
  const GbText stream = program + kZoneStream;
  DeleteFileAt(stream);  // a mark left by an earlier download
  std::optional<File> file = File::Open(stream, FileMode::kCreateNew);
  const std::string mark = InternetZoneMark(url);
  return file && file->WriteAt(0, mark.data(), mark.size());
}

}  // namespace

GbText LookupDownloadUrl(Network& network, const UpdateSources& sources,
                         std::string_view folderName) {
  const std::optional<GbText> folders =
      FetchListing(network, FolderListingUrl(sources.listingAddress, sources.account));
  if (!folders) return {};
  const std::optional<GbText> folderId = FolderIdFromListing(*folders, folderName);
  if (!folderId) return {};
  const GbText listingUrl = FileListingUrl(sources.listingAddress, *folderId, sources.account);
  const std::optional<GbText> files = FetchListing(network, listingUrl);
  if (!files) return {};
  const std::optional<GbText> fileUrl = FirstFileUrlFromListing(*files);
  if (!fileUrl) return {};
  return ResolveUrl(listingUrl, *fileUrl);
}

UpdateResult RunUpdateCheck(Network& network, SystemShell& shell, const UpdateSources& sources,
                            const Version& running, const std::function<void()>& downloadStarts) {
  TextRequest pageRequest;
  pageRequest.url = sources.homePage;
  const TextResponse page = HttpTextRequest(network, pageRequest);
  const int status = StatusCode(page.status);
  // A page that could not be read says nothing about the newest release.
  if (status < 200 || status > 299) return Failed("发布页: " + page.status);

  const std::optional<ReleaseNotice> notice = ParseReleaseNotice(page.text);
  if (!notice || CompareVersions(notice->version, running) <= 0) {
    return {UpdateOutcome::kUpToDate, {}};
  }
  // Without the maker's digest nothing tells the release from whatever a server hands out.
  if (!notice->sha256) return Failed("发布通知没有SHA-256");
  downloadStarts();

  const GbText url = LookupDownloadUrl(network, sources, notice->folderName);
  if (url.empty()) return Failed("列表中找不到文件夹 " + notice->folderName);
  const ReleaseDownload download = DownloadRelease(network, url);
  const ReleaseCheck check = CheckReleaseDownload(download, *notice->sha256);
  if (check != ReleaseCheck::kAccepted) {
    return Failed(download.url + " " + download.response.status + ": " + ReleaseCheckText(check));
  }

  const GbText folder = shell.FolderPath(SpecialFolder::kDesktop) + ReleaseFolderName(*notice);
  const GbText program = folder + kReleaseFileName;
  const bool folderIsNew = !PathExists(folder);
  if (!CreateFolder(folder)) return Failed("创建文件夹 " + folder);
  if (!WriteFileAtomically(program, download.response.bytes)) {
    if (folderIsNew) RemoveFolder(folder);
    return Failed("写入 " + program);
  }
  // An unmarked program would run unchecked: it goes again.
  if (!WriteZoneMark(program, download.url)) {
    DeleteFileAt(program + kZoneStream);
    DeleteFileAt(program);
    if (folderIsNew) RemoveFolder(folder);
    return Failed("标记来源 " + program);
  }
  return {UpdateOutcome::kUpdated, {}};
}

}  // namespace quillo
