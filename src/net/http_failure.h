// The numbered failures of the two HTTP requests. A failure is reported as its text in the
// request's status, never raised; the number leads the text so a user can quote it.
#pragma once

#include "core/text/text.h"

namespace quillo {

enum class HttpFailure {
  kNoPlatformSupport = 700,
  kBadUrl = 701,
  kSession = 702,
  kConnection = 703,
  kOpenRequest = 704,
  kTimeouts = 705,
  // Server and proxy credentials share one number; 706 is not used.
  kCredentials = 707,
  kCookieOption = 708,
  kRedirectOption = 709,
  kHeaders = 710,
  kSend = 711,
  kNoResponse = 712,
  kRead = 713,
};

GbText HttpFailureText(HttpFailure failure);

}  // namespace quillo
