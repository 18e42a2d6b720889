/*
 * Exercises the object tree, the hooks of its behaviours, copying and destroying, the user
 * controls and the loader's error reports. Most tests load a small JSON scene, act on it through
 * the scene or a control, and compare the journal that the probes wrote. TakeJournal empties what
 * it returns, so a call with an unused result marks the start of the step under test. Hooks and
 * updates are expected in tree order, which makes the order of objects in the JSON part of each
 * expectation. The loader tests use a registry of their own and match a piece of the error text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/controls.h"
#include "platform/graphics.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/scene_error.h"
#include "platform/scene_loader.h"
#include "support/scene_fixture.h"
#include "support/temp_dir.h"

namespace tidewell::testing {
namespace {

using ::testing::ElementsAre;
using platform::GameObject;

// Hamburger occurs twice, once under the active Menu and once under the inactive Store, so a
// search by name depends on activity while a path does not. The three probes stand in the order
// Hamburger, Store, MainScript, and the journals below follow it.
constexpr std::string_view PANELS = R"({"roots": [
  {"name": "Canvas", "children": [
    {"name": "Menu", "children": [{"name": "Hamburger", "behaviours": ["Probe"]}]},
    {"name": "Store", "active": false, "behaviours": ["Probe"], "children": [
      {"name": "Hamburger"},
      {"name": "Level", "children": [{"name": "text", "text": {"text": "Lvl 3"}}]}
    ]}
  ]},
  {"name": "MainScript", "behaviours": ["Probe"]}
]})";

class SceneTreeTest : public SceneFixture {};

TEST_F(SceneTreeTest, PathLookupFindsInactiveObjects) {
  Load(PANELS);
  EXPECT_EQ(Find("Canvas/Store/Level/text").Path(), "Canvas/Store/Level/text");
  EXPECT_FALSE(Find("Canvas/Store/Level/text").ActiveInHierarchy());
  // A search from an object takes a path below it, without the object's own name. The addresses
  // are compared because both routes must reach the same object and not an equal one.
  EXPECT_EQ(&Find("Canvas/Store").Find("Level/text"), &Find("Canvas/Store/Level/text"));
  EXPECT_EQ(&Find("MainScript"), Scene().Roots()[1].get());
}

TEST_F(SceneTreeTest, NameSearchSeesOnlyActiveObjects) {
  Load(PANELS);
  EXPECT_EQ(&Scene().FindActiveByName("Hamburger"), &Find("Canvas/Menu/Hamburger"));
  // Menu's Hamburger keeps its own flag, but a parent that is off hides it from the name search.
  // Store is off as well, so no match is left until it is switched on.
  Find("Canvas/Menu").SetActive(false);
  EXPECT_EQ(Scene().TryFindActiveByName("Hamburger"), nullptr);
  Find("Canvas/Store").SetActive(true);
  EXPECT_EQ(&Scene().FindActiveByName("Hamburger"), &Find("Canvas/Store/Hamburger"));
}

// A failed relative search must report the full path from the root, as the second case shows. In
// the last case the object exists but has no button, and the error names that object.
TEST_F(SceneTreeTest, FailedLookupsAreTypedErrorsNamingThePath) {
  Load(PANELS);
  struct Case {
    std::function<void()> lookup;
    std::string mentions;
  };
  const Case cases[] = {
      {[&] { Find("Canvas/Store/Nope"); }, "Canvas/Store/Nope"},
      {[&] { Find("Canvas/Store").Find("Level/nothing"); }, "Canvas/Store/Level/nothing"},
      {[&] { Scene().FindActiveByName("Ghost"); }, "Ghost"},
      {[&] { Find("Canvas/Menu").Get<platform::Button>(); }, "Canvas/Menu"},
  };
  for (const Case& c : cases) {
    try {
      c.lookup();
      // Reached only if the lookup did not throw. The failure is recorded without ending the test,
      // so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.mentions;
    } catch (const platform::SceneError& error) {
      EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << error.what();
    }
  }
}

TEST_F(SceneTreeTest, HooksFollowActivation) {
  Load(PANELS);
  // Loading wakes and enables the active behaviours in tree order; inactive ones sleep.
  EXPECT_THAT(TakeJournal(), ElementsAre("Hamburger:awake", "Hamburger:enable", "MainScript:awake", "MainScript:enable"));

  // The reference stays valid through activation changes, which switch the object without
  // replacing it.
  GameObject& store = Find("Canvas/Store");
  store.SetActive(true);  // synchronously inside SetActive
  EXPECT_THAT(TakeJournal(), ElementsAre("Store:awake", "Store:enable"));

  // The start hooks wait for the first frame and all run before any update. Store woke last but
  // starts second, because the order comes from the tree and not from the time of waking.
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("Hamburger:start", "Store:start", "MainScript:start", "Hamburger:update",
                                         "Store:update", "MainScript:update"));
  store.SetActive(false);
  store.SetActive(true);  // awake and start happen once; enable every time
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("Store:disable", "Store:enable", "Hamburger:update", "Store:update",
                                         "MainScript:update"));
}

TEST_F(SceneTreeTest, ParentDeactivationReachesChildrenButKeepsTheirOwnFlag) {
  Load(PANELS);
  TakeJournal();
  // Menu has no behaviour, so the one entry comes from its child. Menu's switch changes whether
  // Hamburger is active in the hierarchy, not its own flag, and so it can come back along with its
  // parent.
  Find("Canvas/Menu").SetActive(false);
  EXPECT_THAT(TakeJournal(), ElementsAre("Hamburger:disable"));
  EXPECT_TRUE(Find("Canvas/Menu/Hamburger").ActiveSelf());
  EXPECT_FALSE(Find("Canvas/Menu/Hamburger").ActiveInHierarchy());
}

TEST_F(SceneTreeTest, DisabledBehaviourGetsNoUpdatesNorPointerEvents) {
  Load(PANELS);
  auto& probe = Find("MainScript").Get<Probe>();
  // Needed for the probe to take the pointer at all. Without it the missing "down" entry further
  // below would prove nothing about the disabled state.
  probe.receivesPointer = true;
  // Gets the start hooks out of the way, so the next frame can add only updates.
  Frame();
  TakeJournal();
  probe.SetEnabled(false);
  Frame();
  Scene().PointerDown(Find("MainScript"), {});
  EXPECT_THAT(TakeJournal(), ElementsAre("MainScript:disable", "Hamburger:update"));
  probe.SetEnabled(true);
  Scene().PointerDown(Find("MainScript"), {});
  EXPECT_THAT(TakeJournal(), ElementsAre("MainScript:enable", "MainScript:down"));
}

TEST_F(SceneTreeTest, ApplicationPauseReachesActiveBehaviours) {
  Load(PANELS);
  TakeJournal();
  // Each call reaches the active behaviours in tree order. Store's probe is inactive and hears
  // neither of them.
  engine->SetPaused(true);
  engine->SetPaused(false);
  EXPECT_THAT(TakeJournal(), ElementsAre("Hamburger:pause", "MainScript:pause", "Hamburger:resume", "MainScript:resume"));
}

TEST_F(SceneTreeTest, SiblingIndexReordersChildren) {
  Load(PANELS);
  GameObject& store = Find("Canvas/Store");
  // Canvas has two children, so moving Store to 0 pushes Menu to 1, and 1 is also the highest
  // index that the 99 below can be clamped to.
  store.SetSiblingIndex(0);
  EXPECT_EQ(store.SiblingIndex(), 0);
  EXPECT_EQ(Find("Canvas").Children()[1]->Name(), "Menu");
  store.SetSiblingIndex(99);  // clamped to the end
  EXPECT_EQ(store.SiblingIndex(), 1);
}

// Row is an inactive template whose probe can point to an object inside it, Label, or outside it,
// Outside. Mark is off on its own account, to show whether a copy keeps the flag of each object.
constexpr std::string_view TEMPLATE = R"({"roots": [
  {"name": "Canvas", "children": [
    {"name": "List", "children": [
      {"name": "Row", "active": false, "behaviours": ["Probe"], "children": [
        {"name": "Label", "text": {"text": "template"}},
        {"name": "Mark", "active": false}
      ]}
    ]},
    {"name": "Outside"}
  ]}
]})";

TEST_F(SceneTreeTest, InstantiateCopiesFieldsAndRemapsReferencesIntoTheCopy) {
  Load(TEMPLATE);
  GameObject& row = Find("Canvas/List/Row");
  auto& original = row.Get<Probe>();
  original.value = 7;
  // The reference points into the subtree about to be copied, so the copy has to point to its own
  // Label. Otherwise a change made through the copy would reach the template.
  original.linked = &row.Find("Label");
  GameObject& outside = Find("Canvas/Outside");

  GameObject& copy = Scene().Instantiate(row, Find("Canvas/List"));
  auto& copied = copy.Get<Probe>();
  EXPECT_NE(&copied, &original);
  EXPECT_EQ(copied.value, 7);
  EXPECT_EQ(copied.linked, &copy.Find("Label"));  // not the template's label
  EXPECT_FALSE(copy.Find("Mark").ActiveSelf());   // activity is copied per object
  EXPECT_EQ(copy.Find("Label").Get<platform::Text>().text, "template");

  original.linked = &outside;  // a reference outside the copied subtree stays as it is
  // Copies from the kept reference to the template, since the first copy now stands beside it in
  // the same list.
  GameObject& second = Scene().Instantiate(row, Find("Canvas/List"));
  EXPECT_EQ(second.Get<Probe>().linked, &outside);
}

TEST_F(SceneTreeTest, CopyWakesAsAFreshBehaviourWithoutRoutines) {
  Load(TEMPLATE);
  GameObject& row = Find("Canvas/List/Row");
  row.SetActive(true);
  // The original has to be awake and started before it is copied. The copy then shows that it
  // begins anew instead of taking over that state.
  Frame();
  TakeJournal();
  auto& copy = Scene().Instantiate(row, Find("Canvas/List"));
  EXPECT_THAT(TakeJournal(), ElementsAre("Row:awake", "Row:enable"));
  // One start and two updates: the original has started already, so the start is the copy's, while
  // both are updated.
  Frame();
  // Starts of the frame run before its updates.
  EXPECT_THAT(TakeJournal(), ElementsAre("Row:start", "Row:update", "Row:update"));
  // Removing a component takes effect at once, with disable before destroy and no frame in
  // between. GetComponent then answers null, where Get would throw as in the failed lookups above.
  copy.RemoveComponent(copy.Get<Probe>());
  EXPECT_THAT(TakeJournal(), ElementsAre("Row:disable", "Row:destroy"));
  EXPECT_EQ(copy.GetComponent<Probe>(), nullptr);
  EXPECT_NE(row.GetComponent<Probe>(), nullptr);
}

TEST_F(SceneTreeTest, DestroyIsDeferredToTheEndOfTheFrame) {
  Load(TEMPLATE);
  GameObject& row = Find("Canvas/List/Row");
  row.SetActive(true);
  TakeJournal();
  // The row is only marked here. It still gets its start and update in the coming frame before it
  // is disabled and destroyed.
  Scene().Destroy(row);
  EXPECT_EQ(Scene().TryFind("Canvas/List/Row"), &row);  // still in the tree and findable
  EXPECT_TRUE(TakeJournal().empty());
  // The object is gone after this frame, so the reference to it must not be used from here on.
  Frame();
  EXPECT_EQ(Scene().TryFind("Canvas/List/Row"), nullptr);
  EXPECT_THAT(TakeJournal(), ElementsAre("Row:start", "Row:update", "Row:disable", "Row:destroy"));
}

TEST_F(SceneTreeTest, DestroyImmediateRemovesAtOnce) {
  Load(TEMPLATE);
  // No frame runs in this test, so the removal has to be complete when the call returns.
  Scene().DestroyImmediate(Find("Canvas/List/Row"));
  EXPECT_EQ(Scene().TryFind("Canvas/List/Row"), nullptr);
  EXPECT_TRUE(Find("Canvas/List").Children().empty());
}

// A handler is given as a plain name, or as an object when it needs an argument or a target.
// Without a target the probe on Canvas answers; Targeted names Other, which has a probe of its
// own. Changing a list of handlers here changes the number and order of the expected entries.
constexpr std::string_view CONTROLS = R"({"roots": [
  {"name": "Canvas", "behaviours": ["Probe"], "children": [
    {"name": "Save", "button": {"onClick": ["Probe.Clicked", {"handler": "Probe.Counted", "arg": 3}]}},
    {"name": "Broken", "button": {"onClick": ["Probe.Failing", "Probe.Clicked"]}},
    {"name": "Music", "toggle": {"isOn": true, "onValueChanged": ["Probe.Switched"]}},
    {"name": "Volume", "slider": {"min": 0, "max": 10, "wholeNumbers": true, "onValueChanged": ["Probe.Counted"]}},
    {"name": "Name", "inputField": {"characterLimit": 4, "onValueChanged": ["Probe.Named"], "onEndEdit": ["Probe.Named"]}},
    {"name": "Other", "behaviours": ["Probe"]},
    {"name": "Targeted", "button": {"onClick": [{"handler": "Probe.Clicked", "target": "Canvas/Other"}]}}
  ]}
]})";

// The handlers write the name of the selected control, so "from Save" can appear only if the
// selection was set before they ran. The handlers of one click run in their listed order.
TEST_F(SceneTreeTest, ClickSetsTheSelectedControlBeforeHandlersRun) {
  Load(CONTROLS);
  TakeJournal();
  Scene().PointerDown(Find("Canvas/Save"), {});
  Scene().PointerUp(&Find("Canvas/Save"), {});
  EXPECT_THAT(TakeJournal(), ElementsAre("Canvas:clicked from Save", "Canvas:counted 3"));
  EXPECT_EQ(Scene().Selected(), &Find("Canvas/Save"));
  // Click without a pointer must set the selection too, or the entry would still say "from Save".
  Find("Canvas/Targeted").Get<platform::Button>().Click();  // a click from code
  EXPECT_THAT(TakeJournal(), ElementsAre("Other:clicked from Targeted"));
}

TEST_F(SceneTreeTest, PointerUpElsewhereReleasesWithoutClick) {
  Load(CONTROLS);
  TakeJournal();
  Scene().PointerDown(Find("Canvas/Save"), {});
  EXPECT_TRUE(Find("Canvas/Save").Get<platform::Button>().IsPressed());
  // A click needs press and release on the same control. Save is released without firing, and
  // Music, which saw only the release, keeps its value.
  Scene().PointerUp(&Find("Canvas/Music"), {});
  EXPECT_FALSE(Find("Canvas/Save").Get<platform::Button>().IsPressed());
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_TRUE(Find("Canvas/Music").Get<platform::Toggle>().IsOn());
}

TEST_F(SceneTreeTest, NonInteractableButtonIgnoresTheUserButNotCode) {
  Load(CONTROLS);
  TakeJournal();
  auto& button = Find("Canvas/Save").Get<platform::Button>();
  button.interactable = false;
  Scene().PointerDown(Find("Canvas/Save"), {});
  Scene().PointerUp(&Find("Canvas/Save"), {});
  EXPECT_TRUE(TakeJournal().empty());
  // The flag holds back only the pointer. Click from code still runs both handlers listed for
  // Save, hence two entries.
  button.Click();
  EXPECT_EQ(TakeJournal().size(), 2u);
}

TEST_F(SceneTreeTest, AFailingHandlerIsLoggedAndTheNextOneRuns) {
  Load(CONTROLS);
  TakeJournal();
  // The failing handler is listed first, so the entry from the second one shows that its exception
  // was caught for that handler alone.
  Find("Canvas/Broken").Get<platform::Button>().Click();
  EXPECT_THAT(TakeJournal(), ElementsAre("Canvas:clicked from Broken"));
  EXPECT_TRUE(services.log.Contains("handler broke"));
}

TEST_F(SceneTreeTest, ToggleFiresOnlyOnAChangeFromCodeOrUser) {
  Load(CONTROLS);
  TakeJournal();
  auto& toggle = Find("Canvas/Music").Get<platform::Toggle>();
  // Music is loaded switched on, so this sets nothing new and fires nothing. The change to off
  // comes from code, and the press and release then flip it back on.
  toggle.SetIsOn(true);  // same value: nothing
  toggle.SetIsOn(false);
  Scene().PointerDown(Find("Canvas/Music"), {});
  Scene().PointerUp(&Find("Canvas/Music"), {});
  EXPECT_THAT(TakeJournal(), ElementsAre("Canvas:switched off", "Canvas:switched on"));
}

TEST_F(SceneTreeTest, SliderClampsRoundsAndFiresOnChange) {
  Load(CONTROLS);
  TakeJournal();
  auto& slider = Find("Canvas/Volume").Get<platform::Slider>();
  // Whole numbers are on, so 3.4 becomes 3 and fires. The value is compared after rounding and
  // clamping: 2.6 gives 3 again and stays silent, while 42 is cut to the maximum of 10.
  slider.SetValue(3.4f);
  slider.SetValue(2.6f);  // rounds to 3 again: no change
  slider.SetValue(42);
  EXPECT_EQ(slider.Value(), 10);
  EXPECT_THAT(TakeJournal(), ElementsAre("Canvas:counted 3", "Canvas:counted 10"));
}

TEST_F(SceneTreeTest, InputFieldEditsFireButCodeDoesNot) {
  Load(CONTROLS);
  TakeJournal();
  auto& field = Find("Canvas/Name").Get<platform::InputField>();
  // Text set from code fires no handler, but it is the text that the typing below has to remove
  // first.
  field.SetText("ab");
  EXPECT_TRUE(TakeJournal().empty());
  // Acts like a user who deletes the old text and types the new one, with an event for each
  // change: "ab" shrinks to "a" and to nothing, then grows letter by letter to "Hopp". The letters
  // past the limit change nothing and fire nothing. The last "Hopp" is the end of the edit, whose
  // handler is the same.
  field.TypeReplacing("Hoppity");  // four characters at most
  EXPECT_EQ(field.Text(), "Hopp");
  EXPECT_THAT(TakeJournal(), ElementsAre("Canvas:named a", "Canvas:named ", "Canvas:named H", "Canvas:named Ho",
                                         "Canvas:named Hop", "Canvas:named Hopp", "Canvas:named Hopp"));
  // The text has five characters in seven bytes, and four characters, six bytes, are kept. A limit
  // of four bytes would cut the second accented letter in half.
  field.TypeReplacing("\xC3\xA9t\xC3\xA9!!");  // limits count characters, not bytes
  EXPECT_EQ(field.Text(), "\xC3\xA9t\xC3\xA9!");
}

TEST(SceneLoaderTest, RejectsUnknownNamesWithTheObjectPath) {
  TestServices services;
  platform::HandlerRegistry registry;
  // Only Probe is known, so the other behaviour and handler names in the cases have to be refused.
  // Names that do not exist are errors when the scene loads, not when a handler is first called.
  registry.RegisterBehaviour<Probe>("Probe");
  struct Case {
    std::string_view json;
    std::string mentions;
  };
  const Case cases[] = {
      {R"({"roots":[{"name":"Canvas","children":[{"name":"A","button":{"onClick":["Main.Nope"]}}]}]})",
       "Canvas/A: unknown handler \"Main.Nope\""},
      {R"({"roots":[{"name":"Canvas","behaviours":["Nope"]}]})", "Canvas: unknown component type 'Nope'"},
      {R"({"roots":[{"name":"Canvas","colour":"FFFFFF"}]})", "unknown member \"colour\""},
      {R"({"roots":[{"name":"Canvas","image":{"color":"12345"}}]})", "not RRGGBB"},
      {R"({"roots":[{"name":"Canvas","children":[{"name":"A"},{"name":"A"}]}]})", "two children named \"A\""},
      {R"({"roots":[{"children":[]}]})", "\"name\""},
      {R"({"roots": [)", "not JSON"},
      {R"({"roots":[{"name":"Canvas","children":[{"name":"T","text":{"align":"centre"}}]}]})",
       "Canvas/T: unknown alignment \"centre\""},
      {R"({"roots":[{"name":"Canvas","text":{"valign":"center"}}]})", "Canvas: unknown vertical alignment \"center\""},
      {R"({"roots":[{"name":"Canvas","motion":{"tracks":[{"property":"height","keys":[[0,1]]}]}}]})",
       "Canvas motion: unknown property \"height\""},
      {R"({"roots":[{"name":"Canvas","motion":{"tracks":[{"property":"y","keys":[[0,1],[0.5]]}]}}]})",
       "keys of [seconds, value] or [seconds, value, ease]"},
      {R"({"roots":[{"name":"Canvas","motion":{"tracks":[{"property":"y","keys":[[0,1],[1,2,"bounce"]]}]}}]})",
       "unknown ease \"bounce\""},
      {R"({"roots":[{"name":"Canvas","motion":{"tracks":[{"property":"y","keys":[[0,1],[1,2],[0.5,3]]}]}}]})",
       "Canvas motion: a tween's key times must ascend"},
      {R"({"roots":[{"name":"Canvas","motion":{"playOnEnable":true}}]})", "a \"tracks\" array"},
  };
  for (const Case& c : cases) {
    try {
      // The loaded scene is not kept, as only the error matters. An exception of another type is
      // not caught below and fails the test.
      platform::LoadSceneFromText(c.json, "screen.json", services.services, registry);
      ADD_FAILURE() << "loaded " << c.json;
    } catch (const platform::SceneLoadError& error) {
      EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << error.what();
    }
  }
}

// Generated files name their command in "_generated"; only an included
// file's own object may say so, and only in a text.
TEST(SceneLoaderTest, AcceptsTheGeneratedNoteOnlyOnAnIncludedFile) {
  TestServices services;
  platform::HandlerRegistry registry;
  const TempDir folder("tidewell-generated-note");
  // The stream is a temporary that ends with the statement, so the file is written out and closed
  // before the loader opens it.
  auto write = [&](const char* file, std::string_view text) { std::ofstream(folder.Path() / file) << text; };
  write("main.json", R"({"roots":[{"name":"Canvas","children":[{"include":"panel.json"}]}]})");
  struct Case {
    std::string_view panel;
    std::string fails;  // empty: loads
  };
  const Case cases[] = {
      {R"({"_generated":"by tools/make","name":"Panel"})", ""},
      {R"({"_generated":7,"name":"Panel"})", "\"_generated\" must be a text"},
      {R"({"name":"Panel","children":[{"_generated":"by hand","name":"Inner"}]})", "unknown member \"_generated\""},
  };
  for (const Case& c : cases) {
    // The main file stays the same while each case replaces the included panel, so LoadScene has
    // to read the files afresh every time.
    write("panel.json", c.panel);
    try {
      auto scene = platform::LoadScene(folder.Path() / "main.json", services.services, registry);
      // Arriving here means the scene loaded, which is wrong for a case that names an error.
      EXPECT_TRUE(c.fails.empty()) << "loaded " << c.panel;
      EXPECT_NE(scene->TryFind("Canvas/Panel"), nullptr) << c.panel;
    } catch (const platform::SceneLoadError& error) {
      EXPECT_NE(std::string(error.what()).find(c.fails.empty() ? "(none)" : c.fails), std::string::npos)
          << c.panel << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace tidewell::testing
