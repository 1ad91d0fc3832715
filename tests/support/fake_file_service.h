// A file-hosting service, a maker's home page and a message board on the headless web, as the
// update check and the feedback form meet them.
#pragma once

#include <map>
#include <string>

#include "app/application.h"
#include "core/storage/sha256.h"
#include "headless/headless_desktop.h"
#include "net/net_services.h"
#include "net/percent_coding.h"

namespace quillo::testing {

inline constexpr char kHomeSite[] = "home.test:80";
inline constexpr char kListingSite[] = "list.test:80";
inline constexpr char kDownloadSite[] = "dl.test:443";
inline constexpr char kBoardSite[] = "board.test:80";

// Bytes that pass as a Windows program: "MZ", the PE header's offset at 0x3C, "PE\0\0" there.
inline std::string FakeExecutable(std::size_t size = 8192, char fill = 'x') {
  std::string bytes(size, fill);
  bytes.replace(0, 2, "MZ");
  bytes.replace(0x3C, 4, std::string("\x80\0\0\0", 4));
  bytes.replace(0x80, 4, std::string("PE\0\0", 4));
  return bytes;
}

inline std::string HexDigest(std::string_view bytes) {
  std::string hex;
  for (const std::uint8_t byte : Sha256Of(bytes)) {
    hex += "0123456789abcdef"[byte >> 4];
    hex += "0123456789abcdef"[byte & 15];
  }
  return hex;
}

struct FakeFileService {
  GbText folderName = "Quillo发布";
  std::string release = FakeExecutable();
  int releaseStatus = 200;
  GbText downloadUrl = "https://dl.test/q/Quillo.exe";  // the file listing's link
  // The notice of `version` with the release's digest: "19.9.14|Quillo发布|说明 SHA-256 …".
  GbText Notice(std::string_view version) const {
    return GbText(version) + "|" + folderName + "|说明 SHA-256 " + HexDigest(release);
  }
  // The home page's notice.
  GbText notice = Notice("19.9.14");

  // Points the program's settings at the fake and serves it on `web`.
  void Open(HeadlessWeb& web, Application& app) {
    app.settings.WriteSetting(kNetSection, kHomePageKey, "http://home.test/");
    app.settings.WriteSetting(kNetSection, kListingAddressKey, "http://list.test");
    app.settings.WriteSetting(kNetSection, kBoardAddressKey, "http://board.test");
    web.Serve(kHomeSite, [this](const WebRequest&) {
      return WebResponse{.body = "<html><p>0【" + notice + "】0</p></html>"};
    });
    web.Serve(kListingSite, [this](const WebRequest& request) {
      WebResponse response;
      if (request.path.starts_with("/f_ht/ajcx/ml.aspx")) {
        response.body = PercentEncodeUtf8("<ul><li id=\"ml_7\" class=\"gml\"><a>其他</a></li>"
                                          "<li id=\"ml_42\" class=\"gml\"><a>" + folderName +
                                          "</a></li></ul>");
      } else if (request.path.starts_with("/f_ht/ajcx/wj.aspx?cz=dq&mlbh=42&")) {
        response.body = PercentEncodeUtf8("<li><a data-url=\"" + downloadUrl +
                                          "\">Quillo.exe</a></li>");
      } else {
        response.status = 404;
        response.reason = "Not Found";
      }
      return response;
    });
    web.Serve(kDownloadSite, [this](const WebRequest&) {
      return WebResponse{.status = releaseStatus, .body = release};
    });
  }
};

}  // namespace quillo::testing
