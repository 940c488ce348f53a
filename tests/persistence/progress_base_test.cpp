// The persistent store base: loading on first use, save moments, unreadable records.
#include <gtest/gtest.h>

#include <memory>

#include "engine/headless/headless_game.h"
#include "persistence/progress_base.h"
#include "tests/persistence/refusing_store.h"

namespace torva {
namespace {

// Reads and writes go through the one Fields list; Self is a template parameter so that it accepts
// a const record as well as a mutable one. The defaults 1 and "x" are what the tests look for when
// a value is missing or unreadable.
struct Pair {
  int a = 1;
  std::string b = "x";
  static constexpr const char* kXmlName = "Pair";
  template <class V, class Self>
  static void Fields(V& v, Self& self) {
    v.Element("a", self.a);
    v.Element("b", self.b);
  }
};

struct Other {
  bool flag = false;
  static constexpr const char* kXmlName = "Other";
  template <class V, class Self>
  static void Fields(V& v, Self& self) {
    v.Element("flag", self.flag);
  }
};

// Two fields share the type Pair, which lets the tests tell saving by type from saving by field
// name. The using lines at the end make the inherited members callable from the tests.
class Store : public ProgressBase<Store> {
 public:
  Pair first;
  Pair second;
  Other third;
  int setup_runs = 0;

  void SetupStartingProgressData() override { ++setup_runs; }
  static const std::vector<PersistedField<Store>>& PersistedFields() {
    // Built on the first call and kept, so the returned reference stays valid. Type and field
    // names are joined with a plus sign into the storage key, as in "Store+Pair+first".
    static const std::vector<PersistedField<Store>> fields = {
        PersistField("Store+Pair", "first", &Store::first),
        PersistField("Store+Pair", "second", &Store::second),
        PersistField("Store+Other", "third", &Store::third),
    };
    return fields;
  }
  using ProgressBase::ClearAllFields;
  using ProgressBase::instance;
  using ProgressBase::ReleaseHeldFields;
  using ProgressBase::SaveField;
};

// A store whose record fails to read with something other than XmlError.
template <class Failure>
class Failing : public ProgressBase<Failing<Failure>> {
 public:
  Pair only;
  static const std::vector<PersistedField<Failing>>& PersistedFields() {
    static const std::vector<PersistedField<Failing>> fields = [] {
      // Takes an ordinary field and swaps only its reader, so the key and the writer stay real and
      // the failure comes from the exception rather than from the stored text.
      PersistedField<Failing> field = PersistField("Failing+Pair", "only", &Failing::only);
      field.deserialize = [](Failing&, std::string_view, std::vector<XmlFieldFault>&) {
        throw Failure("vector too long");
      };
      return std::vector<PersistedField<Failing>>{field};
    }();
    return fields;
  }
};
// Running out of memory on a huge record.
struct OutOfMemory : std::bad_alloc {
  // Takes the message and drops it, because std::bad_alloc has no standard constructor for one;
  // that way Failing can throw either kind with the same expression.
  explicit OutOfMemory(const char*) {}
};

const char* const kFirst = "Store+Pair+first";
const char* const kSecond = "Store+Pair+second";
const char* const kThird = "Store+Other+third";

std::string PairText(std::string_view inner) {
  return "<?xml version=\"1.0\"?><Pair>" + std::string(inner) + "</Pair>";
}

class ProgressBaseTest : public ::testing::Test {
 protected:
  ProgressBaseTest() { NewRun(); }
  // A new run of the program on an empty storage; the old engine goes first.
  void NewRun() {
    game_.reset();
    game_ = std::make_unique<HeadlessGame>();
    game_->RegisterScene("Menu", [](Engine&) {});
  }
  // The storage belongs to the current game, so text must be stored after NewRun and before the
  // first GetInstance, which is what loads it.
  MemoryKeyValueStore& store() { return game_->store(); }
  std::optional<std::string> Stored(const char* key) { return store().GetString(key); }

  std::unique_ptr<HeadlessGame> game_;
};

TEST_F(ProgressBaseTest, EmptyStorageGivesDefaultsAndRunsTheStartingDataOnce) {
  Store& s = Store::GetInstance();
  EXPECT_EQ(s.first.a, 1);
  EXPECT_EQ(s.second.b, "x");
  EXPECT_EQ(s.setup_runs, 1);
  EXPECT_EQ(&Store::GetInstance(), &s);
  EXPECT_EQ(s.setup_runs, 1);
  EXPECT_EQ(s.game_object().name(), "Progress");
  EXPECT_TRUE(store().values().empty());  // loading writes nothing

  game_->engine().scenes().LoadScene("Menu");
  game_->RunFrames(1);
  EXPECT_EQ(&Store::GetInstance(), &s);  // kept across the scene load
}

TEST_F(ProgressBaseTest, LoadsWhatIsStoredAndDefaultsTheRest) {
  // The unknown element is passed over, and a is left out so that its default must stand beside
  // the stored b.
  store().SetString(kFirst, PairText("<unknown>9</unknown><b>stored</b>"));
  store().SetString(kThird, "<Other><flag>1</flag></Other>");
  const Store& s = Store::GetInstance();
  EXPECT_EQ(s.first.a, 1);  // no element: the constructor's value
  EXPECT_EQ(s.first.b, "stored");
  EXPECT_EQ(s.second.b, "x");
  EXPECT_TRUE(s.third.flag);
}

TEST_F(ProgressBaseTest, SavesAtSceneLoadsPauseChangesAndQuit) {
  Store& s = Store::GetInstance();
  // A record not yet stored reads as empty text, so the searches below fail as checks instead of
  // throwing from an empty optional.
  const auto a_stored = [&] { return Stored(kFirst).value_or(""); };
  s.first.a = 5;
  game_->engine().scenes().LoadScene("Menu");
  game_->RunFrames(1);
  EXPECT_NE(a_stored().find("<a>5</a>"), std::string::npos);

  s.first.a = 6;
  game_->engine().SetApplicationPaused(true);
  EXPECT_NE(a_stored().find("<a>6</a>"), std::string::npos);
  s.first.a = 7;
  game_->engine().SetApplicationPaused(false);
  EXPECT_NE(a_stored().find("<a>7</a>"), std::string::npos);
  // The saves so far only set values in the store; the flush comes with Quit, once.
  EXPECT_EQ(store().flush_count(), 0);

  s.first.a = 8;
  game_->engine().Quit();
  EXPECT_NE(a_stored().find("<a>8</a>"), std::string::npos);
  EXPECT_EQ(store().flush_count(), 1);
}

TEST_F(ProgressBaseTest, PartialSavesWriteOnlyTheirFields) {
  Store& s = Store::GetInstance();
  Store::Save<Other>();
  EXPECT_EQ(store().values().size(), 1u);
  EXPECT_TRUE(Stored(kThird));
  // No field has the type int, and none is called "nothing": both calls must do nothing, which the
  // unchanged count of one key shows.
  Store::Save<int>();
  s.SaveField("nothing");
  EXPECT_EQ(store().values().size(), 1u);
  s.SaveField("second");
  EXPECT_TRUE(Stored(kSecond));
  EXPECT_FALSE(Stored(kFirst));
}

TEST_F(ProgressBaseTest, ClearAllFieldsLeavesTheStorageUntilTheNextSave) {
  store().SetString(kFirst, PairText("<a>3</a>"));
  Store& s = Store::GetInstance();
  // Puts the fields back to their constructor values in memory only and does not run the starting
  // data again, so the stored 3 survives until Save writes the 1 over it.
  s.ClearAllFields();
  EXPECT_EQ(s.first.a, 1);
  EXPECT_EQ(s.setup_runs, 1);
  EXPECT_EQ(Stored(kFirst), PairText("<a>3</a>"));
  Store::Save();
  EXPECT_NE(Stored(kFirst)->find("<a>1</a>"), std::string::npos);
}

TEST_F(ProgressBaseTest, ARecordThatIsNotWellFormedIsKeptAsideAndTheRestLoads) {
  // The first text is cut at 30 characters: 21 for the declaration, 6 for the Pair tag and 3 for
  // the a tag, so it ends before the 12 and nothing is closed.
  const std::vector<std::string> hostile = {
      PairText("<a>12").substr(0, 30),  // truncated
      "<Other><a>1</a></Other>",        // another record's root
      "",
      std::string(5, '\0'),
  };
  for (const std::string& text : hostile) {
    SCOPED_TRACE(text);
    NewRun();
    store().SetString(kFirst, text);
    store().SetString(kSecond, PairText("<a>4</a>"));
    const Store& s = Store::GetInstance();
    EXPECT_EQ(s.first.a, 1);
    EXPECT_EQ(s.second.a, 4);
    EXPECT_EQ(s.setup_runs, 1);
    EXPECT_EQ(Stored("Store+Pair+first.corrupt"), text);
    EXPECT_EQ(Stored(kFirst), text);  // replaced only by the next save
    ASSERT_EQ(game_->log().lines().size(), 1u);
    EXPECT_EQ(game_->log().lines()[0].severity, LogSeverity::Warning);
    EXPECT_NE(game_->log().lines()[0].text.find("\"Store+Pair+first\""), std::string::npos);
  }
}

TEST_F(ProgressBaseTest, AValueThatDoesNotReadTakesItsDefaultAndTheRestOfItsRecordIsKept) {
  const struct {
    const char* inner;
    int a;
    const char* b;
    // One line for each value that fails: the last case loses both a and b, hence 2.
    std::size_t lines;
  } cases[] = {
      {"<a>99999999999999999999999</a><b>kept</b>", 1, "kept", 1},
      {"<a>seven</a><b>kept</b>", 1, "kept", 1},
      {"<a>5<x/></a><b>kept</b>", 1, "kept", 1},  // an element inside a value
      {"<a>6</a><b>a<x/>b</b>", 6, "x", 1},
      {"<a>seven</a><b><x/></b>", 1, "x", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inner);
    NewRun();
    store().SetString(kFirst, PairText(c.inner));
    Store& s = Store::GetInstance();
    EXPECT_EQ(s.first.a, c.a);
    EXPECT_EQ(s.first.b, c.b);
    EXPECT_FALSE(Stored("Store+Pair+first.corrupt")) << "a well-formed record is not kept aside";
    ASSERT_EQ(game_->log().lines().size(), c.lines);
    for (const MemoryLog::Line& line : game_->log().lines()) {
      EXPECT_EQ(line.severity, LogSeverity::Warning);
      EXPECT_NE(line.text.find("\"Store+Pair+first\""), std::string::npos);
      EXPECT_NE(line.text.find("it takes its default"), std::string::npos);
    }
    // No case stores a readable 1 for a, so c.a == 1 means that a failed; otherwise a read as 6
    // and the line must be about b.
    EXPECT_EQ(game_->log().Count(c.a == 1 ? ": a does not read" : ": b does not read"), 1u);
    Store::Save();
    EXPECT_EQ(Stored(kFirst), XML::Serialize(s.first)) << "what read is saved again";
  }
}

TEST_F(ProgressBaseTest, EarlierBackupsAreNeverOverwritten) {
  store().SetString("Store+Pair+first.corrupt", "older");
  store().SetString("Store+Pair+first.corrupt.2", "old");
  store().SetString(kFirst, "<Pair>");
  Store::GetInstance();
  EXPECT_EQ(Stored("Store+Pair+first.corrupt"), "older");
  EXPECT_EQ(Stored("Store+Pair+first.corrupt.2"), "old");
  // The first two names are taken by other texts, so the copy goes to the next free number, 3.
  EXPECT_EQ(Stored("Store+Pair+first.corrupt.3"), "<Pair>");

  // The same unreadable text at the next start is not copied a second time.
  NewRun();
  // Here the name already holds this very text, so the existing backup is reused and the log
  // points to it.
  store().SetString("Store+Pair+first.corrupt", "<Pair>");
  store().SetString(kFirst, "<Pair>");
  Store::GetInstance();
  EXPECT_FALSE(Stored("Store+Pair+first.corrupt.2"));
  EXPECT_NE(game_->log().lines().at(0).text.find("\"Store+Pair+first.corrupt\""),
            std::string::npos);
}

TEST_F(ProgressBaseTest, ARecordThatFailsToReadForAnyOtherReasonIsKeptAsideToo) {
  // This text would read as a = 2 with the normal reader, so the 1 found below comes from the
  // thrown length_error.
  store().SetString("Failing+Pair+only", PairText("<a>2</a>"));
  EXPECT_EQ(Failing<std::length_error>::GetInstance().only.a, 1);
  EXPECT_EQ(Stored("Failing+Pair+only.corrupt"), PairText("<a>2</a>"));
  EXPECT_EQ(game_->log().Count("vector too long"), 1u);
}

// Unlike the length_error case, a failed allocation says nothing about the text, so no copy is
// made. Instead the field is held back from saves, and neither Save nor Quit replaces the stored 2
// with the 7.
TEST_F(ProgressBaseTest, MemoryRunningOutWhileReadingIsNoDamageAndTheRecordIsHeld) {
  store().SetString("Failing+Pair+only", PairText("<a>2</a>"));
  auto& s = Failing<OutOfMemory>::GetInstance();
  EXPECT_EQ(s.only.a, 1);
  EXPECT_FALSE(Stored("Failing+Pair+only.corrupt")) << "nothing was wrong with the text";
  ASSERT_EQ(game_->log().lines().size(), 1u);
  EXPECT_EQ(game_->log().Count("cannot be read for want of memory"), 1u);
  s.only.a = 7;
  Failing<OutOfMemory>::Save();
  game_->engine().Quit();
  EXPECT_EQ(Stored("Failing+Pair+only"), PairText("<a>2</a>")) << "never saved over in this run";
}

// Matches the numbered backups too, as it looks for the suffix anywhere in the key. It serves both
// as the store's rule for refusing writes and to count backups afterwards.
bool IsBackupKey(std::string_view key) {
  return key.find(".corrupt") != std::string_view::npos;
}

TEST(ProgressBaseOnARefusingStore, ARecordThatCannotBeReadOrKeptAsideIsNeverSavedOver) {
  const struct {
    const char* what;
    std::string stored;
    bool refuse_read;
  } cases[] = {
      {"text not well-formed, backup refused", PairText("<a>seven"), false},
      {"storage read refused", PairText("<a>3</a>"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::RefusingStoreRun run;
    run.store.SetString(kFirst, c.stored);
    run.store.SetString(kSecond, PairText("<a>4</a>"));
    // The refusals are set after the seeding, so that the seeds get in, and before GetInstance,
    // because the load is what tries to write the backup.
    run.store.refuse_write = IsBackupKey;
    if (c.refuse_read) run.store.refuse_read = [](std::string_view key) { return key == kFirst; };

    Store& s = Store::GetInstance();
    EXPECT_EQ(s.first.a, 1);
    EXPECT_EQ(s.second.a, 4);
    EXPECT_EQ(s.setup_runs, 1);
    ASSERT_EQ(run.log.lines().size(), 1u);
    EXPECT_EQ(run.log.lines()[0].severity, LogSeverity::Warning);
    EXPECT_EQ(run.log.Count("\"Store+Pair+first\""), 1u);
    EXPECT_EQ(run.log.Count("it is left as stored and not saved over in this run"), 1u);

    // Every way a save comes: none writes the held record, the others are written.
    s.first.a = 8;
    s.second.a = 9;
    Store::Save();
    // Selects both Pair fields by type, but only second is written; the hold on first applies
    // however the field is chosen.
    Store::Save<Pair>();
    s.SaveField("first");
    run.engine.SetApplicationPaused(true);
    run.engine.SetApplicationPaused(false);
    run.engine.Quit();
    EXPECT_EQ(run.store.values().at(kFirst), c.stored);
    EXPECT_NE(run.store.values().at(kSecond).find("<a>9</a>"), std::string::npos);
    EXPECT_TRUE(run.store.values().contains(kThird));
    EXPECT_EQ(std::count_if(run.store.values().begin(), run.store.values().end(),
                            [](const auto& kv) { return IsBackupKey(kv.first); }),
              0);
    EXPECT_EQ(run.log.lines().size(), 1u);

    // Released, as after the storage was wiped on purpose, the field is written again.
    s.ReleaseHeldFields();
    Store::Save();
    EXPECT_NE(run.store.values().at(kFirst).find("<a>8</a>"), std::string::npos);
  }
}

TEST(ProgressBaseOnARefusingStore, WritesTheStorageRefusesAreLoggedOnceAndTriedAgainAtEachSave) {
  testing::RefusingStoreRun run;
  run.store.SetString(kFirst, PairText("<a>3</a>"));
  Store& s = Store::GetInstance();
  ASSERT_EQ(s.first.a, 3);
  const auto refusals = [&] { return run.log.Count("Progress cannot be saved"); };

  // A full disk: no save moment throws, one line says so, the record stays in memory.
  run.store.refuse_write = [](std::string_view) { return true; };
  s.first.a = 8;
  EXPECT_NO_THROW(Store::Save());
  EXPECT_NO_THROW(s.SaveField("second"));
  run.engine.SetApplicationPaused(true);
  run.engine.SetApplicationPaused(false);
  EXPECT_NO_THROW(Store::Save<Other>());
  // Five saves were refused by now, namely Save, SaveField, both pause changes and the save by
  // type, yet only the first is logged.
  EXPECT_EQ(refusals(), 1u);
  EXPECT_EQ(run.log.lines().size(), 1u);
  EXPECT_EQ(run.log.error_count(), 0u) << "no handler failed";
  EXPECT_EQ(run.log.Count("writing \"Store+Pair+first\" refused"), 1u) << "the line says why";
  EXPECT_EQ(s.first.a, 8);
  EXPECT_EQ(run.store.values().at(kFirst), PairText("<a>3</a>")) << "what was saved stays";

  // Space again: the next save writes what the run kept, without a word.
  run.store.refuse_write = [](std::string_view) { return false; };
  Store::Save();
  EXPECT_NE(run.store.values().at(kFirst).find("<a>8</a>"), std::string::npos);
  EXPECT_EQ(run.log.lines().size(), 1u);

  // A fault that comes back after a good save is worth a line of its own.
  run.store.refuse_write = [](std::string_view key) { return key == kSecond; };
  // Refusing only the second field is enough. The successful Save before it ended the earlier run
  // of refusals, so this failure is logged and the count goes from 1 to 2.
  run.engine.Quit();
  EXPECT_EQ(refusals(), 2u);
  EXPECT_EQ(run.log.error_count(), 0u);
}

}  // namespace
}  // namespace torva
