// The two HTTP requests of the system, carried by the desktop's transports: a text request
// for pages and a bytes request for listings and downloads. Neither raises: a text request
// reports a failing step as its numbered text in the status, a bytes request yields fewer
// bytes or none.
#pragma once

#include "core/ports/http_transport.h"
#include "core/ports/network.h"
#include "net/bytes_request.h"
#include "net/text_request.h"

namespace quillo {

// The status holds the response status ("404 Not Found" is no failure), or the failure's text
// with every other field empty; after a failed read (713) what arrived is still returned.
TextResponse HttpTextRequest(Network& network, const TextRequest& request);

BytesResponse HttpBytesRequest(Network& network, const BytesRequest& request);

}  // namespace quillo
