// torva-solve: solves boards given in the board notation or the 36-cell grid form.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/board_check.h"
#include "core/board_notation.h"
#include "core/fewest_slides.h"
#include "core/puzzle.h"
#include "core/solution_text.h"
#include "core/solver.h"
#include "core/text.h"

namespace {

constexpr const char* kUsage = R"(usage: torva-solve [--optimal] [--count] [BOARD ...]

Solves each board, given as arguments or one a line on standard input, in either form:
  the notation  "H 2 0 2, V 0 2 3, ..."  (orientation, row, column, length; block 0 first)
  a 36-cell row-major grid  ("." or "o" empty, "x" obstacle, "A" the player's car in row 2,
                             any other letter one car)
For each board it prints "solution N" (N slides), the N + 1 boards of the solution in the
notation, and an empty line; "No solution." when there is none.

  --optimal  the fewest-slides search (default: the hint solver)
  --count    print only the number of slides
  --builtin  solve the puzzles built into the game instead of reading boards
  --help     this text

A line longer than 65536 bytes is refused by its number. Exit status: 0 all solved, 1 some
board has no solution, 2 bad input or a failed read or write.
)";

struct Options {
  bool optimal = false;
  bool count = false;
  std::vector<std::string> boards;
  bool fromStdin = true;
};

// No board comes near this; a longer line is refused without being held in memory.
constexpr std::size_t kMaxLine = 64 * 1024;

// Lines of standard input, read in bounded chunks: a line longer than kMaxLine is reported as
// such and skipped to its end, and a failed read is told apart from the end of the input.
class LineReader {
 public:
  enum class Next { Line, TooLong, End };

  Next Read(std::string& line) {
    line.clear();
    bool started = false;
    bool tooLong = false;
    while (true) {
      if (pos_ == size_ && !Fill()) {
        if (!started) return Next::End;
        return tooLong ? Next::TooLong : Next::Line;  // a last line without its line end
      }
      started = true;
      const char* begin = buffer_.data() + pos_;
      const char* end = buffer_.data() + size_;
      const char* newline = std::find(begin, end, '\n');
      const auto piece = static_cast<std::size_t>(newline - begin);
      if (!tooLong && line.size() + piece > kMaxLine) {
        tooLong = true;
        line.clear();
        line.shrink_to_fit();
      }
      if (!tooLong) line.append(begin, piece);
      pos_ += piece;
      if (newline != end) {
        ++pos_;
        return tooLong ? Next::TooLong : Next::Line;
      }
    }
  }

  // errno of the failed read; 0 when the input ended normally.
  int Error() const { return error_; }

 private:
  bool Fill() {
    if (error_ != 0) return false;
    pos_ = 0;
    size_ = std::fread(buffer_.data(), 1, buffer_.size(), stdin);
    if (size_ > 0) return true;
    if (std::ferror(stdin)) error_ = errno != 0 ? errno : EIO;
    return false;
  }

  std::array<char, 16 * 1024> buffer_{};
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  int error_ = 0;
};

// Output goes through stdio so that a failed write (a full disk, a closed pipe) is seen.
void Print(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

bool OutputFailed() {
  return std::ferror(stdout) != 0;
}

// Flushes standard output; a write that failed anywhere turns the run into exit status 2.
int Finish(int status) {
  errno = 0;
  if (std::fflush(stdout) != 0 || OutputFailed()) {
    const int error = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "torva-solve: cannot write standard output: %s\n", std::strerror(error));
    return 2;
  }
  return status;
}

int Run(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      Print(kUsage);
      return Finish(0);
    } else if (arg == "--optimal") {
      options.optimal = true;
    } else if (arg == "--count") {
      options.count = true;
    } else if (arg == "--builtin") {
      for (auto set : {&torva::Puzzle::EasyPuzzles, &torva::Puzzle::MediumPuzzles,
                       &torva::Puzzle::HardPuzzles})
        for (const torva::Board& b : set()) options.boards.push_back(torva::ToBoardNotation(b));
      options.boards.push_back(torva::ToBoardNotation(torva::Puzzle::BOARD));
      options.fromStdin = false;
    } else if (arg.starts_with("--")) {
      std::cerr << "torva-solve: unknown option " << torva::Excerpt(arg) << "\n" << kUsage;
      return 2;
    } else {
      options.boards.push_back(arg);
      options.fromStdin = false;
    }
  }

  int status = 0;
  torva::Solver solver;
  torva::FewestSlides search;  // kept from board to board, so its memory is reused
  long line = 0;
  long solved = 0;
  auto refuse = [&](const std::string& reason) {
    std::cerr << "line " << line << ": " << reason << "\n";
    status = 2;
  };
  auto handle = [&](const std::string& text) {
    if (text.find_first_not_of(" \t\r") == std::string::npos) return;
    torva::BoardSolution solution;
    try {
      const torva::Board board = torva::ParseBoard(text);
      if (auto fault = torva::FindLevelFault(board)) throw std::invalid_argument(*fault);
      solution = options.optimal ? search.Solve(board) : solver.Solve(board);
    } catch (const std::invalid_argument& e) {
      refuse(e.what());
      return;
    }
    if (!solution.Moves && status == 0) status = 1;
    std::string answer;
    torva::AppendSolutionText(answer, solution, options.count);
    Print(answer);
    if (++solved % 1000 == 0) std::cerr << "torva-solve: " << solved << " boards solved\n";
  };

  if (options.fromStdin) {
    LineReader reader;
    std::string text;
    for (LineReader::Next next; (next = reader.Read(text)) != LineReader::Next::End;) {
      ++line;
      if (next == LineReader::Next::TooLong)
        refuse("longer than " + std::to_string(kMaxLine) + " bytes, too long for a board");
      else
        handle(text);
      if (OutputFailed()) return Finish(status);
    }
    if (reader.Error() != 0) {
      Finish(status);  // what was solved before the failure still goes out
      std::cerr << "torva-solve: cannot read standard input: " << std::strerror(reader.Error())
                << "\n";
      return 2;
    }
  } else {
    for (const std::string& text : options.boards) {
      ++line;
      handle(text);
      if (OutputFailed()) break;
    }
  }
  return Finish(status);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "torva-solve: out of memory\n";
  } catch (const std::exception& e) {
    std::cerr << "torva-solve: " << e.what() << "\n";
  }
  return 2;
}
