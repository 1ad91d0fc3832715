/*
 * Routes both HTTP transports to the system's web, the text one asking for its own failure codes,
 * and decodes 8-bit text with iconv. Waiting for a slow answer runs events only on the UI thread.
 */
#include "headless/headless_network.h"

#include <iconv.h>

#include <string>

namespace quillo {

HttpTransportResult HeadlessNetwork::HttpTextExchange(const HttpTransportRequest& request) {
  return system_.web.Exchange(request, true, [this](int ms) { WaitIfOnUiThread(ms); });
}

HttpTransportResult HeadlessNetwork::HttpBytesExchange(const HttpTransportRequest& request) {
  return system_.web.Exchange(request, false, [this](int ms) { WaitIfOnUiThread(ms); });
}

// A worker thread does not wait at all, so its answers come with no delay.
void HeadlessNetwork::WaitIfOnUiThread(int ms) {
  if (loop_.OnUiThread()) loop_.WaitProcessingEvents(ms);
}

std::optional<GbText> HeadlessNetwork::DecodeCodePage(int codePage, std::string_view bytes) {
  const std::string name = "CP" + std::to_string(codePage);
  iconv_t converter = iconv_open("UTF-8", name.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Room for 4 UTF-8 bytes per input byte, plus 4: 10 bytes get a 44-byte buffer.
  std::string utf8(bytes.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* out = utf8.data();
  std::size_t outLeft = utf8.size();
  const std::size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  // An invalid or cut-short sequence fails the whole decoding.
  if (converted == static_cast<std::size_t>(-1)) return std::nullopt;
  utf8.resize(utf8.size() - outLeft);
  return Utf8ToGb(utf8);
}

}  // namespace quillo
