// The single-instance base: creation on demand, hand-over, destruction.
#include <gtest/gtest.h>

#include "engine/headless/headless_game.h"
#include "engine/singletone.h"

namespace torva {
namespace {

// Each test uses a type of its own: registrations are static and outlive the engines.
class Alpha : public Singletone<Alpha> {};
class Beta : public Singletone<Beta> {};
class Gamma : public Singletone<Gamma> {};
class Delta : public Singletone<Delta> {};
class Fragile : public Singletone<Fragile> {
 public:
  Fragile() { IsDestructable = true; }
};

TEST(Singletone, InstanceCreatesOneObjectNamedAfterTheClass) {
  HeadlessGame game;
  EXPECT_FALSE(Alpha::HasInstance());
  Alpha* first = Alpha::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->game_object().name(), "Alpha");
  EXPECT_EQ(Alpha::Instance(), first);
  EXPECT_TRUE(Alpha::HasInstance());
  EXPECT_FALSE(Beta::HasInstance());  // registrations are per class
}

TEST(Singletone, AComponentStartingWhileAnotherIsRegisteredTakesItsPlace) {
  HeadlessGame game;
  Beta* first = Beta::Instance();
  Beta& second = game.engine().CreateObject("Other").AddComponent<Beta>();
  EXPECT_EQ(Beta::Instance(), &second);
  EXPECT_FALSE(first->destroy_pending());  // the former one stays alive

  Gamma& unregistered = game.engine().CreateObject("Lone").AddComponent<Gamma>();
  EXPECT_FALSE(Gamma::HasInstance());  // nothing was registered, so it did not register itself
  EXPECT_NE(Gamma::Instance(), &unregistered);
}

TEST(Singletone, DestroyingTheRegisteredInstanceClearsItAndTheNextUseCreatesAnother) {
  HeadlessGame game;
  Delta* first = Delta::Instance();
  Delta& spare = game.engine().CreateObject("Spare").AddComponent<Delta>();
  Delta::SetInstance(first);
  game.engine().Destroy(spare);  // not the registered one: changes nothing
  game.RunFrames(1);
  EXPECT_EQ(Delta::Instance(), first);
  EXPECT_FALSE(Delta::IsDestroyed());

  game.engine().Destroy(first->game_object());
  game.RunFrames(1);
  EXPECT_FALSE(Delta::HasInstance());
  EXPECT_TRUE(Delta::IsDestroyed());
  Delta* fresh = Delta::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(Delta::HasInstance());
}

TEST(Singletone, ADestructableClassGivesNoneOnceDestroyed) {
  HeadlessGame game;
  game.engine().Destroy(Fragile::Instance()->game_object());
  game.RunFrames(1);
  EXPECT_EQ(Fragile::Instance(), nullptr);
  EXPECT_EQ(game.engine().Find("Fragile"), nullptr);
}

}  // namespace
}  // namespace torva
