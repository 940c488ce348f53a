// The desktop platform's clipboard: the window's when the backend gave one, refused in one line
// without it or when the window system refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/memory_log.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/support/temp_folder.h"

namespace torva {
namespace {

TEST(DesktopClipboard, CopiesThroughTheWindowsClipboardOrSaysWhyNot) {
  const testing::TempFolder folder;
  const struct {
    const char* what;
    bool given;
    bool takes;
  } cases[] = {{"a clipboard that takes it", true, true},
               {"a clipboard that refuses", true, false},
               {"no clipboard", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryLog log;
    std::vector<std::string> copied;
    DesktopPlatform::Options options{.data_folder = folder.path(), .environment = {}};
    if (c.given)
      options.clipboard = [&copied, takes = c.takes](std::string_view text) {
        copied.emplace_back(text);
        return takes;
      };
    DesktopPlatform platform(log, options);
    EXPECT_EQ(platform.CopyToClipboard("1Dy3LQiykcW"), c.takes);
    EXPECT_EQ(copied,
              c.given ? std::vector<std::string>{"1Dy3LQiykcW"} : std::vector<std::string>{});
    EXPECT_EQ(log.lines().size(), c.takes ? 0u : 1u);
  }
}

}  // namespace
}  // namespace torva
