#include "core/text/web_address.h"

#include "core/text/text.h"

namespace quillo {
namespace {

// The shell reads a backslash as a path, spaces and quotes as the end of a program's name and
// the start of its arguments, and control bytes end or split the text.
bool HasRefusedByte(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '\\' || c == ' ' || c == '"' || c == '\'' || c == '`') {
      return true;
    }
  }
  return false;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && EqualsIgnoringAsciiCase(text.substr(0, start.size()), start);
}

// The host ends where the path, query or fragment starts; after a user name it starts again.
bool HasHost(std::string_view rest) {
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  const std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority.remove_prefix(at + 1);
  return !authority.empty() && authority.front() != ':';
}

}  // namespace

std::optional<WebAddress> ParseWebAddress(std::string_view text) {
  if (HasRefusedByte(text)) return std::nullopt;
  for (std::string_view scheme : {"http", "https"}) {
    const std::string start = std::string(scheme) + "://";
    if (StartsWithIgnoringCase(text, start)) {
      const std::string_view rest = text.substr(start.size());
      if (!HasHost(rest)) return std::nullopt;
      return WebAddress{std::string(scheme), std::string(rest)};
    }
  }
  if (StartsWithIgnoringCase(text, "www.")) {
    if (!HasHost(text.substr(4))) return std::nullopt;
    return WebAddress{"http", std::string(text)};
  }
  for (std::string_view scheme : {"mailto", "tencent", "weixin", "dingtalk", "aliim"}) {
    if (text.size() > scheme.size() + 1 && StartsWithIgnoringCase(text, scheme) &&
        text[scheme.size()] == ':') {
      return WebAddress{std::string(scheme), std::string(text.substr(scheme.size() + 1))};
    }
  }
  return std::nullopt;
}

std::string RebuildWebAddress(const WebAddress& address) {
  const bool web = address.scheme == "http" || address.scheme == "https";
  return address.scheme + (web ? "://" : ":") + address.rest;
}

std::optional<std::string> SafeWebAddress(std::string_view text) {
  const std::optional<WebAddress> address = ParseWebAddress(text);
  if (!address) return std::nullopt;
  return RebuildWebAddress(*address);
}

}  // namespace quillo
