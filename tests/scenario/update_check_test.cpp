/*
 * Scenario tests for the update check behind the kButton button, run against a headless system and
 * the FakeFileService on its headless web. A click reads a notice on the home page, compares its
 * version with the running one, finds the release folder and link in the file listing, downloads
 * the file, checks it against the notice's SHA-256, and writes it with a Zone.Identifier mark into
 * a desktop folder named after the version. ClickAndFinish joins the worker threads, so each test
 * can read the tip label, the button caption and the web's request log right after it. Failing
 * cases must write nothing and leave the button ready to check again.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "../support/fake_file_service.h"
#include "../support/program.h"
#include "../support/temp_folder.h"
#include "core/storage/diagnostic_log.h"
#include "core/storage/file.h"
#include "core/storage/sha256.h"

namespace quillo {
namespace {

constexpr char kButton[] = "超级按钮_检测更新";

// The Zone.Identifier content expected for a download whose bytes came from hostUrl, with CRLF
// line ends; the tests compare it byte for byte.
std::string ZoneMark(std::string_view hostUrl) {
  return "[ZoneTransfer]\r\nZoneId=3\r\nHostUrl=" + std::string(hostUrl) + "\r\n";
}

class UpdateCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program.Start());
    service.Open(system.web, *program.app);
  }
  void ClickAndFinish() {
    program.backend.Click(kButton);
    // The check runs on a worker, so the results are only there once it has been joined.
    program.desktop.loop.JoinWorkers();
  }
  GbText Tip() { return program.Get("透明标签_提示信息").caption; }
  GbText Desktop() { return program.desktop.shell.FolderPath(SpecialFolder::kDesktop); }
  GbText ReleasePath(const GbText& version) { return Desktop() + "QuilloV" + version + "\\Quillo.exe"; }
  // Where the native build keeps the program's Zone.Identifier stream.
  GbText ZoneMarkPath(const GbText& version) { return ReleasePath(version) + ":Zone.Identifier"; }
  // Counts the logged requests whose host is exactly `host`, without its port, e.g. "home.test" or
  // "dl.test".
  int RequestsTo(std::string_view host) {
    int count = 0;
    for (const WebRequest& request : system.web.Requests()) count += request.host == host;
    return count;
  }

  testing::TempFolder temp;
  HeadlessSystem system{temp.Path()};
  testing::Program program{system};
  testing::FakeFileService service;
};

TEST_F(UpdateCheckTest, NewerReleaseIsDownloadedIntoItsDesktopFolder) {
  ClickAndFinish();
  EXPECT_EQ(ReadWholeFile(ReleasePath("19.9.14")), service.release);
  EXPECT_EQ(Tip(), "已更新到桌面文件夹");
  EXPECT_EQ(program.Get(kButton).caption, "V19.9.13.  检查更新");  // the next click checks again
  const std::vector<WebRequest> requests = system.web.Requests();
  // Four requests in all: the second asks the folder listing with the maker account as _dlmc, and
  // the fourth fetches the release from the listing's link.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[1].path, "/f_ht/ajcx/ml.aspx?cz=ml_dq&_dlmc=vantor88&_dlmm=");
  EXPECT_EQ(requests[3].path, "/q/Quillo.exe");
  EXPECT_EQ(ReadWholeFile(ZoneMarkPath("19.9.14")), ZoneMark("https://dl.test/q/Quillo.exe"));
}

TEST_F(UpdateCheckTest, VersionsCompareAsNumbersPartByPart) {
  struct Case {
    const char* running;
    const char* notice;
    bool downloads;
  };
  const Case cases[] = {
      {"19.9.13", "19.10.1", true}, {"19.9.13", "19.9.13", false}, {"19.9.13", "19.9.9", false},
      {"19.9.13", "20", true},      {"20.1", "20.0.9", false},     {"20.1", "20.1.1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.running) + " / " + c.notice);
    // Setting the running version again brings back the check caption, so each case starts a real
    // check even after an earlier case left "已是最新版本".
    program.app->net.UseRunningVersion(*ParseVersion(c.running));
    const GbText checkCaption = "V" + GbText(c.running) + ".  检查更新";
    EXPECT_EQ(program.Get(kButton).caption, checkCaption);
    service.notice = service.Notice(c.notice);
    ClickAndFinish();
    EXPECT_EQ(PathExists(ReleasePath(c.notice)), c.downloads);
    EXPECT_EQ(program.Get(kButton).caption, c.downloads ? checkCaption : "已是最新版本");
  }
}

// Once a check has found nothing newer, later clicks only show the tip and send no request.
TEST_F(UpdateCheckTest, UpToDateIsRememberedAndAskedNoMore) {
  service.notice = "19.9.13|Quillo发布|x";
  ClickAndFinish();
  EXPECT_EQ(Tip(), "当前已是最新版本~");
  EXPECT_EQ(program.Get(kButton).caption, "已是最新版本");
  const std::size_t asked = system.web.Requests().size();
  ClickAndFinish();
  EXPECT_EQ(Tip(), "当前已是最新版本~");
  EXPECT_EQ(system.web.Requests().size(), asked);
}

TEST_F(UpdateCheckTest, NoticesWithoutThreeFieldsAreNoNews) {
  // A notice with two fields, an empty page, and one whose version has a part that is not a
  // number: each is read once and treated as nothing new, and the download site is never asked.
  for (const char* page : {"19.9.14|Quillo发布", "", "19.9.x|Quillo发布|y"}) {
    SCOPED_TRACE(page);
    program.app->net.UseRunningVersion(kRunningVersion);
    service.notice = page;
    const int asked = RequestsTo("home.test");
    ClickAndFinish();
    EXPECT_EQ(RequestsTo("home.test"), asked + 1);
    EXPECT_EQ(program.Get(kButton).caption, "已是最新版本");
    EXPECT_EQ(RequestsTo("dl.test"), 0);
  }
}

// Each case breaks one step of the chain, and every one must end as a failed update with no
// version folder on the desktop and the button back to its check caption.
TEST_F(UpdateCheckTest, AnythingButAVerifiedProgramWritesNothing) {
  struct Case {
    const char* what;
    std::function<void(testing::FakeFileService&, HeadlessWeb&)> arrange;
  };
  const Case cases[] = {
      {"an error page", [](auto& s, auto&) { s.releaseStatus = 404; }},
      {"an HTML page served as the release",
       [](auto& s, auto&) { s.release = "<html>" + std::string(9000, ' ') + "</html>"; }},
      {"an empty body", [](auto& s, auto&) { s.release.clear(); }},
      {"a listing without the folder", [](auto& s, auto&) { s.folderName = "别的文件夹"; }},
      {"a hash that does not match",
       [](auto& s, auto&) { s.notice = "19.9.14|Quillo发布|" + std::string(64, 'a'); }},
      {"a notice without a hash", [](auto& s, auto&) { s.notice = "19.9.14|Quillo发布|说明"; }},
      {"a hash one digit short",
       [](auto& s, auto&) { s.notice = "19.9.14|Quillo发布|" + testing::HexDigest(s.release).substr(1); }},
      {"a download cut off", [](auto& s, HeadlessWeb& web) {
         web.Serve(testing::kDownloadSite, [&s](const WebRequest&) {
           return WebResponse{.body = s.release, .breaksOff = true};
         });
       }},
      {"the service down", [](auto&, HeadlessWeb& web) { web.TakeDown(testing::kListingSite); }},
      {"the home page down", [](auto&, HeadlessWeb& web) { web.TakeDown(testing::kHomeSite); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Copy-assigning a fresh fake keeps `service` at the same address, which the handlers capture;
    // Open then serves all three sites again, replacing a handler that an earlier case swapped or
    // took down.
    testing::FakeFileService fresh;
    service = fresh;
    service.Open(system.web, *program.app);
    c.arrange(service, system.web);
    ClickAndFinish();
    EXPECT_EQ(Tip(), "更新失败！");
    EXPECT_EQ(program.Get("透明标签_Okno").caption, "NO");
    EXPECT_FALSE(PathExists(Desktop() + "QuilloV19.9.14"));
    EXPECT_EQ(program.Get(kButton).caption, "V19.9.13.  检查更新");
  }
}

TEST_F(UpdateCheckTest, ACheckThatThrowsEndsAsAFailedUpdateAndTheButtonWorksAgain) {
  // The home page handler throws inside the worker.
  system.web.Serve(testing::kHomeSite, [](const WebRequest&) -> WebResponse {
    throw std::runtime_error("home page handler broke");
  });
  ClickAndFinish();
  EXPECT_EQ(Tip(), "更新失败！");
  ASSERT_FALSE(RecentFailures().empty());
  // The failure log names the check with the "检查更新: " prefix followed by the exception's message.
  EXPECT_NE(RecentFailures().back().find("检查更新: home page handler broke"), GbText::npos);
  // Serving the working handler again shows that the button was not left busy after the throw.
  service.Open(system.web, *program.app);
  ClickAndFinish();
  EXPECT_EQ(Tip(), "已更新到桌面文件夹");
}

TEST_F(UpdateCheckTest, ACheckWhoseThreadCannotStartEndsAsAFailedUpdateAndTheButtonWorksAgain) {
  // With workers refused, the failure shows at once on the click itself, with no join, and no
  // request is sent.
  program.desktop.loop.RefuseWorkers(true);
  program.backend.Click(kButton);
  EXPECT_EQ(Tip(), "更新失败！");
  ASSERT_FALSE(RecentFailures().empty());
  EXPECT_NE(RecentFailures().back().find("检查更新: "), GbText::npos);
  EXPECT_EQ(RequestsTo("home.test"), 0);
  program.desktop.loop.RefuseWorkers(false);
  ClickAndFinish();
  EXPECT_EQ(Tip(), "已更新到桌面文件夹");
}

// An old program and an old mark in an existing version folder are both replaced by the download
// and a fresh mark.
TEST_F(UpdateCheckTest, AnExistingFolderIsReusedAndItsMarkRenewed) {
  ASSERT_TRUE(CreateFolder(Desktop() + "QuilloV19.9.14"));
  ASSERT_TRUE(WriteFileAtomically(ReleasePath("19.9.14"), "old"));
  ASSERT_TRUE(WriteFileAtomically(ZoneMarkPath("19.9.14"), "[ZoneTransfer]\r\nZoneId=0\r\n"));
  ClickAndFinish();
  EXPECT_EQ(ReadWholeFile(ReleasePath("19.9.14")), service.release);
  EXPECT_EQ(ReadWholeFile(ZoneMarkPath("19.9.14")), ZoneMark("https://dl.test/q/Quillo.exe"));
}

TEST_F(UpdateCheckTest, ANoticeWithoutAHashAsksForNoDownload) {
  service.notice = "19.9.14|Quillo发布|说明";
  ClickAndFinish();
  EXPECT_EQ(Tip(), "更新失败！");
  // The digest is checked before any request to the listing or download site, and the failure log
  // names SHA-256.
  EXPECT_EQ(RequestsTo("list.test") + RequestsTo("dl.test"), 0);
  ASSERT_FALSE(RecentFailures().empty());
  EXPECT_NE(RecentFailures().back().find("SHA-256"), GbText::npos);
}

// Every address the download goes to is https, or plain http on this computer; the first
// one that is not is never asked, and the zone mark names the one the bytes came from.
TEST_F(UpdateCheckTest, EveryHopOfTheDownloadStaysOnHttps) {
  struct Case {
    const char* what;
    GbText link;      // the file listing's
    GbText location;  // where dl.test redirects; empty: it serves the release
    GbText site;      // the site that serves the release at the end
    GbText finalUrl;  // empty: refused, and `site` is never asked
  };
  const Case cases[] = {
      {"https throughout", "https://dl.test/q/Quillo.exe", "", "dl.test:443",
       "https://dl.test/q/Quillo.exe"},
      {"a redirect to https elsewhere", "https://dl.test/q/Quillo.exe",
       "https://mirror.test/f/Quillo.exe", "mirror.test:443", "https://mirror.test/f/Quillo.exe"},
      {"a redirect to a path on the host", "https://dl.test/q/Quillo.exe", "../f/Quillo.exe",
       "dl.test:443", "https://dl.test/f/Quillo.exe"},
      {"a redirect to plain http", "https://dl.test/q/Quillo.exe",
       "http://mirror.test/f/Quillo.exe", "mirror.test:80", ""},
      {"a redirect to plain http without a scheme", "https://dl.test/q/Quillo.exe",
       "mirror.test:443/f/Quillo.exe", "mirror.test:443", ""},
      {"a redirect to a host that only looks like loopback", "https://dl.test/q/Quillo.exe",
       "http://127.0.0.1.mirror.test/f/Quillo.exe", "127.0.0.1.mirror.test:80", ""},
      {"a link to plain http", "http://mirror.test/f/Quillo.exe", "", "mirror.test:80", ""},
      {"a redirect to loopback http", "https://dl.test/q/Quillo.exe",
       "http://127.0.0.1:8080/f/Quillo.exe", "127.0.0.1:8080", "http://127.0.0.1:8080/f/Quillo.exe"},
      {"a link to localhost http", "http://localhost:8080/f/Quillo.exe", "", "localhost:8080",
       "http://localhost:8080/f/Quillo.exe"},
  };
  // Each case gets its own system and program, so the request log and the served handlers start
  // clean.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder otherTemp;
    HeadlessSystem other{otherTemp.Path()};
    testing::Program fresh{other};
    ASSERT_TRUE(fresh.Start());
    testing::FakeFileService files;
    files.downloadUrl = c.link;
    files.Open(other.web, *fresh.app);
    // Each site serves the release; dl.test redirects what is asked below /q/.
    other.web.Serve(c.site, [&files](const WebRequest&) { return WebResponse{.body = files.release}; });
    if (!c.location.empty()) {
      other.web.Serve(testing::kDownloadSite, [&c, &files](const WebRequest& request) {
        // Paths outside /q/ serve the release directly: "../f/Quillo.exe" asked from /q/Quillo.exe
        // resolves to /f/Quillo.exe on dl.test, and that is where the bytes come from.
        if (!request.path.starts_with("/q/")) return WebResponse{.body = files.release};
        return WebResponse{.status = 302, .reason = "Found", .headers = "Location: " + c.location + "\r\n"};
      });
    }
    fresh.backend.Click(kButton);
    fresh.desktop.loop.JoinWorkers();

    const GbText program = fresh.desktop.shell.FolderPath(SpecialFolder::kDesktop) + "QuilloV19.9.14\\Quillo.exe";
    if (c.finalUrl.empty()) {
      EXPECT_EQ(fresh.Get("透明标签_提示信息").caption, "更新失败！");
      EXPECT_FALSE(PathExists(program));
      // A refused hop must never be asked, so no logged request may carry the site's host and
      // port.
      for (const WebRequest& request : other.web.Requests()) {
        EXPECT_NE(request.host + ":" + std::to_string(request.port), c.site);
      }
    } else {
      EXPECT_EQ(ReadWholeFile(program), files.release);
      // The mark names the last address in the chain, e.g. the mirror after a redirect, not the
      // listing's link.
      EXPECT_EQ(ReadWholeFile(program + ":Zone.Identifier"), ZoneMark(c.finalUrl));
    }
  }
}

TEST_F(UpdateCheckTest, AProgramThatCannotBeMarkedIsNotLeftBehind) {
  ASSERT_TRUE(CreateFolder(Desktop() + "QuilloV19.9.14"));
  // A folder in the place of the mark makes writing it fail, and the program written just before
  // it must then be removed.
  ASSERT_TRUE(CreateFolder(ZoneMarkPath("19.9.14")));  // the mark cannot be written there
  ClickAndFinish();
  EXPECT_EQ(Tip(), "更新失败！");
  EXPECT_FALSE(PathExists(ReleasePath("19.9.14")));
}

TEST_F(UpdateCheckTest, SecondClickWhileACheckRunsStartsNoSecondCheck) {
  // With posts held, the message that ends the check stays queued, so the check still counts as
  // running when the second click comes.
  program.desktop.loop.HoldPosts(true);  // the first check's end has not reached the UI thread
  program.backend.Click(kButton);
  program.backend.Click(kButton);
  program.desktop.loop.JoinWorkers();
  // Only one home page request shows that the second click started nothing.
  EXPECT_EQ(RequestsTo("home.test"), 1);
  program.desktop.loop.HoldPosts(false);
  program.desktop.loop.ProcessPendingEvents();
  EXPECT_EQ(Tip(), "已更新到桌面文件夹");
  ClickAndFinish();  // once it has ended, the next click checks again
  EXPECT_EQ(RequestsTo("home.test"), 2);
}

TEST_F(UpdateCheckTest, TheCheckRunsOffTheUiThreadAndTheUiStaysFree) {
  program.desktop.loop.HoldPosts(true);
  program.backend.Click(kButton);
  program.desktop.loop.JoinWorkers();
  // The download is done, yet nothing of it has touched the controls from the worker, the
  // "更新中" tip at its start included: the tip box shows it on the UI thread.
  EXPECT_TRUE(PathExists(ReleasePath("19.9.14")));
  EXPECT_EQ(program.backend.ChangesOffUiThread(), 0);
  // Even the start tip reaches the controls only through a post to the UI thread, so while posts
  // are held neither tip has arrived.
  EXPECT_NE(Tip(), "更新中，请稍后....");
  EXPECT_NE(Tip(), "已更新到桌面文件夹");
  program.desktop.loop.HoldPosts(false);
  program.desktop.loop.ProcessPendingEvents();
  EXPECT_EQ(Tip(), "已更新到桌面文件夹");
}

TEST_F(UpdateCheckTest, DefaultsAreHttpsAndSettingsMoveTheServices) {
  EXPECT_EQ(program.app->net.Sources().homePage, "http://home.test/");
  testing::TempFolder otherTemp;
  HeadlessSystem other{otherTemp.Path()};
  testing::Program fresh{other};
  ASSERT_TRUE(fresh.Start());
  // A program started without the fake's settings shows the built-in addresses.
  const UpdateSources defaults = fresh.app->net.Sources();
  EXPECT_TRUE(defaults.homePage.starts_with("https://"));
  EXPECT_TRUE(defaults.listingAddress.starts_with("https://"));
  EXPECT_TRUE(fresh.app->net.BoardAddress().starts_with("https://"));
  EXPECT_EQ(fresh.app->net.MakerAccount(), "vantor88");
}

}  // namespace
}  // namespace quillo
