// The two HTTP transports. WinHTTP and WinINet cannot share a translation unit, so each lives
// in a file of its own; this header names neither. Each ends its exchange by the request's
// deadline wherever a step can be cut short (between reads, and no step waits longer), and
// takes the proxy of the user's Internet settings when the request names none.
#pragma once

#include "core/ports/http_transport.h"

namespace quillo {

// WinHTTP: each failing step gives its number (700-713).
HttpTransportResult WinHttpExchange(const HttpTransportRequest& request);

// WinINet: a failing step yields what arrived before it, never a number.
HttpTransportResult WinInetExchange(const HttpTransportRequest& request);

// What the caller of an exchange that did not end by its deadline gets: no response (712).
inline HttpTransportResult UnansweredExchange() {
  HttpTransportResult result;
  result.failure = 712;
  return result;
}

}  // namespace quillo
