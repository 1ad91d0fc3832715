// The addresses that may be handed to the shell: web pages, mail and the chat programs' links.
// An address can come from a backup or a settings file someone else made, and the shell runs
// programs and scripts as readily as it opens pages, so it is given only an address rebuilt
// from its parsed parts, never the stored text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillo {

struct WebAddress {
  // In lower case, without its separator: "http", "https", "mailto", "tencent", "weixin",
  // "dingtalk" or "aliim". An address written "www.…" has "http".
  std::string scheme;
  // What follows "scheme://" (http, https) or "scheme:" (the others); never empty.
  std::string rest;
};

// Parses `text` (in any case): "http://", "https://" or "www." followed by a host, or "mailto:",
// "tencent:", "weixin:", "dingtalk:", "aliim:" followed by something. Refused: anything else,
// and any backslash, space, quote, backquote or control byte anywhere in the text. The check is
// on bytes, so a GB18030 character whose second byte is a backslash's is refused too.
std::optional<WebAddress> ParseWebAddress(std::string_view text);

// The text the shell is given: "scheme://rest" or "scheme:rest".
std::string RebuildWebAddress(const WebAddress& address);

// `text` parsed and rebuilt, or nothing when it is no address the shell may open.
std::optional<std::string> SafeWebAddress(std::string_view text);

}  // namespace quillo
