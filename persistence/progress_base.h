// The base of the game's one persistent store: a single instance whose record fields each live
// under one key of the engine's key-value storage as XML text.
#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "persistence/persisted_field.h"
#include "util/xml.h"

namespace torva {

// T derives from ProgressBase<T> and lists its record fields, in declaration order, in
//   static const std::vector<PersistedField<T>>& PersistedFields();
// The instance is created and loaded on first use, lives on a scene object "Progress" that
// persists across scene loads, and saves every field when a scene has loaded, when the
// application is paused or resumed, and when it quits (then also flushing the storage). Loading
// never throws: a record that does not read starts from its default (see LoadField). Saving never
// throws either: a write the storage refuses (disk full, locked) is logged once, the records stay
// in memory, and every later save tries again.
template <class T>
class ProgressBase : public Component {
 public:
  static T& GetInstance() { return instance(); }

  // Runs once, right after the fields were loaded.
  virtual void SetupStartingProgressData() {}

  // Writes every persisted field but those held unread (see LoadField); does not flush. The
  // first write the storage refuses ends the save: a locked database makes each write wait, and
  // the next save moment writes every field again anyway.
  static void Save() { SaveAll(false); }
  // The same, and each write reaches the disk before it returns, so a power cut right after
  // keeps it: for the rare changes a player would hate to lose, such as a level completed.
  static void SaveDurably() { SaveAll(true); }
  // Writes only the fields declared exactly as U; none when no field is.
  template <class U>
  static void Save() {
    T& self = instance();
    for (const PersistedField<T>& field : T::PersistedFields())
      if (field.type == std::type_index(typeid(U))) self.SaveField(field);
  }

 protected:
  static T& instance() {
    if (T* live = p_instance.get()) return *live;
    GameObject& object = Engine::Current().CreateObject("Progress");
    T& created = object.template AddComponent<T>();
    // Set before loading, so a use of the instance while the fields load finds this one.
    p_instance = MakeRef(created);
    object.DontDestroyOnLoad();
    LoadAllFields(created);
    created.SetupStartingProgressData();
    return created;
  }

  // A field whose stored text could neither be read nor kept aside is not written in this run.
  void SaveField(const PersistedField<T>& field) { Write(field); }
  // The first field of that exact name; nothing when there is none.
  void SaveField(std::string_view fieldName) {
    for (const PersistedField<T>& field : T::PersistedFields())
      if (field.name == fieldName) return SaveField(field);
  }
  // Default records everywhere; the storage is left as it is and the starting data is not set.
  void ClearAllFields() {
    for (const PersistedField<T>& field : T::PersistedFields()) field.reset(Self());
  }
  // For a store whose storage was wiped on purpose: no stored text is left to protect, so every
  // field is written again from the next save on.
  void ReleaseHeldFields() { held_.clear(); }

  void OnSceneLoaded(std::string_view /*scene*/) override {
    if (IsRegistered()) Save();
  }
  void OnApplicationPause(bool /*paused*/) override {
    if (IsRegistered()) Save();
  }
  void OnApplicationQuit() override {
    if (!IsRegistered()) return;
    Save();
    try {
      engine().store().Flush();
    } catch (const std::exception& e) {
      SaveFailed(e);
    }
  }

 private:
  // False when the storage refused the write.
  bool Write(const PersistedField<T>& field, bool durably = false) {
    if (IsHeld(field)) return true;
    try {
      KeyValueStore& store = engine().store();
      const std::string key = field.Key();
      TakeStored(store, field);
      std::string text = field.serialize(Self());
      if (durably)
        store.SetStringDurably(key, text);
      else
        store.SetString(key, text);
      known_[key] = std::move(text);
      return true;
    } catch (const std::exception& e) {
      SaveFailed(e);
      return false;
    }
  }
  // Another copy of the game on the same storage may have saved since this one last read or
  // wrote the record: what it completed is taken in, so neither copy's save loses the other's.
  void TakeStored(const KeyValueStore& store, const PersistedField<T>& field) {
    if (!field.merge) return;
    const std::string key = field.Key();
    std::optional<std::string> stored;
    try {
      stored = store.GetString(key);
    } catch (const std::exception&) {
      return;  // nothing to take in; the write says whether the storage works
    }
    if (!stored) return;
    if (const auto it = known_.find(key); it != known_.end() && it->second == *stored) return;
    try {
      field.merge(Self(), *stored);
    } catch (const XmlError&) {
      // Not a record: nothing in it to take in. Its text was kept aside when it was loaded.
    }
    known_[key] = std::move(*stored);
  }

  // One line for a run of failed saves, not one per save moment: the game plays on regardless.
  void SaveFailed(const std::exception& e) {
    if (save_failing_) return;
    save_failing_ = true;
    engine().log().Warning(std::string("Progress cannot be saved (") + e.what() +
                           "); it is kept for this run and saved at the next save moment that "
                           "the storage takes it");
  }

  static void SaveAll(bool durably) {
    T& self = instance();
    for (const PersistedField<T>& field : T::PersistedFields())
      if (!self.Write(field, durably)) return;
    self.save_failing_ = false;
  }

  T& Self() { return static_cast<T&>(*this); }
  bool IsRegistered() const { return p_instance.get() == static_cast<const T*>(this); }
  bool IsHeld(const PersistedField<T>& field) const {
    return std::find(held_.begin(), held_.end(), field.Key()) != held_.end();
  }

  static void LoadAllFields(T& _instance) {
    for (const PersistedField<T>& field : T::PersistedFields()) LoadField(_instance, field);
  }

  // A record whose text is not well-formed, or not a record of its type, is kept under key +
  // ".corrupt" (numbered when that is taken by another text) and the field starts from its
  // default: nothing stored is lost, and the game still gets every record. A well-formed record
  // keeps every value that reads; one that does not takes its default, with a line naming it.
  // When the storage cannot be read, the text cannot be kept aside (the database locked or
  // read-only), or memory runs out while reading it, the stored text stays where it is and the
  // field is held: it starts from its default and no save of this run writes over it.
  static void LoadField(T& _instance, const PersistedField<T>& field) {
    KeyValueStore& store = _instance.engine().store();
    Log& log = _instance.engine().log();
    const std::string key = field.Key();
    std::optional<std::string> text;
    try {
      text = store.GetString(key);
    } catch (const std::exception& e) {
      log.Warning("Stored record \"" + key + "\" cannot be read from the storage (" + e.what() +
                  "); it is left as stored and not saved over in this run, and the record starts "
                  "from its defaults");
      return Hold(_instance, field);
    }
    if (!text) return CreateDefaultField(_instance, field);
    std::vector<XmlFieldFault> faults;
    try {
      field.deserialize(_instance, *text, faults);
    } catch (const std::bad_alloc&) {
      // A record too large for the memory left is not a damaged one.
      log.Warning("Stored record \"" + key +
                  "\" cannot be read for want of memory; it is left "
                  "as stored and not saved over in this run, and the record starts from its "
                  "defaults");
      return Hold(_instance, field);
    } catch (const std::exception& e) {  // XmlError, or any other failure of the reading
      std::string backup;
      try {
        backup = BackUp(store, key, *text);
      } catch (const std::exception& backup_error) {
        log.Warning("Stored record \"" + key + "\" cannot be read (" + e.what() +
                    ") and its text cannot be kept aside (" + backup_error.what() +
                    "); it is left as stored and not saved over in this run, and the record "
                    "starts from its defaults");
        return Hold(_instance, field);
      }
      log.Warning("Stored record \"" + key + "\" cannot be read (" + e.what() +
                  "); its text is kept under \"" + backup +
                  "\" and the record starts from its defaults");
      return CreateDefaultField(_instance, field);
    }
    for (const XmlFieldFault& fault : faults)
      log.Warning("Stored record \"" + key + "\": " + fault.field + " does not read (" +
                  fault.reason + "); it takes its default, and the rest of the record is kept");
    // What this run loaded is in memory now: a save takes in only what changed since.
    _instance.known_[key] = std::move(*text);
  }

  static void Hold(T& _instance, const PersistedField<T>& field) {
    _instance.held_.push_back(field.Key());
    CreateDefaultField(_instance, field);
  }

  static std::string BackUp(KeyValueStore& store, const std::string& key, const std::string& text) {
    std::string backup = key + ".corrupt";
    for (int n = 2;; ++n) {
      const std::optional<std::string> held = store.GetString(backup);
      if (!held) break;
      if (*held == text) return backup;  // the same text is already kept
      backup = key + ".corrupt." + std::to_string(n);
    }
    store.SetString(backup, text);
    return backup;
  }

  static void CreateDefaultField(T& _instance, const PersistedField<T>& field) {
    field.reset(_instance);
  }

  static inline Ref<T> p_instance;
  // Keys of the fields that no save of this run may write.
  std::vector<std::string> held_;
  // The text each record last had in the storage as this run read or wrote it: a stored text
  // that is still this one holds nothing that another copy of the game added.
  std::map<std::string, std::string, std::less<>> known_;
  // A save failed and no complete save has succeeded since.
  bool save_failing_ = false;
};

}  // namespace torva
