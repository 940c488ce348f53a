// Test support: runs a command line as a user would type it, with its standard input, and
// captures its exit status, standard output and standard error.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace torva::testing {

struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline CommandResult RunCommand(const std::string& commandLine, const std::string& input = "") {
  // ctest runs tests side by side: each call gets files of its own.
  static int calls = 0;
  const std::string stem = ::testing::TempDir() + "torva_command_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                           std::to_string(getpid()) + "_" + std::to_string(++calls);
  const std::string in = stem + ".in";
  const std::string err = stem + ".err";
  std::ofstream(in, std::ios::binary) << input;
  const std::string command = commandLine + " <" + in + " 2>" + err;
  FILE* pipe = popen(command.c_str(), "r");
  CommandResult result;
  if (pipe == nullptr) return result;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.out.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream errFile(err, std::ios::binary);
  result.err.assign(std::istreambuf_iterator<char>(errFile), {});
  std::remove(in.c_str());
  std::remove(err.c_str());
  return result;
}

}  // namespace torva::testing
