// torva-solve: solves boards given in the board notation, the 36-cell grid form or a share code.
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <iostream>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "core/board_check.h"
#include "core/board_notation.h"
#include "core/fewest_slides.h"
#include "core/puzzle.h"
#include "core/share_code.h"
#include "core/solution_text.h"
#include "core/solver.h"
#include "core/text.h"
#include "levels/level_file.h"
#include "tools/levels/plain_file.h"

namespace {

constexpr const char* kUsage =
    R"(usage: torva-solve [--optimal] [--count] [--code] [--jobs N] [--level FILE] [BOARD ...]

Solves each board, given as arguments or one a line on standard input, in any of three forms:
  the notation  "H 2 0 2, V 0 2 3, ..."  (orientation, row, column, length; block 0 first)
  a 36-cell row-major grid  ("." or "o" empty, "x" obstacle, "A" the player's car in row 2,
                             any other letter one car)
  a share code  "1..."  (the game's code of a board: a digit, its version, first)
For each board it prints "solution N" (N slides), the N + 1 boards of the solution in the
notation, and an empty line; "No solution." when there is none.

  --optimal  the fewest-slides search (default: the hint solver)
  --count    print only the number of slides
  --code     print the share code of each board instead of solving it
  --builtin  solve the puzzles built into the game instead of reading boards
  --level FILE  solve the board of a level file of the game (repeatable), as the game reads it
  --jobs N   solve on N threads, 1 to 1024 (default: one per core); the output stays in
             input order and is the same for every N. When the system cannot start them
             all, the boards are solved on one thread
  --help     this text

A line longer than 65536 bytes is refused by its number. Exit status: 0 all solved, 1 some
board has no solution, 2 bad input or a failed read or write.
)";

struct Options {
  bool optimal = false;
  bool count = false;
  bool code = false;
  int jobs = 1;
  std::vector<std::string> boards;
  bool fromStdin = true;
};

constexpr int kMaxJobs = 1024;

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

// One input line: a board to solve, or a line refused before it was read whole.
struct Item {
  long line = 0;
  std::string text;
  std::string refusal;
};

// What one line gives: the text for standard output, or the reason it was refused.
struct Answer {
  std::string out;
  std::string error;
  bool board = false;     // a board was read, solved or not
  bool unsolved = false;  // ... and it has no solution
};

// A board in any of the three forms; a share code is told by its version mark, which neither
// the notation nor the grid can begin with. std::invalid_argument naming the fault.
torva::Board ReadBoard(std::string_view text) {
  if (!torva::LooksLikeShareCode(text)) return torva::ParseBoard(text);
  const std::string_view code = torva::Trim(text);
  try {
    return torva::BoardFromShareCode(code);
  } catch (const torva::ShareCodeError& e) {
    throw std::invalid_argument("share code \"" + torva::Excerpt(code) + "\": " + e.what());
  }
}

// One thread's solvers, kept from board to board so their memory is reused.
class BoardSolver {
 public:
  explicit BoardSolver(const Options& options) : options_(options) {}

  Answer Solve(const Item& item) {
    Answer answer;
    if (!item.refusal.empty()) {
      answer.error = item.refusal;
      return answer;
    }
    if (item.text.find_first_not_of(" \t\r") == std::string::npos) return answer;
    torva::BoardSolution solution;
    try {
      const torva::Board board = ReadBoard(item.text);
      if (auto fault = torva::FindLevelFault(board)) throw std::invalid_argument(*fault);
      if (options_.code) {
        answer.board = true;
        answer.out = torva::ShareCode(board) + "\n";
        return answer;
      }
      solution = options_.optimal ? fewest_.Solve(board) : hint_.Solve(board);
    } catch (const std::invalid_argument& e) {
      answer.error = e.what();
      return answer;
    }
    answer.board = true;
    answer.unsolved = !solution.Moves;
    torva::AppendSolutionText(answer.out, solution, options_.count);
    return answer;
  }

 private:
  const Options& options_;
  torva::Solver hint_;
  torva::FewestSlides fewest_;
};

// Writes the answers in input order and keeps the exit status.
class Reporter {
 public:
  void Write(const Item& item, const Answer& answer) {
    if (!answer.error.empty()) {
      std::cerr << "line " << item.line << ": " << answer.error << "\n";
      status_ = 2;
      return;
    }
    if (!answer.board) return;
    Print(answer.out);
    if (answer.unsolved && status_ == 0) status_ = 1;
    if (++solved_ % 1000 == 0) std::cerr << "torva-solve: " << solved_ << " boards solved\n";
  }
  int Status() const { return status_; }

 private:
  int status_ = 0;
  long solved_ = 0;
};

// Solves items on several threads while the caller reads the next ones; one more thread
// writes each answer as soon as those before it are written. A window bounds the items held.
class Pipeline {
 public:
  // Starts the writer and the workers. When the system cannot give one of them (a memory
  // limit too small for its stack, too many processes), those that started are stopped and
  // started() is false: the caller solves on its own thread, with the same output.
  Pipeline(int jobs, const Options& options, Reporter& reporter)
      : window_(64 * static_cast<std::size_t>(jobs)), reporter_(reporter) {
    try {
      writer_ = std::thread([this] { WriteInOrder(); });
      solvers_.reserve(static_cast<std::size_t>(jobs));
      workers_.reserve(static_cast<std::size_t>(jobs));
      for (int j = 0; j < jobs; ++j) {
        solvers_.push_back(std::make_unique<BoardSolver>(options));
        BoardSolver& solver = *solvers_.back();
        workers_.emplace_back([this, &solver] { Work(solver); });
      }
      started_ = true;
    } catch (const std::system_error&) {
      Stop();
    } catch (const std::bad_alloc&) {
      Stop();
    }
  }
  ~Pipeline() { Stop(); }
  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;

  // Whether every thread started; if not, none is left running.
  bool started() const { return started_; }

  // Queues an item, waiting while the window is full; false once writing has stopped (a
  // failed write or a solver's failure), when reading should stop too.
  bool Submit(Item item) {
    std::unique_lock lock(mutex_);
    space_.wait(lock, [&] { return stopped_ || slots_.size() < window_; });
    if (stopped_) return false;
    slots_.push_back(Slot{std::move(item), {}, nullptr, false});
    ++submitted_;
    work_.notify_one();
    return true;
  }

  // Waits until every queued answer is written, then rethrows a solver's failure (out of
  // memory) at the place in the input where it happened.
  void Drain() {
    {
      const std::lock_guard lock(mutex_);
      closed_ = true;
    }
    work_.notify_all();
    written_.notify_all();
    if (writer_.joinable()) writer_.join();
    Stop();
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  struct Slot {
    Item item;
    Answer answer;
    std::exception_ptr failure;
    bool done = false;
  };

  void Work(BoardSolver& solver) {
    std::unique_lock lock(mutex_);
    while (true) {
      work_.wait(lock, [&] { return stopped_ || closed_ || next_ < submitted_; });
      if (stopped_ || next_ >= submitted_) return;  // closed, nothing left to take
      // A deque keeps its elements in place as others are added at the back, and the writer
      // removes only slots that are done.
      Slot& slot = slots_[next_ - front_];
      ++next_;
      lock.unlock();
      Answer answer;
      std::exception_ptr failure;
      try {
        answer = solver.Solve(slot.item);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      slot.answer = std::move(answer);
      slot.failure = failure;
      slot.done = true;
      written_.notify_one();
    }
  }

  void WriteInOrder() {
    std::unique_lock lock(mutex_);
    while (true) {
      written_.wait(lock, [&] {
        return stopped_ || (!slots_.empty() && slots_.front().done) || (closed_ && slots_.empty());
      });
      if (stopped_ || slots_.empty()) return;
      Slot slot = std::move(slots_.front());
      slots_.pop_front();
      ++front_;
      space_.notify_one();
      if (slot.failure) {
        failure_ = slot.failure;
        StopLocked();
        return;
      }
      lock.unlock();
      reporter_.Write(slot.item, slot.answer);
      const bool failed = OutputFailed();
      lock.lock();
      if (failed) {
        StopLocked();
        return;
      }
    }
  }

  void StopLocked() {
    stopped_ = true;
    work_.notify_all();
    space_.notify_all();
    written_.notify_all();
  }

  void Stop() {
    {
      const std::lock_guard lock(mutex_);
      StopLocked();
    }
    for (std::thread& t : workers_)
      if (t.joinable()) t.join();
    if (writer_.joinable()) writer_.join();
  }

  const std::size_t window_;
  Reporter& reporter_;
  std::vector<std::unique_ptr<BoardSolver>> solvers_;
  std::vector<std::thread> workers_;
  std::thread writer_;
  bool started_ = false;

  std::mutex mutex_;
  std::condition_variable work_;     // an item to solve, or the end
  std::condition_variable written_;  // the first answer is done, or the end
  std::condition_variable space_;    // room in the window, or the end
  std::deque<Slot> slots_;           // queued items in input order, the oldest first
  std::size_t front_ = 0;            // number of the first slot in the input
  std::size_t next_ = 0;             // number of the next slot to solve
  std::size_t submitted_ = 0;
  bool closed_ = false;  // no more items
  bool stopped_ = false;
  std::exception_ptr failure_;
};

// Reads the items (standard input or the arguments) and hands each to submit, in order,
// until submit says stop; the errno of a failed read, else 0.
template <class Submit>
int ReadItems(const Options& options, Submit&& submit) {
  long line = 0;
  if (!options.fromStdin) {
    for (const std::string& text : options.boards)
      if (!submit(Item{++line, text, {}})) break;
    return 0;
  }
  LineReader reader;
  std::string text;
  for (LineReader::Next next; (next = reader.Read(text)) != LineReader::Next::End;) {
    Item item{++line, {}, {}};
    if (next == LineReader::Next::TooLong)
      item.refusal = "longer than " + std::to_string(kMaxLine) + " bytes, too long for a board";
    else
      item.text = text;
    if (!submit(std::move(item))) return 0;
  }
  return reader.Error();
}

int Run(int argc, char** argv) {
  Options options;
  const unsigned cores = std::thread::hardware_concurrency();
  options.jobs = cores == 0 ? 1 : static_cast<int>(std::min<unsigned>(cores, kMaxJobs));
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      Print(kUsage);
      return Finish(0);
    } else if (arg == "--optimal") {
      options.optimal = true;
    } else if (arg == "--count") {
      options.count = true;
    } else if (arg == "--code") {
      options.code = true;
    } else if (arg == "--jobs") {
      const std::string value = i + 1 < argc ? argv[++i] : "";
      int jobs = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), jobs);
      if (value.empty() || ec != std::errc() || end != value.data() + value.size() || jobs < 1 ||
          jobs > kMaxJobs) {
        std::cerr << "torva-solve: --jobs needs a number from 1 to " << kMaxJobs << ", not \""
                  << torva::Excerpt(value) << "\"\n";
        return 2;
      }
      options.jobs = jobs;
    } else if (arg == "--level") {
      if (i + 1 >= argc) {
        std::cerr << "torva-solve: --level needs a level file\n";
        return 2;
      }
      const std::string file = argv[++i];
      try {
        const torva::ParsedLevel level = torva::ParseLevel(torva::levelgen::ReadPlainFile(file));
        options.boards.push_back(torva::ToBoardNotation(level.board));
      } catch (const std::runtime_error& e) {
        // Not a readable file, or not a level: the same words the game's loader would log.
        std::cerr << "torva-solve: --level " << torva::Excerpt(file) << ": " << e.what() << "\n";
        return 2;
      }
      options.fromStdin = false;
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

  Reporter reporter;
  int readError = 0;
  std::optional<Pipeline> pipeline;
  if (options.jobs > 1) {
    pipeline.emplace(options.jobs, options, reporter);
    // Threads that started would hold what the missing one could not get, and one thread
    // gives the same answers.
    if (!pipeline->started()) pipeline.reset();
  }
  if (pipeline) {
    readError = ReadItems(options, [&](Item item) { return pipeline->Submit(std::move(item)); });
    pipeline->Drain();
  } else {
    BoardSolver solver(options);
    readError = ReadItems(options, [&](Item item) {
      reporter.Write(item, solver.Solve(item));
      return !OutputFailed();
    });
  }
  if (readError != 0) {
    Finish(reporter.Status());  // what was solved before the failure still goes out
    std::cerr << "torva-solve: cannot read standard input: " << std::strerror(readError) << "\n";
    return 2;
  }
  return Finish(reporter.Status());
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
