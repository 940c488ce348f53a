// scripts/check-includes on small trees: a new arrow against the table fails, the table's own
// faults are reported as such.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_command.h"
#include "tests/support/temp_folder.h"

namespace torva {
namespace {

using testing::RunCommand;
using testing::TempFolder;

// Used by the first two tests. Arrows add up along the rows: `levels` names only `engine`, yet
// reaches `core` through it. `levels/nav` is a row for files of that name inside levels, apart
// from the rest of the folder. The note in brackets is no part of the folder's name, and the last
// row lies under another heading, outside the table.
constexpr const char* kTable =
    "# Map\n\n## Include arrows\n\n| folder | may include |\n| --- | --- |\n"
    "| `core` | — |\n| `engine` | `core` (a note) |\n| `levels` | `engine` |\n"
    "| `levels/nav` | `levels` |\n\n## Next section\n| `ignored` | `core` |\n";

// Each test writes a small source tree with its own docs/DESIGN.md, runs the script on it as a
// separate process and compares exit status and output. Status 0 means that all arrows fit, 1 that
// the tree breaks the table, 2 that the table itself is faulty.
class IncludeGraph : public ::testing::Test {
 protected:
  testing::CommandResult Check() {
    return RunCommand(std::string(CHECK_INCLUDES) + " --root " + tree_.path().string());
  }
  // The framework makes a new fixture for each test, so each starts with an empty folder, removed
  // when the test ends.
  TempFolder tree_;
};

TEST_F(IncludeGraph, ArrowsDownTheTableAndThroughItPass) {
  tree_.Write("docs/DESIGN.md", kTable);
  // A system header needs no row, and a quoted name without a folder is looked up beside the
  // including file: "b.h" is core/b.h.
  tree_.Write("core/a.h", "#pragma once\n#include <vector>\n#include \"b.h\"\n");
  tree_.Write("core/b.h", "#pragma once\n");
  tree_.Write("engine/e.h", "#include \"core/a.h\"\n");
  // The longest way through the table: levels/nav to levels, to engine, to core.
  tree_.Write("levels/nav.cpp", "#include \"core/b.h\"\n#include \"levels/l.h\"\n");
  tree_.Write("levels/l.h", "#include \"engine/e.h\"\n");
  const auto result = Check();
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  // A run without findings prints nothing.
  EXPECT_EQ(result.out, "");
}

TEST_F(IncludeGraph, ANewArrowAgainstTheTableFailsNamingTheLine) {
  tree_.Write("docs/DESIGN.md", kTable);
  // Blanks before and after the # don't hide an include.
  tree_.Write("core/a.h", "#pragma once\n  #  include \"engine/e.h\"\n");
  tree_.Write("engine/e.h", "#include \"levels/nav.h\"\n");
  tree_.Write("levels/nav.h", "#pragma once\n");
  tree_.Write("levels/l.h", "#include \"levels/nav.h\"\n#include \"missing/x.h\"\n");
  // This file includes nothing and is reported all the same, without a line number, because the
  // fault is its folder's missing row.
  tree_.Write("other/o.h", "#pragma once\n");
  const auto result = Check();
  EXPECT_EQ(result.status, 1);
  // The whole output is compared, so the order counts too: by file, then by line.
  EXPECT_EQ(result.out,
            "core/a.h:2: core may not include engine/e.h\n"
            "engine/e.h:1: engine may not include levels/nav.h\n"
            "levels/l.h:1: levels may not include levels/nav.h\n"
            "levels/l.h:2: \"missing/x.h\" is not a file of the tree\n"
            "other/o.h: its folder has no row in the table of docs/DESIGN.md\n");
}

// The table here has no arrows at all, so each finding comes from the rules for library headers.
TEST_F(IncludeGraph, LibraryHeadersStayInTheirBackendsFolders) {
  tree_.Write("docs/DESIGN.md",
              "## Include arrows\n| `core` | — |\n| `platform/sdl` | — |\n| `platform/web` | — |\n"
              "| `persistence` | — |\n");
  tree_.Write("platform/sdl/s.cpp", "#include <SDL.h>\n#include <SDL2/SDL_ttf.h>\n");
  tree_.Write("platform/web/w.cpp", "#include <emscripten/html5.h>\n");
  // <SDLx.h> passes: starting with the letters SDL is not enough to count as an SDL header.
  tree_.Write("persistence/p.cpp", "#include <sqlite3.h>\n#include <SDLx.h>\n");
  tree_.Write("core/c.cpp",
              "#include <vector>\n#include <SDL_mixer.h>\n #include <emscripten.h>\n"
              "#include <sqlite3.h>\n#include <SDL2/SDL.h>\n");
  const auto result = Check();
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out,
            "core/c.cpp:2: only platform/sdl/ may include <SDL_mixer.h>\n"
            "core/c.cpp:3: only platform/web/ may include <emscripten.h>\n"
            "core/c.cpp:4: only persistence/ and tests/persistence/ may include <sqlite3.h>\n"
            "core/c.cpp:5: only platform/sdl/ may include <SDL2/SDL.h>\n");
}

TEST_F(IncludeGraph, AFaultyTableIsReportedAsTheTablesFault) {
  const struct {
    const char* table;
    const char* message;
  } cases[] = {
      {"# Map\n", "no table under '## Include arrows'"},
      {"## Include arrows\n| `core` | `engine` |\n| `engine` | `core` |\n",
       "the table goes round in a circle: core -> engine -> core"},
      {"## Include arrows\n| `core` | `util` |\n", "core may include util, which has no row"},
      {"## Include arrows\n| `core` | — |\n| `core` | — |\n", "core has two rows"},
  };
  for (const auto& c : cases) {
    // Writing replaces the file, so each case leaves just its own table in the same tree.
    tree_.Write("docs/DESIGN.md", c.table);
    const auto result = Check();
    // Status 2 keeps a faulty table apart from a forbidden include, which gives 1.
    EXPECT_EQ(result.status, 2) << c.table;
    // The message goes to standard error, and only the part that names the fault is compared.
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace torva
