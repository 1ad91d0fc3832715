// The two HTTP transports. WinHTTP and WinINet cannot share a translation unit, so each lives
// in a file of its own; this header names neither.
#pragma once

#include "core/http_transport.h"

namespace quillo {

// WinHTTP: each failing step gives its number (700-713).
HttpTransportResult WinHttpExchange(const HttpTransportRequest& request);

// WinINet: a failing step yields what arrived before it, never a number.
HttpTransportResult WinInetExchange(const HttpTransportRequest& request);

}  // namespace quillo
