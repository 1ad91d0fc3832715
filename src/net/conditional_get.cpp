/*
 * Turns the stored validators into If-None-Match and If-Modified-Since lines, sends one bytes GET
 * and sorts the answer into changed, unchanged or failed. Only a complete 200 replaces the body
 * and the validators; after a 304 the caller keeps using the copy it has.
 */
#include "net/conditional_get.h"

#include "net/http_client.h"
#include "net/http_headers.h"

namespace quillo {
namespace {

// The validators are the answer's ETag and Last-Modified values, one per line.
constexpr char kSeparator = '\n';

// Validators without the separator, as the empty text of a first fetch, send no condition.
// Example: "\"v1\"\nTue" gives "If-None-Match: \"v1\"\r\nIf-Modified-Since: Tue", and "\nTue"
// gives only the second line.
GbText RequestHeaders(const GbText& validators) {
  const std::size_t separator = validators.find(kSeparator);
  if (separator == GbText::npos) return GbText();
  const GbText etag = validators.substr(0, separator);
  const GbText lastModified = validators.substr(separator + 1);
  GbText lines;
  if (!etag.empty()) lines += "If-None-Match: " + etag;
  if (!lastModified.empty()) lines += (lines.empty() ? "" : "\r\n") + ("If-Modified-Since: " + lastModified);
  return lines;
}

}  // namespace

ConditionalGet GetIfChanged(Network& network, const GbText& url, const GbText& validators, std::size_t maxBytes) {
  BytesRequest request{.url = url, .headers = RequestHeaders(validators), .maxBodyBytes = maxBytes};
  BytesResponse response = HttpBytesRequest(network, request);
  ConditionalGet result;
  const int status = StatusCode(response.status);
  if (status == 304) {
    result.outcome = ConditionalGet::Outcome::kUnchanged;
  } else if (status == 200 && response.complete) {
    result.outcome = ConditionalGet::Outcome::kChanged;
    result.body = std::move(response.bytes);
    // Stored even when both headers are absent, as a lone separator, which RequestHeaders turns
    // into no condition lines.
    result.validators = FindHeader(response.headers, "ETag").value_or(GbText()) + kSeparator +
                        FindHeader(response.headers, "Last-Modified").value_or(GbText());
  } else {
    // An empty status means the exchange gave no response at all. A 200 that reaches this branch
    // was cut short or went over the size limit. Any other status, a 404 or a numbered failure
    // text alike, is reported as it came.
    result.failure = response.status.empty() ? GbText("网址连不上") : status == 200 ? GbText("没有收全") : response.status;
  }
  return result;
}

}  // namespace quillo
