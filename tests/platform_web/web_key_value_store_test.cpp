// The web game's store on the page's own calls, under node with a stand-in for the browser's
// local storage: every byte of a value comes back.
#include "platform/web/web_key_value_store.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/headless/memory_log.h"

namespace torva {
namespace {

using namespace std::string_literals;

class WebStore : public ::testing::Test {
 protected:
  void SetUp() override { WebKeyValueStore(log_).DeleteAll(); }
  void TearDown() override { WebKeyValueStore(log_).DeleteAll(); }

  MemoryLog log_;
};

TEST_F(WebStore, KeysAndValuesComeBackWithEveryByte) {
  const struct {
    std::string key, value;
  } cases[] = {
      {"nul", "a\0b"s},
      {"k\0x"s, "first"},
      {"k\0y"s, "second"},
      {"empty", ""},
      {"ends in nul", "record\0"s},
      {"ключ", "Україна, ☃ and 🚗"},
      {"record", "<Game>\n\t<boolean>true</boolean>\r\n</Game>"},
      {"long", std::string(100000, 'x') + '\0' + "tail"},
  };
  WebKeyValueStore store(log_);
  for (const auto& c : cases) store.SetString(c.key, c.value);
  // A second store reads what the browser keeps, not what the first one remembers.
  const WebKeyValueStore again(log_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const std::optional<std::string> read = again.GetString(c.key);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), c.value.size());
    EXPECT_EQ(*read, c.value);
    EXPECT_TRUE(again.HasKey(c.key));
  }
  EXPECT_FALSE(again.HasKey("k"s)) << "a key is not cut at its NUL either";
  store.DeleteKey("k\0x"s);
  EXPECT_FALSE(again.HasKey("k\0x"s));
  EXPECT_EQ(again.GetString("k\0y"s), "second");
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(WebStore, TextThatIsNotUtf8IsRefusedAndNothingOfItIsStored) {
  WebKeyValueStore store(log_);
  store.SetString("record", "as it was");
  EXPECT_THROW(store.SetString("record", "\xff\xfe"), std::invalid_argument);
  EXPECT_THROW(store.SetString("\xc3", "value"), std::invalid_argument);
  EXPECT_EQ(store.GetString("record"), "as it was");
}

}  // namespace
}  // namespace torva
