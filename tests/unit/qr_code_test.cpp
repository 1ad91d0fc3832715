// QR codes read back by a QR reader (zbarimg), at the 100-pixel size of the about page.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "../support/temp_folder.h"
#include "core/storage/file.h"
#include "core/pictures/qr_code.h"

namespace quillo {
namespace {

// Writes the PNG into the folder and runs zbarimg on it, returning its output without the trailing
// newline; the bracketed markers cannot equal any test text, so a reader that is missing or fails
// shows up as a mismatch.
std::string Decode(const std::string& png, const std::string& folder) {
  const std::string path = folder + "/code.png";
  EXPECT_TRUE(WriteFileAtomically(path, png));
  std::string output;
  // --raw prints only the decoded data and -q keeps it quiet; stderr is discarded so only the text
  // reaches the pipe.
  FILE* reader = popen(("zbarimg --raw -q '" + path + "' 2>/dev/null").c_str(), "r");
  if (reader == nullptr) return "(no reader)";
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, reader) != nullptr) output += buffer;
  const int status = pclose(reader);
  // pclose returns a wait status, so the exit code must be unpacked before it is checked.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "(not decoded)";
  if (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

TEST(QrCode, ReaderDecodesEveryVersionAtTheAboutPagesSize) {
  testing::TempFolder temp;
  // One text per version, 1 to 6.
  for (const std::string& text :
       {std::string("https://q.app"), std::string("https://quillo.app/releases"),
        std::string("https://quillo.app/feedback?from=about-page&lang=zh"), std::string(60, 'x'),
        std::string(80, 'y'), std::string(106, 'z')}) {
    // 100 is the pixel size used on the about page.
    const std::optional<std::string> png = QrCodePng(text, 100);
    ASSERT_TRUE(png.has_value()) << text;
    EXPECT_EQ(Decode(*png, temp.Path()), text);
  }
}

TEST(QrCode, TooLongTextHasNoCode) {
  // 106 characters still fit while 107 do not; a version n code has 17 + 4n modules, so 21 is
  // version 1 and 41 is version 6.
  EXPECT_FALSE(EncodeQrCode(std::string(107, 'a')).has_value());
  EXPECT_EQ(EncodeQrCode("https://q.app")->size(), 21u);
  EXPECT_EQ(EncodeQrCode(std::string(106, 'a'))->size(), 41u);
}

}  // namespace
}  // namespace quillo
