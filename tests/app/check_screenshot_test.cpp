// scripts/check-screenshot on pictures made to fail it in each way, and on one that passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/run_command.h"
#include "tests/support/temp_folder.h"

namespace torva::testing {
namespace {

// A python3 program that writes an 8-bit RGB PNG of w x h pixels whose colour at (x, y) is the
// expression `pixel`, with the row filter given.
std::string MakePng(const std::filesystem::path& file, int w, int h, const std::string& pixel,
                    int filter = 0) {
  // The shell gets the whole program inside single quotes, so neither `pixel` nor the path may
  // hold one, and the path also sits in a Python string in double quotes. `pixel` must give three
  // values from 0 to 255, or bytes() raises and the command fails. Only filters 0 and 2 match
  // their rows: any filter but 0 is stored as the difference from the row above, which is PNG's Up
  // filter, with zeros above the first row.
  return "python3 -c '\n"
         "import struct, zlib\n"
         "w, h, f = " +
         std::to_string(w) + ", " + std::to_string(h) + ", " + std::to_string(filter) +
         "\n"
         "rows = []\n"
         "prev = bytes(3 * w)\n"
         "for y in range(h):\n"
         "    line = bytes(c for x in range(w) for c in (" +
         pixel +
         "))\n"
         "    body = line if f == 0 else bytes((line[i] - prev[i]) & 255 for i in range(3 * w))\n"
         "    rows.append(bytes([f]) + body)\n"
         "    prev = line\n"
         "def chunk(k, b): return struct.pack(\">I\", len(b)) + k + b + struct.pack(\">I\", "
         "zlib.crc32(k + b))\n"
         "open(\"" +
         file.string() +
         "\", \"wb\").write(b\"\\x89PNG\\r\\n\\x1a\\n\" + chunk(b\"IHDR\", "
         "struct.pack(\">IIBBBBB\", w, h, 8, 2, 0, 0, 0)) + chunk(b\"IDAT\", "
         "zlib.compress(b\"\".join(rows))) + chunk(b\"IEND\", b\"\"))\n'";
}

TEST(CheckScreenshot, RefusesWhatIsNoScreenOfTheGame) {
  TempFolder folder;
  const std::string checker = std::string(TORVA_SOURCE_DIR) + "/scripts/check-screenshot";
  // The specks case gets past a plain count of colours: its 24 x 24 corner holds 576 different
  // colours, yet the other 79424 of 80000 pixels, over 99%, are black.
  const struct {
    const char* name;
    int w, h;
    const char* pixel;
    int filter;
    int status;
    const char* message;
  } cases[] = {
      {"screen", 60, 100, "(x * 4, y * 2, (x * y) % 256)", 0, 0, "ok"},
      {"up-filtered", 60, 100, "(x * 4, y * 2, (x * y) % 256)", 2, 0, "ok"},
      {"flat", 60, 100, "(10, 20, 30)", 0, 1, "a single colour"},
      {"landscape", 100, 60, "(x * 2, y * 4, (x * y) % 256)", 0, 1, "not portrait: 100 x 60"},
      {"square", 80, 80, "(x * 3, y * 3, (x * y) % 256)", 0, 1, "not portrait: 80 x 80"},
      {"two-tone", 60, 100, "(255, 0, 0) if y < 50 else (0, 0, 255)", 0, 1,
       "blank: only 2 colours"},
      {"specks", 200, 400, "(x, y % 256, 7) if x < 24 and y < 24 else (0, 0, 0)", 0, 1,
       "of it is one colour"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto png = folder.path() / (std::string(c.name) + ".png");
    // Without a picture the checker would be judged on a missing file, so a failure here ends the
    // test.
    ASSERT_EQ(RunCommand(MakePng(png, c.w, c.h, c.pixel, c.filter)).status, 0);
    const CommandResult r = RunCommand(checker + " " + png.string());
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
  }
  // The name ends in .png, so only the content can give the file away.
  folder.Write("text.png", "not a picture");
  const CommandResult text = RunCommand(checker + " " + (folder.path() / "text.png").string());
  EXPECT_EQ(text.status, 1);
  EXPECT_NE(text.err.find("not a PNG file"), std::string::npos) << text.err;
  // Status 2 is a wrong call of the script, apart from status 1 for a picture it refuses.
  EXPECT_EQ(RunCommand(checker).status, 2) << "no file named";
}

}  // namespace
}  // namespace torva::testing
