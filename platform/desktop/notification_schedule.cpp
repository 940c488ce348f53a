// Loading, changing and saving the notification schedule file.
#include "platform/desktop/notification_schedule.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "platform/desktop/data_file.h"

namespace torva {
namespace {

// Keeps the notification schedule in memory and mirrors it to a tab-separated text file.
// Construction runs Load, which hands the file's content to Parse; Parse fills the members only
// once the whole text is accepted. Each effective change then goes through Save, which writes out
// everything Serialize produces. Escape and LineReader::Text are inverses, as are FormatTime and
// LineReader::Time, so a change to one side needs the same change to the other. writable_ links
// loading and saving: Load clears it when the existing file must not be replaced, and Save then
// does nothing.
constexpr std::string_view kHeader = "torva-notifications 1";

// A reason the file cannot be read as a schedule, with the line it was found on.
class ScheduleFormatError : public std::runtime_error {
 public:
  ScheduleFormatError(std::size_t line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what) {}
};

// Raw tabs and line feeds separate fields and records, so none may remain inside a field. The
// backslash is doubled as well: a field holding a backslash followed by the letter t would
// otherwise read back as a tab.
std::string Escape(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (char c : field) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// One record split at its tabs. The fields are views into the line given, so the file's text must
// outlive the reader; number_ is kept only for error messages.
class LineReader {
 public:
  LineReader(std::size_t number, std::string_view line) : number_(number) {
    std::size_t start = 0;
    while (true) {
      const std::size_t tab = line.find('\t', start);
      // Without a further tab the count is still huge and substr clips it to the end of the line.
      // Empty fields are kept, also a trailing one: "a", tab, tab gives "a", "" and "", so the
      // field counts stay exact.
      fields_.push_back(line.substr(start, tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
  }

  std::size_t field_count() const { return fields_.size(); }
  std::string_view raw(std::size_t i) const { return fields_.at(i); }
  [[noreturn]] void Fail(const std::string& what) const {
    throw ScheduleFormatError(number_, what);
  }

  std::string Text(std::size_t i) const {
    std::string out;
    const std::string_view field = fields_.at(i);
    for (std::size_t k = 0; k < field.size(); ++k) {
      if (field[k] != '\\') {
        out += field[k];
        continue;
      }
      // Steps onto the character after the backslash; reaching the size means there is none, and
      // field[k] below would be out of range.
      if (++k == field.size()) Fail("a backslash ends a field");
      switch (field[k]) {
        case '\\':
          out += '\\';
          break;
        case 't':
          out += '\t';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        default:
          Fail(std::string("unknown escape \\") + field[k]);
      }
    }
    return out;
  }

  int Int(std::size_t i, int min, int max) const {
    const std::string_view field = fields_.at(i);
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end check rejects trailing characters such as "12x", which from_chars would accept as
    // 12. A value too big for int also lands here, as an error from from_chars.
    if (error != std::errc() || end != field.data() + field.size() || field.empty())
      Fail("not a whole number: '" + std::string(field.substr(0, 40)) + "'");
    if (value < min || value > max) Fail("number out of range: " + std::to_string(value));
    return value;
  }

  bool Flag(std::size_t i) const { return Int(i, 0, 1) == 1; }

  // "YYYY-MM-DD HH:MM:SS", a real date and time.
  LocalDateTime Time(std::size_t i) const {
    const std::string_view f = fields_.at(i);
    const auto digits = [&](std::size_t at, std::size_t n) {
      int value = 0;
      for (std::size_t k = at; k < at + n; ++k) {
        if (f[k] < '0' || f[k] > '9') Fail("bad time '" + std::string(f.substr(0, 40)) + "'");
        value = value * 10 + (f[k] - '0');
      }
      return value;
    };
    // Must come before digits() is called, since that indexes f without a check of its own. The
    // size is tested first, so the separator tests never read past a short field.
    if (f.size() != 19 || f[4] != '-' || f[7] != '-' || f[10] != ' ' || f[13] != ':' ||
        f[16] != ':')
      Fail("bad time '" + std::string(f.substr(0, 40)) + "'");
    const LocalDateTime t{digits(0, 4),  digits(5, 2),  digits(8, 2),
                          digits(11, 2), digits(14, 2), digits(17, 2)};
    try {
      t.Validate();
    } catch (const std::invalid_argument&) {
      // Turned into the format error because that is the only type Load treats as an unreadable
      // file.
      Fail("no such date and time '" + std::string(f) + "'");
    }
    return t;
  }

 private:
  std::size_t number_;
  std::vector<std::string_view> fields_;
};

// Zero padding puts the separators at the fixed positions Time checks: 7 March 2025, 9:05 becomes
// "2025-03-07 09:05:00", 19 characters.
std::string FormatTime(const LocalDateTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return buffer;
}

// The first of "<file>.corrupt", "<file>.corrupt.2", ... that does not exist yet, so an older
// unreadable file is never replaced.
std::filesystem::path FreeCorruptName(const std::filesystem::path& file) {
  std::filesystem::path candidate = file;
  candidate += ".corrupt";
  // The plain name counts as the first, so numbering starts at 2: with .corrupt and .corrupt.2
  // present, the result ends in .corrupt.3.
  for (int n = 2; std::filesystem::exists(candidate); ++n) {
    candidate = file;
    candidate += ".corrupt." + std::to_string(n);
  }
  return candidate;
}

}  // namespace

NotificationSchedule::NotificationSchedule(Log& log, std::filesystem::path file)
    : log_(log), file_(std::move(file)) {
  Load();
}

void NotificationSchedule::Load() {
  std::optional<std::string> content;
  try {
    content = ReadDataFile(file_, kMaxFileBytes);
  } catch (const std::system_error& e) {
    // The file may still hold a good schedule, so this run must not write over it.
    writable_ = false;
    log_.Warning(std::string("Notifications: ") + e.what() +
                 "; the schedule is kept in memory only for this run");
    return;
  }
  // Members keep their defaults: nothing pending, identifiers from 1, and saving allowed.
  if (!content) return;
  try {
    // Thrown inside the try, so an oversized file is set aside just like a malformed one.
    if (content->size() > kMaxFileBytes) throw ScheduleFormatError(1, "the file is too large");
    Parse(*content);
    return;
  } catch (const ScheduleFormatError& e) {
    channels_.clear();
    pending_.clear();
    next_id_ = 1;
    std::error_code error;
    const std::filesystem::path kept = FreeCorruptName(file_);
    // The error_code form reports failure in the branch below instead of throwing. On success the
    // old name is free and writable_ stays true, so the next change creates a fresh file there.
    std::filesystem::rename(file_, kept, error);
    if (error) {
      writable_ = false;
      log_.Warning("Notifications: " + file_.string() + " is unreadable (" + e.what() +
                   ") and could not be renamed (" + error.message() +
                   "); it is left as it is and the schedule is kept in memory for this run");
    } else {
      log_.Warning("Notifications: " + file_.string() + " is unreadable (" + e.what() +
                   "); kept as " + kept.string() + ", starting with an empty schedule");
    }
  }
}

void NotificationSchedule::Parse(const std::string& content) {
  std::vector<std::string_view> lines;
  std::string_view rest = content;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // Accepts CRLF line ends. No field content is lost, since Escape writes a carriage return as
    // \r.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  if (lines.empty() || lines.front() != kHeader)
    throw ScheduleFormatError(1, "the first line is not '" + std::string(kHeader) + "'");

  std::map<std::string, NotificationChannel> channels;
  std::vector<Entry> pending;
  std::optional<int> next_id;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Blank lines are skipped here, not while splitting, so that i + 1 stays the true line number
    // in messages.
    if (lines[i].empty()) continue;
    const LineReader line(i + 1, lines[i]);
    const std::string_view kind = line.raw(0);
    // Has to run before any field beyond the first is read: fields_.at would throw
    // std::out_of_range, which Load does not catch.
    const auto expect = [&](std::size_t count) {
      if (line.field_count() != count)
        line.Fail("'" + std::string(kind) + "' needs " + std::to_string(count) + " fields, has " +
                  std::to_string(line.field_count()));
    };
    if (kind == "next-id") {
      expect(2);
      if (next_id) line.Fail("a second next-id");
      next_id = line.Int(1, 1, INT_MAX);
    } else if (kind == "channel") {
      expect(10);
      NotificationChannel c;
      c.id = line.Text(1);
      c.name = line.Text(2);
      c.description = line.Text(3);
      c.importance = line.Int(4, INT_MIN, INT_MAX);
      c.can_bypass_dnd = line.Flag(5);
      c.can_show_badge = line.Flag(6);
      c.enable_lights = line.Flag(7);
      c.enable_vibration = line.Flag(8);
      c.lock_screen_visibility = line.Int(9, INT_MIN, INT_MAX);
      if (!channels.emplace(c.id, c).second) line.Fail("channel '" + c.id + "' appears twice");
    } else if (kind == "notification") {
      expect(8);
      Entry e;
      e.id = line.Int(1, 1, INT_MAX);
      e.notification.fire_time = line.Time(2);
      e.notification.channel_id = line.Text(3);
      e.notification.title = line.Text(4);
      e.notification.text = line.Text(5);
      e.notification.small_icon = line.Text(6);
      e.notification.large_icon = line.Text(7);
      // Cancel removes by identifier, so two entries sharing one could not be told apart.
      if (std::any_of(pending.begin(), pending.end(), [&](const Entry& p) { return p.id == e.id; }))
        line.Fail("notification " + std::to_string(e.id) + " appears twice");
      pending.push_back(std::move(e));
    } else {
      line.Fail("unknown record '" + std::string(kind.substr(0, 40)) + "'");
    }
  }
  if (!next_id) throw ScheduleFormatError(lines.size(), "no next-id line");
  // Reached only when every line was accepted; an error above leaves the members untouched.
  channels_ = std::move(channels);
  pending_ = std::move(pending);
  next_id_ = *next_id;
}

// Field order and counts must match what Parse expects, the record name included: 2 for next-id,
// 10 for channel, 8 for notification.
std::string NotificationSchedule::Serialize() const {
  std::string out(kHeader);
  out += "\nnext-id\t" + std::to_string(next_id_) + "\n";
  for (const auto& [id, c] : channels_) {
    out += "channel\t" + Escape(c.id) + "\t" + Escape(c.name) + "\t" + Escape(c.description) +
           "\t" + std::to_string(c.importance) + "\t" + (c.can_bypass_dnd ? "1" : "0") + "\t" +
           (c.can_show_badge ? "1" : "0") + "\t" + (c.enable_lights ? "1" : "0") + "\t" +
           (c.enable_vibration ? "1" : "0") + "\t" + std::to_string(c.lock_screen_visibility) +
           "\n";
  }
  for (const Entry& e : pending_) {
    const LocalNotification& n = e.notification;
    out += "notification\t" + std::to_string(e.id) + "\t" + FormatTime(n.fire_time) + "\t" +
           Escape(n.channel_id) + "\t" + Escape(n.title) + "\t" + Escape(n.text) + "\t" +
           Escape(n.small_icon) + "\t" + Escape(n.large_icon) + "\n";
  }
  return out;
}

// A failed write is logged, not thrown, so the change stays in memory; the next Save writes the
// full schedule and so includes it.
void NotificationSchedule::Save() {
  if (!writable_) return;
  try {
    WriteDataFileAtomically(file_, Serialize());
  } catch (const std::system_error& e) {
    log_.Warning(std::string("Notifications: the schedule was not saved: ") + e.what());
  }
}

void NotificationSchedule::RegisterChannel(const NotificationChannel& channel) {
  const auto found = channels_.find(channel.id);
  // Registering an identical channel again costs no file write; a changed one replaces the old
  // under the same id.
  if (found != channels_.end() && found->second == channel) return;
  channels_.insert_or_assign(channel.id, channel);
  Save();
}

int NotificationSchedule::Add(const LocalNotification& notification) {
  // A fire time that does not exist could not be written back; the caller's clock is wrong.
  notification.fire_time.Validate();
  const auto taken = [&](int id) {
    return std::any_of(pending_.begin(), pending_.end(),
                       [id](const Entry& e) { return e.id == id; });
  };
  // Wraps around before overflowing; at most pending_.size() + 1 tries.
  int id = next_id_;
  while (taken(id)) id = id == INT_MAX ? 1 : id + 1;
  // Moves past the identifier just given, so one cancelled later is not reused until the numbers
  // wrap. With next_id_ 5 and 5 and 6 pending, the new entry gets 7 and next_id_ becomes 8.
  next_id_ = id == INT_MAX ? 1 : id + 1;
  pending_.push_back({id, notification});
  Save();
  return id;
}

void NotificationSchedule::Cancel(int id) {
  if (std::erase_if(pending_, [id](const Entry& e) { return e.id == id; }) > 0) Save();
}

// Channels and next_id_ are kept, so later notifications still get fresh identifiers.
void NotificationSchedule::CancelAll() {
  if (pending_.empty()) return;
  pending_.clear();
  Save();
}

}  // namespace torva
