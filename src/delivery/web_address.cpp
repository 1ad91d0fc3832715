#include "delivery/web_address.h"

#include "core/text/text.h"

namespace quillo {

bool IsWebAddress(std::string_view address) {
  for (std::string_view start : {"http://", "https://", "www."}) {
    if (address.size() > start.size() &&
        EqualsIgnoringAsciiCase(address.substr(0, start.size()), start)) {
      return true;
    }
  }
  return false;
}

}  // namespace quillo
