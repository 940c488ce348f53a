// Test support: a FIFO where a data file should be, and a call that must not wait on it.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <future>
#include <string>

namespace torva::testing {

// Makes a FIFO at the path (and its folder).
inline void MakeFifo(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

// Runs the call on a thread of its own and fails the test when it is still waiting after ten
// seconds. The FIFO is then opened and closed at both ends, so a call blocked opening it
// returns (a read sees the end, a write fails) and the suite goes on instead of hanging.
template <class Call>
void ExpectNoWaitOn(const std::filesystem::path& fifo, Call call) {
  std::future<void> done = std::async(std::launch::async, call);
  if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
    done.get();
    return;
  }
  ADD_FAILURE() << "still waiting on the FIFO " << fifo << " after ten seconds";
  std::signal(SIGPIPE, SIG_IGN);
  const int both_ends = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  if (both_ends >= 0) ::close(both_ends);
  done.wait();
}

}  // namespace torva::testing
