// The formats the program names by meaning, as the system numbers them.
#pragma once

#include <windows.h>

#include "core/ports/clipboard.h"

namespace quillo {

// The system's id of a standard format; 0 for StandardFormat::kOther.
constexpr UINT SystemFormatId(StandardFormat standard) {
  switch (standard) {
    case StandardFormat::kText: return CF_TEXT;
    case StandardFormat::kUnicodeText: return CF_UNICODETEXT;
    case StandardFormat::kFileList: return CF_HDROP;
    case StandardFormat::kPicture: return CF_DIB;
    case StandardFormat::kOther: break;
  }
  return 0;
}

// The standard format a system id stands for; kOther for any other id.
constexpr StandardFormat StandardFormatOf(UINT id) {
  switch (id) {
    case CF_TEXT: return StandardFormat::kText;
    case CF_UNICODETEXT: return StandardFormat::kUnicodeText;
    case CF_HDROP: return StandardFormat::kFileList;
    case CF_DIB: return StandardFormat::kPicture;
    default: return StandardFormat::kOther;
  }
}

}  // namespace quillo
