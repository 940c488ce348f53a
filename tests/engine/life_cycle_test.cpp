// The component life cycle: hook order, deferred Awake, destruction at the end of the frame,
// liveness of handles.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/headless/headless_game.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/scroll_view.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "tests/engine/test_components.h"

namespace torva {
namespace {

using testing::Probe;
using testing::WithoutFrames;
using Journal = std::vector<std::string>;

TEST(LifeCycle, HooksRunInOrderFromCreationToDestruction) {
  HeadlessGame game;
  Journal j;
  GameObject& o = game.engine().CreateObject("A");
  o.AddComponent<Probe>(&j, "a");
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));  // inside AddComponent

  // Start comes once, ahead of the first Update; the second frame adds only Update and LateUpdate.
  game.RunFrames(2);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                        "a.LateUpdate"}));

  j.clear();
  o.SetActive(false);
  game.RunFrames(1);  // inactive: no Update
  o.SetActive(true);
  game.engine().SetApplicationPaused(true);
  // Destroy only marks the object here: OnDisable and OnDestroy are still absent from the journal
  // until the next frame runs.
  game.engine().Destroy(o);
  EXPECT_EQ(j, (Journal{"a.OnDisable", "a.OnEnable", "a.OnApplicationPause(true)"}));
  game.RunFrames(1);  // destroyed objects get no Update in the frame they die
  EXPECT_EQ(j, (Journal{"a.OnDisable", "a.OnEnable", "a.OnApplicationPause(true)", "a.OnDisable",
                        "a.OnDestroy"}));
}

TEST(LifeCycle, StartRunsBeforeTheFirstUpdateAndObjectsMadeInUpdateStartNextFrame) {
  struct Spawner : Component {
    Journal* j = nullptr;
    bool done = false;
    void Update() override {
      // Without this guard a new child would be made in every frame and the journal of the second
      // frame would hold two of them.
      if (done) return;
      done = true;
      engine().CreateObject("child").AddComponent<Probe>(j, "child");
    }
  };
  HeadlessGame game;
  Journal j;
  game.engine().CreateObject("spawner").AddComponent<Spawner>().j = &j;
  game.RunFrames(1);
  // AddComponent wakes the child at once, even from within an Update, but its Start, Update and
  // LateUpdate all wait: not even the LateUpdate of the current frame reaches it.
  EXPECT_EQ(j, (Journal{"child.Awake", "child.OnEnable"}));
  game.RunFrames(1);
  EXPECT_EQ(j, (Journal{"child.Awake", "child.OnEnable", "child.Start", "child.Update",
                        "child.LateUpdate"}));
}

TEST(LifeCycle, InactiveObjectsAwakeWhenFirstActivatedAndChildrenFollowTheirParent) {
  HeadlessGame game;
  Journal j;
  GameObject& parent = game.engine().CreateObject("parent");
  // Switched off before the child exists, so the probe is added to an object that is inactive
  // through its parent only, and its Awake is held back.
  parent.SetActive(false);
  GameObject& child = game.engine().CreateObject("child", parent);
  child.AddComponent<Probe>(&j, "c");
  EXPECT_TRUE(child.active_self());
  EXPECT_FALSE(child.active_in_hierarchy());
  game.RunFrames(1);
  EXPECT_TRUE(j.empty());

  parent.SetActive(true);
  game.RunFrames(1);
  // WithoutFrames leaves out the Update and LateUpdate entries, so only the one-time hooks are
  // compared.
  EXPECT_EQ(WithoutFrames(j), (Journal{"c.Awake", "c.OnEnable", "c.Start"}));
  parent.SetActive(false);
  // No frame has run since SetActive: OnDisable is called within it.
  EXPECT_EQ(WithoutFrames(j).back(), "c.OnDisable");
}

TEST(LifeCycle, DisabledComponentKeepsStillAndStartsWhenEnabled) {
  HeadlessGame game;
  Journal j;
  GameObject& o = game.engine().CreateObject("A");
  Probe& p = o.AddComponent<Probe>(&j, "a");
  // Awake and OnEnable have already run inside AddComponent; Start has not, and stays due for as
  // long as the component is disabled.
  p.SetEnabled(false);
  game.RunFrames(2);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  p.SetEnabled(true);
  game.RunFrames(1);
  // Enabling again repeats OnEnable but not Awake, and the Start still due comes before the first
  // Update.
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update",
                        "a.LateUpdate"}));
}

TEST(LifeCycle, ScenesAwakeAfterTheirBuilderHasFilledTheFields) {
  HeadlessGame game;
  Journal j;
  game.RegisterScene("S", [&](Engine& e) {
    // The label is empty at this point. Had Awake run inside AddComponent, as it does outside a
    // scene builder, the journal would begin with ".Awake" and seen_in_awake would be empty.
    Probe& p = e.CreateObject("A").AddComponent<Probe>(&j, "");
    p.SetLabel("filled");  // scene data, set after AddComponent
    e.CreateObject("hidden").SetActive(false);
  });
  game.Boot("S");
  const Probe* p = game.engine().Find("A")->GetComponent<Probe>();
  EXPECT_EQ(p->seen_in_awake, "filled");
  // OnSceneLoaded follows OnEnable, and Boot runs no frame of its own, so there is no Start yet.
  EXPECT_EQ(j, (Journal{"filled.Awake", "filled.OnEnable", "filled.OnSceneLoaded(S)"}));
}

TEST(LifeCycle, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesThenTestAsNone) {
  HeadlessGame game;
  Engine& e = game.engine();
  GameObject& parent = e.CreateObject("parent");
  GameObject& child = e.CreateObject("child", parent);
  Ref<Probe> probe = MakeRef(child.AddComponent<Probe>());
  Ref<GameObject> child_ref = MakeRef(child);

  e.Destroy(parent);
  EXPECT_TRUE(probe);  // still there until the frame ends
  // Only the parent was passed to Destroy; the mark reaches its children at once.
  EXPECT_TRUE(child.destroy_pending());
  // Lookup by name already skips a marked object, though handles to it still hold until the frame
  // ends.
  EXPECT_EQ(e.Find("child"), nullptr);
  game.RunFrames(1);
  EXPECT_FALSE(probe);
  EXPECT_FALSE(child_ref);
  EXPECT_EQ(probe.get(), nullptr);
  EXPECT_EQ(e.object_count(), 0u);
}

TEST(LifeCycle, UsingADestroyedComponentThroughItsHandleIsAClearError) {
  HeadlessGame game;
  GameObject& o = game.engine().CreateObject("A");
  Ref<Probe> probe = MakeRef(o.AddComponent<Probe>());
  game.engine().Destroy(*probe);  // the component alone
  game.RunFrames(1);
  EXPECT_TRUE(MakeRef(o));
  EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
  // Caught by hand and not with EXPECT_THROW because the message matters: it has to name the
  // component's type and say that it was destroyed.
  try {
    probe->label();
    FAIL() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("torva::testing::Probe"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("destroyed"), std::string::npos) << e.what();
  }
  // A handle that never pointed at anything throws the same type of exception when used.
  EXPECT_THROW(Ref<Probe>()->label(), std::logic_error);
}

// Lookups by type are remembered per object; what the object holds now is what they find.
TEST(ComponentLookup, FollowsComponentsAsTheyComeAndGoAndFindsDerivedTypesByTheirBase) {
  HeadlessGame game;
  Engine& e = game.engine();
  GameObject& o = e.CreateObject("o");
  EXPECT_EQ(o.GetComponent<Graphic>(), nullptr);  // "none" is remembered too...
  // Adding a component has to discard the remembered "none" for its base types as well as for its
  // own type, or the Graphic lookup below would stay null.
  Image& image = o.AddComponent<Image>();
  EXPECT_EQ(o.GetComponent<Graphic>(), &image);  // ...until a component comes
  EXPECT_EQ(o.GetComponent<Text>(), nullptr);
  Text& text = o.AddComponent<Text>();
  EXPECT_EQ(o.GetComponent<Text>(), &text);
  // Text is a Graphic too; the component added first wins.
  EXPECT_EQ(o.GetComponent<Graphic>(), &image);  // the first that fits
  EXPECT_EQ(o.GetComponent<Component>(), &image);

  e.Destroy(image);
  EXPECT_EQ(o.GetComponent<Image>(), nullptr);  // at once, not at the end of the frame
  EXPECT_EQ(o.GetComponent<Graphic>(), &text);  // the next that fits stands in
  game.RunFrames(1);                            // the image is freed now
  EXPECT_EQ(o.GetComponent<Image>(), nullptr);
  EXPECT_EQ(o.GetComponent<Graphic>(), &text);
  Image& again = o.AddComponent<Image>();
  EXPECT_EQ(o.GetComponent<Image>(), &again);
  // The new image was added after the text, so the text stays the first Graphic, although an image
  // held that place before.
  EXPECT_EQ(o.GetComponent<Graphic>(), &text);

  // Destroyed and freed with no lookup between: the next lookup knows it is gone.
  e.Destroy(again);
  // The last Image lookup returned this component, so a remembered pointer to it would now dangle
  // if freeing did not clear it.
  game.RunFrames(1);
  EXPECT_EQ(o.GetComponent<Image>(), nullptr);

  e.Destroy(o);
  // The object itself is not freed before the frame ends, so it can still be asked, but it already
  // reports its components as gone.
  EXPECT_EQ(o.GetComponent<Text>(), nullptr);
  EXPECT_EQ(o.GetComponent<Graphic>(), nullptr);
}

TEST(ComponentLookup, StaysRightWhenAnObjectIsAskedForMoreTypesThanItRemembers) {
  HeadlessGame game;
  GameObject& o = game.engine().CreateObject("o");
  Image& image = o.AddComponent<Image>();
  Probe& probe = o.AddComponent<Probe>();
  // Twelve types are asked for in each round. Later rounds ask again for types that may have been
  // pushed out, which must lead to a new search and not to a wrong component or a false "none".
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(o.GetComponent<Image>(), &image);
    EXPECT_EQ(o.GetComponent<Text>(), nullptr);
    EXPECT_EQ(o.GetComponent<Graphic>(), &image);
    EXPECT_EQ(o.GetComponent<Button>(), nullptr);
    EXPECT_EQ(o.GetComponent<Toggle>(), nullptr);
    EXPECT_EQ(o.GetComponent<Probe>(), &probe);
    EXPECT_EQ(o.GetComponent<RectTransform>(), nullptr);
    EXPECT_EQ(o.GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(o.GetComponent<ScrollView>(), nullptr);
    EXPECT_EQ(o.GetComponent<Camera>(), nullptr);
    EXPECT_EQ(o.GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(o.GetComponent<Component>(), &image);
  }
}

TEST(ComponentLookup, AComponentFindsItselfFromItsAwake) {
  struct Self : Component {
    const Self* found = nullptr;
    // Awake runs inside AddComponent. The component must therefore be on the object, and the
    // "none" remembered from the lookup before it dropped, before the hook is called; in any other
    // order this would find null.
    void Awake() override { found = GetComponent<Self>(); }
  };
  HeadlessGame game;
  GameObject& o = game.engine().CreateObject("o");
  EXPECT_EQ(o.GetComponent<Self>(), nullptr);
  const Self& self = o.AddComponent<Self>();
  EXPECT_EQ(self.found, &self);
}

TEST(LifeCycle, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
  struct Faulty : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  HeadlessGame game;
  // With this on, RunFrames throws when an error is logged; off, the frame completes and the log
  // can be examined.
  game.SetFailOnErrorLog(false);
  Journal j;
  game.engine().CreateObject("bad").AddComponent<Faulty>();
  game.engine().CreateObject("good").AddComponent<Probe>(&j, "g");
  game.RunFrames(1);
  // The entry names the object and carries the exception's text.
  EXPECT_EQ(game.log().Count("on 'bad' failed: boom"), 1u) << game.log().lines().back().text;
  EXPECT_EQ(WithoutFrames(j), (Journal{"g.Awake", "g.OnEnable", "g.Start"}));
  // The other object gets through the whole frame, LateUpdate included, in spite of the throw.
  EXPECT_EQ(j.back(), "g.LateUpdate");

  // The faulty component throws again in the next frame, and now the driver turns the logged error
  // into an exception that keeps the original text.
  game.SetFailOnErrorLog(true);
  try {
    game.RunFrames(1);
    FAIL() << "the driver did not report the error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("boom"), std::string::npos);
  }
}

TEST(LifeCycle, QuitReachesEveryLiveComponentOnceAndStopsTheFrames) {
  HeadlessGame game;
  Journal j;
  game.engine().CreateObject("A").AddComponent<Probe>(&j, "a");
  game.RunFrames(1);
  game.engine().Quit();
  game.engine().Quit();
  // Emptied after both calls to Quit, so whatever the three frames below called would show up
  // here.
  j.clear();
  game.RunFrames(3);
  EXPECT_TRUE(j.empty());
  EXPECT_TRUE(game.engine().quit_requested());
}

TEST(LifeCycle, TransformKeepsWorldPlacementWhenAskedAndRefusesCycles) {
  HeadlessGame game;
  Engine& e = game.engine();
  GameObject& a = e.CreateObject("a");
  GameObject& b = e.CreateObject("b");
  a.transform().SetLocalPosition({1, 2, 0});
  a.transform().SetLocalScale({2, 2, 1});
  b.transform().SetPosition({5, 6, 0});
  // Keeping the world position means solving for the local one: ((5 - 1) / 2, (6 - 2) / 2) = (2,
  // 2).
  b.transform().SetParent(&a.transform(), true);
  EXPECT_EQ(b.transform().position(), (Vector3{5, 6, 0}));
  EXPECT_EQ(b.transform().local_position(), (Vector3{2, 2, 0}));
  b.transform().SetParent(nullptr, true);
  // Detached, b has (5, 6) as its local position. Passing false keeps that local value, so the
  // parent's scale and offset now apply: (1 + 2 * 5, 2 + 2 * 6) = (11, 14).
  b.transform().SetParent(&a.transform(), false);
  EXPECT_EQ(b.transform().position(), (Vector3{11, 14, 0}));
  // b is already a child of a, so this would close a loop in which walking up the parents never
  // ends.
  EXPECT_THROW(a.transform().SetParent(&b.transform()), std::invalid_argument);
  // a has one child, so index 1 is the first past the end.
  EXPECT_THROW(a.transform().GetChild(1), std::out_of_range);
  // The refused SetParent has left the hierarchy as it was, with b still under a.
  EXPECT_EQ(a.transform().Find("b"), &b.transform());
}

}  // namespace
}  // namespace torva
