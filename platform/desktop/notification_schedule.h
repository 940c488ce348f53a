// The desktop's pending local notifications, kept in a file of the data folder.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/platform.h"

namespace torva {

// A desktop has no notification service that fires while the game is closed, so the schedule
// is kept as a file that outlives the process: what is pending, on which channels, and the next
// identifier, so identifiers stay unique across runs. Every change rewrites the file atomically.
//
// File layout (UTF-8, one record a line, fields separated by tabs; a backslash, tab, line feed
// or carriage return inside a field is written \\, \t, \n, \r):
//   torva-notifications 1
//   next-id <n>
//   channel <id> <name> <description> <importance> <bypass dnd> <badge> <lights> <vibration>
//           <lock-screen visibility>                         (flags as 0 or 1)
//   notification <id> <YYYY-MM-DD HH:MM:SS> <channel> <title> <text> <small icon> <large icon>
class NotificationSchedule {
 public:
  struct Entry {
    int id = 0;
    LocalNotification notification;
    bool operator==(const Entry&) const = default;
  };

  static constexpr const char* kFileName = "notifications.txt";
  // Far above any real schedule; a larger file is not ours.
  static constexpr std::size_t kMaxFileBytes = 4 << 20;

  // Reads the file when there is one. A file that cannot be parsed is renamed to
  // "<file>.corrupt" (or .corrupt.2, .3, ... when that exists), one warning is logged, and the
  // schedule starts empty. A file that cannot be read at all is left alone, logged, and not
  // written over during this run.
  NotificationSchedule(Log& log, std::filesystem::path file);

  void RegisterChannel(const NotificationChannel& channel);
  // Returns the new entry's identifier: positive, never one that is pending.
  int Add(const LocalNotification& notification);
  // Unknown identifiers are ignored.
  void Cancel(int id);
  void CancelAll();

  const std::vector<Entry>& pending() const { return pending_; }
  const std::map<std::string, NotificationChannel>& channels() const { return channels_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  void Parse(const std::string& content);
  void Save();
  std::string Serialize() const;

  Log& log_;
  std::filesystem::path file_;
  std::map<std::string, NotificationChannel> channels_;
  std::vector<Entry> pending_;
  int next_id_ = 1;
  bool writable_ = true;
};

}  // namespace torva
