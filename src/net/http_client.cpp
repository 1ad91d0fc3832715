#include "net/http_client.h"

#include <utility>

#include "net/http_failure.h"

namespace quillo {
namespace {

std::optional<HttpLogin> LoginOf(const std::optional<BasicCredentials>& credentials) {
  if (!credentials) return std::nullopt;
  return HttpLogin{credentials->user, credentials->password};
}

TextResponse FailedText(HttpFailure failure) {
  TextResponse response;
  response.status = HttpFailureText(failure);
  return response;
}

// The fields both kinds of prepared request carry under the same names.
template <typename Prepared>
HttpTransportRequest CommonTransportFields(const Prepared& prepared) {
  HttpTransportRequest request;
  request.secure = prepared.target.secure;
  request.host = prepared.target.host;
  request.port = prepared.target.port;
  request.path = prepared.target.path;
  request.verb = prepared.verb;
  request.body = prepared.body;
  request.proxyName = prepared.proxyName;
  request.timeoutMs = prepared.timeoutMs;
  request.deadlineMs = prepared.deadlineMs;
  request.cookieJar = prepared.cookieJar;
  request.followRedirects = prepared.followRedirects;
  request.maxBodyBytes = prepared.maxBodyBytes;
  return request;
}

}  // namespace

HttpTransportRequest TransportRequestOf(const PreparedTextRequest& prepared) {
  HttpTransportRequest request = CommonTransportFields(prepared);
  request.headers = prepared.headerBlock;
  request.serverLogin = LoginOf(prepared.serverCredentials);
  request.proxyLogin = LoginOf(prepared.proxyCredentials);
  return request;
}

HttpTransportRequest TransportRequestOf(const PreparedBytesRequest& prepared) {
  HttpTransportRequest request = CommonTransportFields(prepared);
  request.headers = prepared.headerText;
  request.userAgent = prepared.userAgent;
  return request;
}

TextResponse HttpTextRequest(Network& network, const TextRequest& request) {
  const std::optional<PreparedTextRequest> prepared = PrepareTextRequest(request);
  if (!prepared) return FailedText(HttpFailure::kBadUrl);
  HttpTransportResult result = network.HttpTextExchange(TransportRequestOf(*prepared));
  const bool readFailed = result.failure == static_cast<int>(HttpFailure::kRead);
  if (result.failure != 0 && !readFailed) return FailedText(static_cast<HttpFailure>(result.failure));
  // Without the header block there is no response to speak of.
  if (!result.headersRead) return readFailed ? FailedText(HttpFailure::kRead) : TextResponse{};
  return FinishTextResponse(request, result.headerBlock, std::move(result.body),
                            [&network](int codePage, std::string_view bytes) {
                              return network.DecodeCodePage(codePage, bytes);
                            });
}

BytesResponse HttpBytesRequest(Network& network, const BytesRequest& request) {
  const std::optional<PreparedBytesRequest> prepared = PrepareBytesRequest(request);
  if (!prepared) return {};
  HttpTransportResult result = network.HttpBytesExchange(TransportRequestOf(*prepared));
  return FinishBytesResponse(request, result.headerBlock, std::move(result.body),
                             result.complete && result.failure == 0);
}

}  // namespace quillo
