// The launcher's steps, in order, over a platform.
#pragma once

#include <string_view>

#include "platform.h"

inline constexpr const char* kVendorFolder = "Tavistrell";
inline constexpr const char* kProductFolder = "Quiventa";
inline constexpr const char* kPageName = "TVQ_Quiventa.html";

// Writes the page to the per-user folder (or the temporary folder when that
// fails) and starts the opener for it. Returns the path handed to the opener.
Path launch(const Platform& os, std::string_view page);
