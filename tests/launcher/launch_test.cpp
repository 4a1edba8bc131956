#include "launch.h"

#include <gtest/gtest.h>

TEST(Launch, WritesIntoTheCacheFolderAndOpensIt) {
  Path opened;
  Platform os{
      [] { return std::optional<Path>("/home/u/.cache"); },
      [] { return Path("/tmp"); },
      [](const Path&) { return true; },
      [](const Path&, std::string_view) { return true; },
      [&](const Path& p) { opened = p; },
  };
  EXPECT_EQ(launch(os, "page"), Path("/home/u/.cache/Tavistrell/Quiventa/TVQ_Quiventa.html"));
  EXPECT_EQ(opened, Path("/home/u/.cache/Tavistrell/Quiventa/TVQ_Quiventa.html"));
}
