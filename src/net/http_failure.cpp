/*
 * Maps each numbered failure to the text a request reports in its status. The number comes first,
 * so StatusCode reads it back and no failure passes for a 2xx.
 */
#include "net/http_failure.h"

namespace quillo {

GbText HttpFailureText(HttpFailure failure) {
  switch (failure) {
    case HttpFailure::kNoPlatformSupport: return "700 当前系统不支持WinHttp服务!";
    case HttpFailure::kBadUrl: return "701 解析URL地址失败!";
    case HttpFailure::kSession: return "702 创建WinHttp会话失败!";
    case HttpFailure::kConnection: return "703 创建WinHttp连接失败!";
    case HttpFailure::kOpenRequest: return "704 创建WinHttp请求失败!";
    case HttpFailure::kTimeouts: return "705 设置超时时间失败!";
    case HttpFailure::kCredentials: return "707 设置代理凭证失败!";
    case HttpFailure::kCookieOption: return "708 禁止自动设置Cookies失败!";
    case HttpFailure::kRedirectOption: return "709 重定向设置失败!";
    case HttpFailure::kHeaders: return "710 设置协议头失败!";
    case HttpFailure::kSend: return "711 发送请求失败!";
    case HttpFailure::kNoResponse: return "712 服务器未响应!";
    case HttpFailure::kRead: return "713 读取数据失败!";
  }
  // Reached for a number cast from the transport that has no enumerator, such as 706; the status
  // is then empty.
  return {};
}

}  // namespace quillo
