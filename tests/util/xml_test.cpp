// The XML record mapping: the exact layouts the game's records use, tolerant reading, errors,
// and the deep copy.
#include <gtest/gtest.h>

#include <optional>

#include "util/utilities.h"
#include "util/xml.h"

namespace torva {
namespace {

// Shaped like the level file record: attributes and repeated child elements.
struct Piece {
  // These defaults are part of the format: an attribute missing from the text leaves its field as
  // it was initialised.
  bool Flipped = false;
  int Length = 0;
  bool Vertical = false;
  int X = 0;
  int Y = 0;
  // Compares all fields, which lets a test check a whole record after a round trip in one line.
  bool operator==(const Piece&) const = default;
  static constexpr const char* kXmlName = "Car";
  // The field list is a template over both the visitor and the record, so one list of names can
  // serve writing and reading, with a const or a mutable record.
  template <class V, class Self>
  static void Fields(V& v, Self& self) {
    // The order of these calls is the order of the attributes in the written text, so moving a
    // line changes the output. Reading goes by name and does not depend on it.
    v.Attribute("Flipped", self.Flipped);
    v.Attribute("Length", self.Length);
    v.Attribute("Vertical", self.Vertical);
    v.Attribute("X", self.X);
    v.Attribute("Y", self.Y);
  }
};

struct Level {
  std::vector<Piece> Cars;
  int PerfectMoves = 0;
  int PlayerX = 0;
  int PlayerY = 0;
  bool operator==(const Level&) const = default;
  // Reading checks the root element against this name: a text that starts with another element is
  // refused.
  static constexpr const char* kXmlName = "LevelData";
  template <class V, class Self>
  static void Fields(V& v, Self& self) {
    // The cars become children directly under the root, with no element around the list. They are
    // visited first but written after the attributes, which belong to the root's start tag.
    v.Repeated("Car", self.Cars);
    v.Attribute("PerfectMoves", self.PerfectMoves);
    v.Attribute("PlayerX", self.PlayerX);
    v.Attribute("PlayerY", self.PlayerY);
  }
};

// Shaped like a progress record: an element per field and a list of booleans.
struct Record {
  bool IsMusic = true;
  int NotificationID = -1;
  float VolumeMusic = 0.65f;
  std::string LanguageId;
  // Null and empty are different here: null writes no element, while an empty string writes an
  // empty one.
  std::optional<std::string> Nickname;
  std::vector<bool> Levels;
  bool operator==(const Record&) const = default;
  static constexpr const char* kXmlName = "Settings";
  template <class V, class Self>
  static void Fields(V& v, Self& self) {
    v.Element("IsMusic", self.IsMusic);
    v.Element("NotificationID", self.NotificationID);
    v.Element("VolumeMusic", self.VolumeMusic);
    v.Element("LanguageId", self.LanguageId);
    v.Element("Nickname", self.Nickname);
    // Unlike the repeated cars, a list has an element of its own around its items, and the second
    // name is the element of each item. With no items the outer element is still written.
    v.List("Levels", "boolean", self.Levels);
  }
};

TEST(Xml, LevelRecordsWriteAttributesInOrderAndOneCarPerLine) {
  // The braces fill the fields in declaration order: a car is Flipped, Length, Vertical, X, Y, and
  // the numbers after the list are PerfectMoves, PlayerX and PlayerY.
  Level level{{{false, 3, true, 4, 0}, {true, 2, false, 0, 5}}, 12, 1, 2};
  EXPECT_EQ(XML::Serialize(level),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<LevelData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" PerfectMoves=\"12\" PlayerX=\"1\" "
            "PlayerY=\"2\">\n"
            "  <Car Flipped=\"false\" Length=\"3\" Vertical=\"true\" X=\"4\" Y=\"0\" />\n"
            "  <Car Flipped=\"true\" Length=\"2\" Vertical=\"false\" X=\"0\" Y=\"5\" />\n"
            "</LevelData>");
  EXPECT_EQ(XML::Deserialize<Level>(XML::Serialize(level)), level);
}

TEST(Xml, ReadingToleratesOrderExtrasNumericBooleansAndMissingFields) {
  const Level read = XML::Deserialize<Level>(
      "<?xml version=\"1.0\"?><LevelData PlayerY=\"2\" Extra=\"x\" PlayerX=\"1\">"
      "<Unknown/><Car Y=\"0\" X=\"4\" Length=\"3\" Vertical=\"1\" Flipped=\"0\"/></LevelData>");
  // PerfectMoves is 0 because the text has no such attribute. The unknown element and the Extra
  // attribute are skipped without an error, and "1" and "0" read as true and false.
  EXPECT_EQ(read, (Level{{{false, 3, true, 4, 0}}, 0, 1, 2}));
  EXPECT_TRUE(XML::Deserialize<Level>("<LevelData/>").Cars.empty());
}

TEST(Xml, ProgressRecordsWriteOneElementPerFieldAndListsOfBooleans) {
  // Only Levels is set, so the other lines show the defaults. The empty LanguageId is still
  // written, but Nickname is null and has no line at all.
  Record r;
  r.Levels = {true, false};
  EXPECT_EQ(XML::Serialize(r),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<Settings xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
            "  <IsMusic>true</IsMusic>\n"
            "  <NotificationID>-1</NotificationID>\n"
            "  <VolumeMusic>0.65</VolumeMusic>\n"
            "  <LanguageId />\n"
            "  <Levels>\n"
            "    <boolean>true</boolean>\n"
            "    <boolean>false</boolean>\n"
            "  </Levels>\n"
            "</Settings>");
  r.Levels.clear();
  r.Nickname = "";
  // The search text spans two lines, so it also checks that the two empty elements follow one
  // another in field order.
  EXPECT_NE(XML::Serialize(r).find("  <Nickname />\n  <Levels />\n"), std::string::npos);

  // A field without its element keeps its default: here VolumeMusic stays 0.65.
  const Record read = XML::Deserialize<Record>(
      "<Settings><LanguageId>Ukrainian</LanguageId><IsMusic>false</IsMusic></Settings>");
  EXPECT_FALSE(read.IsMusic);
  EXPECT_EQ(read.VolumeMusic, 0.65f);
  EXPECT_EQ(read.LanguageId, "Ukrainian");
  EXPECT_EQ(read.Nickname, std::nullopt);
}

// An attribute that is only sometimes there, such as the date of a daily best.
struct Dated {
  int Level = 0;
  // Null leaves the attribute out and an empty string writes Date="", so a reader can tell a
  // missing date from an empty one.
  std::optional<std::string> Date;
  bool operator==(const Dated&) const = default;
  static constexpr const char* kXmlName = "Best";
  template <class V, class Self>
  static void Fields(V& v, Self& self) {
    v.Attribute("Level", self.Level);
    v.Attribute("Date", self.Date);
  }
};

TEST(Xml, AnOptionalAttributeIsWrittenOnlyWhenThere) {
  // The shared text stops inside the start tag, after Level, so that each case can add its own
  // attribute and the closing " />".
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Best "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" Level=\"3\"";
  const struct {
    Dated record;
    std::string text;
  } cases[] = {
      {{3, std::nullopt}, head + " />"},
      {{3, "2026-12-25"}, head + " Date=\"2026-12-25\" />"},
      {{3, ""}, head + " Date=\"\" />"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(XML::Serialize(c.record), c.text);
    // Reading back must keep all three cases apart; a reader that turned a missing date into an
    // empty string would fail the first.
    EXPECT_EQ(XML::Deserialize<Dated>(c.text), c.record) << c.text;
  }
}

TEST(Xml, FloatsUseTheShortestTextThatReadsBack) {
  Record r;
  // The comparison is exact, so the writer may not round: a third has no finite decimal form and
  // needs enough digits to select the same float again. The shortest such text keeps 0.65 from
  // being written with a tail of extra digits.
  for (float v : {0.1f, 1.0f / 3, 1e-8f, 123456.78f, -0.0f}) {
    r.VolumeMusic = v;
    EXPECT_EQ(XML::Deserialize<Record>(XML::Serialize(r)).VolumeMusic, v) << v;
  }
}

TEST(Xml, BadTextIsAnXmlErrorThatSaysWhy) {
  struct Case {
    std::string text;
    std::string fragment;
  };
  // Only a fragment of each message is matched, so the parser's own wording can vary. The
  // fragments fix what a user needs: the bad value and its path, such as LevelData/@PlayerX. A
  // number too large for an int is refused instead of wrapped, and a value of 5000 digits is
  // quoted only by a short prefix.
  for (const Case& c :
       {Case{"<LevelData", "not well-formed"}, Case{"", "not well-formed"},
        Case{"<Game/>", "root element is 'Game', expected 'LevelData'"},
        Case{"<LevelData PlayerX=\"one\"/>", "'one' of LevelData/@PlayerX is not an integer"},
        Case{"<LevelData PlayerX=\"99999999999\"/>", "not an integer in range"},
        Case{"<LevelData><Car Vertical=\"yes\"/></LevelData>", "is not a boolean"},
        Case{"<LevelData PlayerX=\"" + std::string(5000, '7') + "\"/>",
             "'7777777777777777777777777777777777777777...' of LevelData/@PlayerX"}}) {
    try {
      XML::Deserialize<Level>(c.text);
      // Reached only if the bad text was read without an error. An exception of another type is
      // not caught below and fails the test as well.
      ADD_FAILURE() << "read: " << c.text;
    } catch (const XmlError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
  }
}

TEST(Xml, CloneIsAnEqualRecordSharingNothing) {
  Level level{{{false, 3, true, 4, 0}}, 7, 1, 2};
  Level copy = Utilities::Clone(level);
  EXPECT_EQ(copy, level);
  // Changes an element inside the vector, not a plain field, because a copy that shared the list
  // would show the change in the original.
  copy.Cars[0].X = 5;
  EXPECT_EQ(level.Cars[0].X, 4);
}

}  // namespace
}  // namespace torva
