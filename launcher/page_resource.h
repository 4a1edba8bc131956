// The study page, assembled from page/ and compiled into the executable.
#pragma once

#include <string_view>

// The whole HTML document, byte for byte as assembled.
std::string_view pageResource();
