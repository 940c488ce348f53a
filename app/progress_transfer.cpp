// The progress export and import on the real progress database.
#include "app/progress_transfer.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/resources_location.h"
#include "engine/engine.h"
#include "engine/headless/folder_resources.h"
#include "engine/headless/recording_audio_device.h"
#include "engine/headless/recording_platform.h"
#include "levels/catalogue_boards.h"
#include "persistence/open_progress_store.h"
#include "persistence/progress.h"
#include "persistence/run_only_key_value_store.h"
#include "platform/desktop/output_file.h"
#include "persistence/progress_export.h"
#include "persistence/progress_import.h"
#include "platform/desktop/user_data_folder.h"
#include "platform/sdl/stderr_log.h"

namespace torva {
namespace {

// A progress file is a few hundred kilobytes; anything far larger is no such file.
constexpr std::uintmax_t kMaxImportBytes = 16 * 1024 * 1024;

int Failed(const std::string& line, int status) {
  std::cerr << "torva: " << line << "\n";
  return status;
}

// Found as the game finds them.
CatalogueBoards Catalogue(const EnvironmentLookup& environment) {
  FolderResources resources(FindResourceFolder(ResourceFolders(environment, TORVA_RESOURCES_DIR)));
  return ReadCatalogueBoards(resources);
}

// The engine the progress records load on, as they do in the game; nothing is drawn or played.
struct Store {
  StderrLog log;
  std::shared_ptr<KeyValueStore> values;
  FolderResources resources{std::filesystem::path()};
  RecordingAudioDevice audio;
  RecordingPlatform platform;
  std::unique_ptr<Engine> engine;

  explicit Store(std::shared_ptr<KeyValueStore> store) : values(std::move(store)) {
    engine = std::make_unique<Engine>(Services{*values, resources, audio, log, platform});
  }
};

int Export(const std::filesystem::path& file, const EnvironmentLookup& environment) {
  const CatalogueBoards catalogue = Catalogue(environment);
  const std::filesystem::path database = ProgressDatabaseFile(environment);
  std::error_code ec;
  // A player who never played has no database: an export creates none.
  const bool stored = std::filesystem::exists(std::filesystem::symlink_status(database, ec));
  StderrLog open_log;
  Store store(stored ? OpenProgressStore(database, open_log)
                     : std::make_shared<RunOnlyKeyValueStore>());
  const std::string text = ProgressExportText(catalogue, Progress::game(), Progress::records());
  try {
    WriteOutputFile(file, text);
  } catch (const std::system_error& e) {
    return Failed("--export-progress: cannot write '" + file.string() + "': " + e.what(), 1);
  }
  return 0;
}

int Import(const std::filesystem::path& file, const EnvironmentLookup& environment) {
  const std::string shown = "--import-progress: '" + file.string() + "'";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    return Failed(shown + ": no such file to read", 2);
  if (const std::uintmax_t size = std::filesystem::file_size(file, ec);
      ec || size > kMaxImportBytes)
    return Failed(shown + ": larger than a progress file can be", 2);
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) return Failed(shown + ": cannot be read", 2);
  ImportedProgress imported;
  try {
    // Checked whole before the store is opened: a bad file changes nothing.
    imported = ReadProgressImport(text, Catalogue(environment));
  } catch (const ProgressImportError& e) {
    return Failed(shown + ": " + e.what(), 2);
  }

  const std::filesystem::path database = ProgressDatabaseFile(environment);
  std::filesystem::create_directories(database.parent_path(), ec);
  StderrLog open_log;
  std::shared_ptr<KeyValueStore> values = OpenProgressStore(database, open_log);
  if (dynamic_cast<RunOnlyKeyValueStore*>(values.get()) != nullptr)
    return Failed(shown + ": the progress cannot be saved in '" + database.string() + "'", 1);
  Store store(values);
  MergeImportedProgress(imported, Progress::game(), Progress::records());
  Progress::SaveNowDurably();
  // A save never throws; what the store holds now says whether it took every record.
  Progress& progress = Progress::GetInstance();
  for (const PersistedField<Progress>& field : Progress::PersistedFields())
    if (store.values->GetString(field.Key()) != field.serialize(progress))
      return Failed(shown + ": the progress cannot be saved in '" + database.string() + "'", 1);
  try {
    store.values->Flush();
  } catch (const std::exception& e) {
    return Failed(shown + ": the progress cannot be saved: " + e.what(), 1);
  }
  return 0;
}

}  // namespace

int RunProgressTransfer(const GameCommandLine& line, const EnvironmentLookup& environment) {
  try {
    if (line.export_progress) return Export(*line.export_progress, environment);
    if (line.import_progress) return Import(*line.import_progress, environment);
  } catch (const std::exception& e) {
    return Failed(e.what(), 1);
  }
  return 2;
}

}  // namespace torva
