/*
 * Runs each of the two requests in three steps: prepare the transport request from the URL, let
 * the network port carry out the exchange, then finish the response from the header block and the
 * body. Failures of the text request become numbered status texts.
 */
#include "net/http_client.h"

#include <utility>

#include "net/http_failure.h"

namespace quillo {
namespace {

TextResponse FailedText(HttpFailure failure) {
  TextResponse response;
  response.status = HttpFailureText(failure);
  return response;
}

}  // namespace

TextResponse HttpTextRequest(Network& network, const TextRequest& request) {
  const std::optional<HttpTransportRequest> prepared = PrepareTextRequest(request);
  // A URL that cannot be split never reaches the network.
  if (!prepared) return FailedText(HttpFailure::kBadUrl);
  HttpTransportResult result = network.HttpTextExchange(*prepared);
  const bool readFailed = result.failure == static_cast<int>(HttpFailure::kRead);
  // A transport number outside HttpFailure's enumerators yields an empty status text. When the
  // headers were never read and nothing failed, the response comes back empty, status included.
  if (result.failure != 0 && !readFailed) return FailedText(static_cast<HttpFailure>(result.failure));
  // Without the header block there is no response to speak of.
  if (!result.headersRead) return readFailed ? FailedText(HttpFailure::kRead) : TextResponse{};
  return FinishTextResponse(request, result.headerBlock, std::move(result.body),
                            [&network](int codePage, std::string_view bytes) {
                              return network.DecodeCodePage(codePage, bytes);
                            });
}

BytesResponse HttpBytesRequest(Network& network, const BytesRequest& request) {
  const std::optional<HttpTransportRequest> prepared = PrepareBytesRequest(request);
  // A bad URL gives an empty response and no exchange.
  if (!prepared) return {};
  HttpTransportResult result = network.HttpBytesExchange(*prepared);
  // The body counts as complete only when the transport both finished and reported no failure.
  return FinishBytesResponse(request, result.headerBlock, std::move(result.body),
                             result.complete && result.failure == 0);
}

}  // namespace quillo
