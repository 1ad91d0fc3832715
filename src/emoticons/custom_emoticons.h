// The twelve pictures of the user's own on the emoticon page.
#pragma once

#include <string_view>

#include "core/desktop.h"

namespace quillo {

class Application;

inline constexpr int kCustomSlotCount = 12;
inline constexpr int kFirstCustomPictureTag = 43;  // slot s is the picture box with tag 42 + s

// The copy of slot `slot`'s picture in the temporary folder, from which it is sent.
GbText CustomEmoticonTempPath(Desktop& desktop, int slot, std::string_view format);

// Creates the emoticon store with its twelve empty slots when it is missing; otherwise shows
// each filled slot's picture and writes its temporary copy.
void LoadCustomEmoticons(Application& app);

// Edit mode shows the slots' add/delete buttons; page changes end it.
bool InCustomEmoticonEditMode(const Application& app);
void LeaveCustomEmoticonEditMode(Application& app);

}  // namespace quillo
