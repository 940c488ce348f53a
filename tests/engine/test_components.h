// Small components the engine tests share: one that records its hooks.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"

namespace torva::testing {

// Appends "<name>.<Hook>" to a shared journal for every hook it receives.
class Probe : public Component {
 public:
  // The probe keeps the bare pointer and doesn't own the journal. The journal must outlive the
  // probe, because OnDisable and OnDestroy write to it too. With no journal the hooks run
  // silently, but seen_in_awake is still filled.
  explicit Probe(std::vector<std::string>* journal = nullptr, std::string label = "")
      : journal_(journal), label_(std::move(label)) {}

  std::string seen_in_awake;  // the label as Awake saw it: tells a deferred Awake apart

  void SetLabel(std::string label) { label_ = std::move(label); }
  const std::string& label() const { return label_; }

 protected:
  void Awake() override {
    // This is a copy, so a SetLabel after Awake changes later journal entries but not this record.
    seen_in_awake = label_;
    Note("Awake");
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnSceneLoaded(std::string_view scene) override {
    Note("OnSceneLoaded(" + std::string(scene) + ")");
  }
  void OnApplicationPause(bool paused) override {
    Note(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
  }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }
  void OnPointerDown(const PointerEvent&) override { Note("OnPointerDown"); }
  void OnPointerUp(const PointerEvent&) override { Note("OnPointerUp"); }
  void OnPointerDrag(const PointerEvent&) override { Note("OnPointerDrag"); }
  void OnPointerEnter(const PointerEvent&) override { Note("OnPointerEnter"); }
  void OnPointerExit(const PointerEvent&) override { Note("OnPointerExit"); }
  void OnPointerClick(const PointerEvent&) override { Note("OnPointerClick"); }

 private:
  void Note(const std::string& hook) {
    // An empty label drops the dot as well: label "a" gives "a.Start", no label gives "Start". The
    // label is read at each hook, so one probe's entries can carry different names over time.
    if (journal_ != nullptr) journal_->push_back((label_.empty() ? "" : label_ + ".") + hook);
  }
  std::vector<std::string>* journal_;
  std::string label_;
};

// Journal entries without the per-frame Update/LateUpdate noise.
inline std::vector<std::string> WithoutFrames(const std::vector<std::string>& journal) {
  // Labelled entries are matched by their suffix and unlabelled ones as whole strings. Both
  // suffixes are needed, since "a.LateUpdate" does not end in ".Update". The remaining entries
  // keep their order.
  std::vector<std::string> out;
  for (const auto& e : journal)
    if (!e.ends_with(".Update") && !e.ends_with(".LateUpdate") && e != "Update" &&
        e != "LateUpdate")
      out.push_back(e);
  return out;
}

}  // namespace torva::testing
