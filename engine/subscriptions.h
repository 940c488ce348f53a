// Listeners a component adds to lists that other objects own, taken off together.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/button.h"
#include "engine/listeners.h"
#include "engine/ref.h"

namespace torva {

// A component adds its listeners at OnEnable and clears them at OnDisable, so that enabling it
// again never makes one click act twice. A list whose owner is gone by then is left alone.
class Subscriptions {
 public:
  Subscriptions() = default;
  Subscriptions(const Subscriptions&) = delete;
  Subscriptions& operator=(const Subscriptions&) = delete;
  ~Subscriptions() { Clear(); }

  // The list of a live owner, reached by a member function (Button::on_click) or a field
  // (LocalizationManager::OnLanguageChanged); nothing is added when the owner is none.
  template <class Owner, class... Args>
  void Add(const Ref<Owner>& owner, Listeners<Args...>& (Owner::*list)(),
           std::type_identity_t<std::function<void(Args...)>> callback) {
    Subscribe(
        owner, [list](Owner& o) -> Listeners<Args...>& { return (o.*list)(); },
        std::move(callback));
  }
  template <class Owner, class... Args>
  void Add(const Ref<Owner>& owner, Listeners<Args...> Owner::*list,
           std::type_identity_t<std::function<void(Args...)>> callback) {
    Subscribe(
        owner, [list](Owner& o) -> Listeners<Args...>& { return o.*list; }, std::move(callback));
  }

  // The owner's handler at each click of the button.
  template <class Owner>
  void AddClick(const Ref<Button>& button, Owner* owner, void (Owner::*handler)()) {
    Add(button, &Button::on_click, [owner, handler] { (owner->*handler)(); });
  }

  void Clear() {
    std::vector<std::function<void()>> removals;
    removals.swap(removals_);
    for (const auto& remove : removals) remove();
  }
  bool empty() const { return removals_.empty(); }

 private:
  template <class Owner, class List, class... Args>
  void Subscribe(const Ref<Owner>& owner, List list, std::function<void(Args...)> callback) {
    Owner* live = owner.get();
    if (live == nullptr) return;
    const ListenerId id = list(*live).Add(std::move(callback));
    removals_.push_back([owner, list, id] {
      if (Owner* still = owner.get()) list(*still).Remove(id);
    });
  }

  std::vector<std::function<void()>> removals_;
};

}  // namespace torva
