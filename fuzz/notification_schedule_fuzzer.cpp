// The notification schedule file as found in the data folder: it reads, or it is renamed aside
// with one warning and the schedule starts empty; what reads is written back and read again
// unchanged, and new identifiers never repeat a pending one.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/headless/memory_log.h"
#include "fuzz/fuzz_check.h"
#include "platform/desktop/notification_schedule.h"

using namespace torva;

namespace {

// The process id in the name keeps fuzzers running in parallel out of each other's files.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("torva-fuzz-notifications-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

// Binary mode keeps the bytes as stored, so the result can be compared with the raw input.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void CheckIdentifiers(const NotificationSchedule& schedule) {
  std::set<int> ids;
  for (const NotificationSchedule::Entry& entry : schedule.pending()) {
    fuzz::Require(entry.id > 0, "a pending notification has an identifier below 1");
    fuzz::Require(ids.insert(entry.id).second, "two pending notifications share an identifier");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Folder() / NotificationSchedule::kFileName;
  // A ".corrupt" file left by the previous input would otherwise be taken for this one's. Folder()
  // creates the directory only on its first call, so it is made again here.
  std::filesystem::remove_all(Folder());
  std::filesystem::create_directories(Folder());
  {
    // The inner block closes the stream, so all bytes are in the file before the schedule opens
    // it.
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  MemoryLog log;
  NotificationSchedule schedule(log, file);
  // The renamed file tells which of the two allowed outcomes happened; the target does not judge
  // for itself whether the input should have been readable.
  const bool setAside = std::filesystem::exists(file.string() + ".corrupt");
  if (setAside) {
    fuzz::Require(ReadAll(file.string() + ".corrupt") == fuzz::AsText(data, size),
                  "the file set aside is not the one found");
    fuzz::Require(log.lines().size() == 1, "a file set aside was not logged in one line");
    fuzz::Require(schedule.pending().empty() && schedule.channels().empty(),
                  "a schedule set aside did not start empty");
  } else {
    fuzz::Require(std::filesystem::exists(file), "a schedule file that read has gone");
  }
  CheckIdentifiers(schedule);

  // A new entry rewrites the file; reading it again gives the same schedule.
  LocalNotification reminder;
  reminder.title = "TORVA";
  reminder.text = "Daily level is waiting for you!";
  reminder.fire_time = LocalDateTime{2024, 1, 2, 20, 0, 0};
  reminder.channel_id = "default_channel";
  // The schedule is still alive when the file is read again below, so Add itself has to have
  // written the entry by the time it returns.
  const int id = schedule.Add(reminder);
  fuzz::Require(id > 0, "a new identifier below 1");
  // Checked again now that the new entry is pending, so an identifier reused from one read out of
  // the file shows up.
  CheckIdentifiers(schedule);

  // A separate log, since the first may already hold the warning about the file set aside; here
  // any line at all is a failure.
  MemoryLog again_log;
  const NotificationSchedule again(again_log, file);
  fuzz::Require(again_log.lines().empty(), "the written schedule does not read back cleanly");
  // Compared with the schedule in memory, which includes the reminder just added as well as the
  // entries that came from the input.
  fuzz::Require(again.pending() == schedule.pending(), "pending notifications changed on reading");
  fuzz::Require(again.channels() == schedule.channels(), "channels changed on reading");
  return 0;
}
