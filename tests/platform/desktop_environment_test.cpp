// The desktop's language and data folder, read from a given environment.
#include <gtest/gtest.h>

#include <map>

#include "platform/desktop/system_language.h"
#include "platform/desktop/user_data_folder.h"
#include "tests/platform/environment_table.h"

namespace torva {
namespace {

using testing::Environment;

struct LanguageCase {
  std::map<std::string, std::string, std::less<>> environment;
  const char* language;
};

TEST(SystemLanguage, MapsTheLocaleAsTheGameMapsDeviceLanguages) {
  const LanguageCase cases[] = {
      {{{"LANG", "uk_UA.UTF-8"}}, "Ukrainian"},
      {{{"LANG", "ru_RU.UTF-8"}}, "Russian"},
      {{{"LANG", "en_GB.UTF-8"}}, "English"},
      {{{"LANG", "de_DE.UTF-8"}}, "English"},
      {{{"LANG", "be_BY.UTF-8"}}, "English"},  // Belarusian is not Russian
      {{{"LANG", "C"}}, "English"},
      {{{"LANG", "POSIX"}}, "English"},
      {{}, "English"},
      {{{"LANG", ""}}, "English"},
      {{{"LANG", "uk"}}, "Ukrainian"},
      {{{"LANG", "RU_ru"}}, "Russian"},
      {{{"LANG", "ru@petr1708"}}, "Russian"},
      {{{"LANG", "uz_UZ"}}, "English"},  // a prefix of nothing we know
      // Precedence: LANGUAGE, then LC_ALL, LC_MESSAGES, LANG; empty values are skipped.
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "Russian"},
      {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LC_ALL", "uk_UA.UTF-8"}}, "Ukrainian"},
      {{{"LC_ALL", "en_US.UTF-8"}, {"LANGUAGE", "uk:en"}}, "Ukrainian"},
      {{{"LANGUAGE", "::ru:uk"}, {"LANG", "en_US"}}, "Russian"},
      {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "uk_UA"}}, "Ukrainian"},
      {{{"LANGUAGE", ":"}, {"LANG", "ru_RU"}}, "Russian"},
  };
  for (const LanguageCase& c : cases) {
    std::string described;
    for (const auto& [name, value] : c.environment) described += name + "=" + value + " ";
    EXPECT_EQ(SystemLanguage(Environment(c.environment)), c.language) << described;
  }
}

TEST(UserDataFolder, FollowsTheXdgRules) {
  EXPECT_EQ(UserDataFolder(Environment({{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/a"}})),
            "/data/torva");
  EXPECT_EQ(UserDataFolder(Environment({{"HOME", "/home/a"}})), "/home/a/.local/share/torva");
  // Relative and empty values are ignored, as the XDG rules say.
  EXPECT_EQ(UserDataFolder(Environment({{"XDG_DATA_HOME", "data"}, {"HOME", "/home/a"}})),
            "/home/a/.local/share/torva");
  EXPECT_EQ(UserDataFolder(Environment({{"XDG_DATA_HOME", ""}, {"HOME", "/home/a"}})),
            "/home/a/.local/share/torva");
  // Without HOME the password database still knows this user's home folder.
  const std::filesystem::path fallback = UserDataFolder(Environment({{"HOME", "relative"}}));
  EXPECT_TRUE(fallback.is_absolute()) << fallback;
  EXPECT_EQ(fallback.filename(), "torva");
}

TEST(UserDataFolder, TheProgressDatabaseIsInIt) {
  const struct {
    std::map<std::string, std::string, std::less<>> environment;
    const char* file;
  } cases[] = {
      {{{"XDG_DATA_HOME", "/data/home"}, {"HOME", "/home/player"}}, "/data/home/torva/progress.db"},
      {{{"HOME", "/home/player"}}, "/home/player/.local/share/torva/progress.db"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/player"}},
       "/home/player/.local/share/torva/progress.db"},
      {{{"XDG_DATA_HOME", "relative/path"}, {"HOME", "/home/player"}},
       "/home/player/.local/share/torva/progress.db"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgressDatabaseFile(Environment(c.environment)), c.file);
  // The same fallback as every other file of the folder: the password database's home.
  EXPECT_EQ(ProgressDatabaseFile(Environment({})), UserDataFolder(Environment({})) / "progress.db");
}

}  // namespace
}  // namespace torva
