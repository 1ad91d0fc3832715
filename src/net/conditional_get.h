// A file fetched over HTTP only when it changed since the last fetch, as the server tells by
// its ETag or Last-Modified answer.
#pragma once

#include <cstddef>
#include <string>

#include "core/ports/network.h"
#include "core/text/text.h"

namespace quillo {

struct ConditionalGet {
  enum class Outcome { kChanged, kUnchanged, kFailed };
  Outcome outcome = Outcome::kFailed;
  std::string body;   // when changed
  GbText validators;  // when changed: what the next fetch sends back
  GbText failure;     // when failed: the status, or why there was none
};

// GET `url` with the validators of the last fetch (empty: none), so a server that keeps the
// file as it was answers 304 without it. A body beyond `maxBytes` or cut short is a failure.
ConditionalGet GetIfChanged(Network& network, const GbText& url, const GbText& validators, std::size_t maxBytes);

}  // namespace quillo
