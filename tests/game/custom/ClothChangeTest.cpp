// The wardrobe on the real model of the character scene: what each worn item hides and which
// categories it takes off, the first outfit, the way items cycle and wrap, the back action, and
// stored outfits that make no sense.
#include "game/custom/ClothChange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/FlowFixture.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno::test {
namespace {

using Names = std::set<std::string>;

// Item numbers in names start at 1, while the index kept in PrefsStore starts at 0, so "Hats_1" is
// worn when "Hats" holds 0 and "Hats_4" when it holds 3.
std::string Item(const std::string& category, int n) {
    return category + "_" + std::to_string(n);
}

// Stops at the third item although some categories go on: Hats_4 and Masks_4 are in the first
// outfit. Expectations built from this say nothing about a fourth item.
Names Three(const std::string& category) {
    return {Item(category, 1), Item(category, 2), Item(category, 3)};
}

// A union of sets, so a name given in two parts counts once and the order of the parts does not
// matter.
Names Join(std::initializer_list<Names> parts) {
    Names all;
    for (const Names& part : parts) {
        all.insert(part.begin(), part.end());
    }
    return all;
}

// The wardrobe pointer is borrowed from the model in the loaded scene. A test that loads the scene
// again has to fetch it anew before using Shown or ShownNames, as the last test does.
class ClothChangeTest : public FlowTest {
protected:
    // The base fixture is set up before any scene is loaded. A fatal assertion in here makes gtest
    // skip the test body, so the tests can use wardrobe without checking it for null.
    void SetUp() override {
        FlowTest::SetUp();
        Load("Characters");
        GameObject* model = SceneManager::ActiveScene()->Find("MainMale");
        ASSERT_NE(model, nullptr);
        wardrobe = model->GetComponent<ClothChange>();
        ASSERT_NE(wardrobe, nullptr);
    }

    // False for a hidden item, but equally for a name the model does not have or one with no
    // object behind it. Check the spelling of a name when adding an expectation that something is
    // not shown.
    bool Shown(const std::string& name) const {
        const auto found = wardrobe->itemsByName.find(name);
        return found != wardrobe->itemsByName.end() && found->second && found->second->activeSelf();
    }
    // Shows every item and body part, as if nothing covered anything.
    void ShowEverything() {
        for (auto& [name, item] : wardrobe->itemsByName) {
            item->SetActive(true);
        }
    }
    // Covers all the items the wardrobe knows, including the fourth ones and the head, so
    // comparing the result with a full set also catches an item that should not be there.
    Names ShownNames() const {
        Names shown;
        for (const auto& [name, item] : wardrobe->itemsByName) {
            if (item->activeSelf()) {
                shown.insert(name);
            }
        }
        return shown;
    }

    ClothChange* wardrobe = nullptr;
};

// Each row starts with all items visible and all stored indices at 0, then steps one category onto
// the worn item. Whatever is hidden or changed afterwards was done by that single ChangeCloth
// call.
TEST_F(ClothChangeTest, EachWornItemHidesWhatItCoversAndTakesThoseGarmentsOff) {
    // Body_Head_1 is also on the model but is left out here, so the table makes no statement about
    // it.
    const Names body = {"Body_1",      "Body_Arm_1",  "Body_Hands_1", "Body_Hands_2",
                        "Body_Legs_1", "Body_Legs_2", "Body_Feets_1"};
    struct Case {
        std::string worn;
        Names hidden;
    };
    // The rules do not mirror each other, so each direction needs its own row. Masks_2 hides all
    // three moustaches, for instance, but of those only Moustaches_1 hides Masks_2, and
    // Moustaches_2 hides nothing at all.
    const std::vector<Case> cases = {
        {"Masks_1", Join({Three("Moustaches"), Three("Hats"), Three("Eyewears"), Three("Beards")})},
        {"Masks_2", Join({Three("Moustaches"), Three("Beards"), Three("Hairs")})},
        {"Masks_3", Join({Three("Moustaches"), Three("Beards"), {"Hats_1"}})},
        {"Moustaches_1", {"Masks_2", "Masks_3"}},
        {"Moustaches_2", {}},
        {"Moustaches_3", {}},
        {"Beards_1", {"Masks_2", "Masks_3"}},
        {"Beards_2", {"Masks_2", "Masks_3"}},
        {"Beards_3", {"Masks_2", "Masks_3"}},
        {"Hats_1", {"Masks_1", "Hairs_1", "Hairs_2", "Masks_3"}},
        {"Hats_2", {"Hairs_1", "Hairs_2", "Masks_2"}},
        {"Hats_3", {"Hairs_1", "Hairs_2", "Masks_1", "Masks_2"}},
        {"Hairs_1", {"Hats_2", "Hats_3", "Masks_2"}},
        {"Hairs_2", {"Hats_2", "Hats_3", "Masks_2"}},
        {"Hairs_3", {"Masks_2"}},
        {"Eyewears_1", {"Masks_1"}},
        {"Eyewears_2", {"Masks_1"}},
        {"Eyewears_3", {"Masks_1"}},
        {"Gloves_1", {"Body_Hands_1", "Body_Hands_2"}},
        {"Gloves_2", {"Body_Hands_1"}},
        {"Gloves_3", {"Body_Hands_1", "Body_Hands_2"}},
        {"Tops_1", {"Body_1"}},
        {"Tops_2", {"Body_1", "Body_Arm_1"}},
        {"Tops_3", {"Body_1"}},
        {"Bottoms_1", {"Body_Legs_1"}},
        {"Bottoms_2", {"Body_Legs_1", "Body_Legs_2"}},
        {"Bottoms_3", {"Body_Legs_1", "Body_Legs_2"}},
        {"Shoes_1", {"Body_Feets_1"}},
        {"Shoes_2", {"Body_Feets_1"}},
        {"Shoes_3", {"Body_Feets_1"}},
    };
    // What putting the item on shows again, which the rows above must not count as kept.
    const std::map<std::string, Names> shownAgain = {{"Tops_1", {"Body_Arm_1"}},
                                                     {"Tops_3", {"Body_Arm_1"}},
                                                     {"Bottoms_1", {"Body_Legs_2"}},
                                                     {"Gloves_2", {"Body_Hands_2"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worn);
        const std::string category(ClothChange::CategoryOf(c.worn));
        // Takes the last character as the item number and makes it zero-based: "Masks_2" gives 2 -
        // 1 = 1. This holds only while the item numbers in the table have one digit.
        const int index = std::stoi(c.worn.substr(c.worn.size() - 1)) - 1;
        // A known 0 everywhere lets the checks below tell a category that was taken off, which
        // reads kNothing, from one that was not touched.
        for (const std::string_view each : ProfileKeys::ClothCategories()) {
            PrefsStore::SetInt(each, 0);
        }
        // Has to come before ChangeCloth: an item left hidden by the previous row would otherwise
        // be counted as covered by this one.
        ShowEverything();
        // ChangeCloth moves one item on from the stored index, so the index before the wanted one
        // is stored. For Masks_2 that is 0, and for a first item it is -1, from which the step
        // leads to 0.
        PrefsStore::SetInt(category, index - 1);
        wardrobe->ChangeCloth(category);

        ASSERT_TRUE(Shown(c.worn));
        const Names before =
            Join({Three("Beards"), Three("Bottoms"), Three("Eyewears"), Three("Gloves"),
                  Three("Hairs"), Three("Masks"), Three("Moustaches"), Three("Shoes"),
                  Three("Tops"), Three("Hats"), body});
        Names hidden;
        for (const std::string& name : before) {
            // The worn item's own category shows only the worn one.
            if (ClothChange::CategoryOf(name) != category && !Shown(name)) {
                hidden.insert(name);
            }
        }
        // Compared as whole sets, so an item hidden without being listed fails the row just as a
        // listed item that stayed visible does.
        EXPECT_EQ(hidden, c.hidden);
        // One hidden item is enough to take its whole category off, whichever index was stored.
        // Hairs_1 hides Hats_2 and Hats_3 but not Hats_1, and still the stored "Hats" goes from 0,
        // which is Hats_1, to kNothing.
        for (const std::string& name : c.hidden) {
            const std::string_view of = ClothChange::CategoryOf(name);
            // Body parts are in the hidden sets too, but they are not garments and have no stored
            // index to check.
            if (!of.empty()) {
                EXPECT_EQ(PrefsStore::GetInt(of), ClothChange::kNothing) << name;
            }
        }
        // The opposite check: a category with no item in the hidden set, other than the worn one,
        // must still hold its 0.
        for (const std::string_view each : ProfileKeys::ClothCategories()) {
            const bool takenOff = std::any_of(
                c.hidden.begin(), c.hidden.end(),
                [each](const std::string& name) { return ClothChange::CategoryOf(name) == each; });
            if (!takenOff && each != category) {
                EXPECT_EQ(PrefsStore::GetInt(each), 0) << each << " is left as it was";
            }
        }
        EXPECT_EQ(PrefsStore::GetInt(category), index);
        if (const auto again = shownAgain.find(c.worn); again != shownAgain.end()) {
            for (const std::string& name : again->second) {
                EXPECT_TRUE(Shown(name)) << name << " shown again";
            }
        }
    }
}

TEST_F(ClothChangeTest, ANewProfileStartsInTheFirstOutfitWrittenOnce) {
    // Zero-based indices, so Bottoms 2 is Bottoms_3 and Hats 3 is Hats_4 in the list of shown
    // names below.
    const std::map<std::string, int> first = {
        {"Beards", 1}, {"Bottoms", 2},    {"Eyewears", 1}, {"Gloves", 1}, {"Hairs", 0},
        {"Masks", 3},  {"Moustaches", 1}, {"Shoes", 1},    {"Tops", 1},   {"Hats", 3}};
    EXPECT_TRUE(BoolPrefs::GetBool("FirstClothes"));
    for (const auto& [category, index] : first) {
        EXPECT_EQ(PrefsStore::GetInt(category), index) << category;
        // savedClothes is the wardrobe's own copy of the outfit and must agree with the store once
        // the scene is open, since GetOldClothes has to lead back to this outfit.
        EXPECT_EQ(wardrobe->savedClothes.at(category), index) << category;
    }
    // Wearing it: the beard, the fingerless gloves over the palms, the jacket over torso and
    // arms, the long trousers over both legs, the boots.
    EXPECT_EQ(ShownNames(), (Names{"Beards_2", "Body_Hands_2", "Body_Head_1", "Bottoms_3",
                                   "Eyewears_2", "Gloves_2", "Hairs_1", "Moustaches_2", "Shoes_2",
                                   "Tops_2", "Hats_4", "Masks_4"}));

    // With "FirstClothes" already set, a second call must write nothing. Otherwise the hat chosen
    // here would jump back to index 3.
    PrefsStore::SetInt("Hats", 1);
    ClothChange::ApplyFirstOutfit();
    EXPECT_EQ(PrefsStore::GetInt("Hats"), 1) << "written only once per profile";
}

TEST_F(ClothChangeTest, CyclingWrapsToTheFirstItemAndCoveredItemsStayHidden) {
    // From the empty fourth glove to the first, which hides both hands.
    PrefsStore::SetInt("Gloves", 3);
    // Both hands must be visible first, or finding them hidden after the step would prove nothing
    // about Gloves_1.
    ShowEverything();
    wardrobe->ChangeCloth("Gloves");
    EXPECT_EQ(PrefsStore::GetInt("Gloves"), 0);
    EXPECT_TRUE(Shown("Gloves_1"));
    EXPECT_FALSE(Shown("Body_Hands_1"));
    EXPECT_FALSE(Shown("Body_Hands_2"));
    // The fingerless ones show the fingers again, and the bare fourth shows both.
    wardrobe->ChangeCloth("Gloves");
    EXPECT_TRUE(Shown("Body_Hands_2"));
    EXPECT_FALSE(Shown("Body_Hands_1"));
    // Two steps on from index 1, past Gloves_3 at 2, to the empty place at 3.
    wardrobe->ChangeCloth("Gloves");
    wardrobe->ChangeCloth("Gloves");
    EXPECT_EQ(PrefsStore::GetInt("Gloves"), 3);
    EXPECT_TRUE(Shown("Body_Hands_1"));
    EXPECT_TRUE(Shown("Body_Hands_2"));

    // A mask takes the hat off; taking the mask off does not put the hat back.
    PrefsStore::SetInt("Hats", -1);
    // From -1 the step leads to index 0, Hats_1, one of the three hats that Masks_1 covers.
    wardrobe->ChangeCloth("Hats");
    ASSERT_TRUE(Shown("Hats_1"));
    PrefsStore::SetInt("Masks", -1);
    wardrobe->ChangeCloth("Masks");
    EXPECT_FALSE(Shown("Hats_1"));
    EXPECT_EQ(PrefsStore::GetInt("Hats"), ClothChange::kNothing);
    // Storing 2 makes the next step land on index 3, Masks_4, which leaves the hats alone. If the
    // hat came back on its own, it would show here.
    PrefsStore::SetInt("Masks", 2);
    wardrobe->ChangeCloth("Masks");
    EXPECT_TRUE(Shown("Masks_4"));
    EXPECT_FALSE(Shown("Hats_1"));

    // Out of the trousers and the shoes, the bare legs and feet show: never a man without legs.
    PrefsStore::SetInt("Bottoms", 1);
    wardrobe->ChangeCloth("Bottoms");
    // The step from 1 went to Bottoms_3, which covers both legs. Asserting this first makes sure
    // that the next step, to the empty place at 3, is what brings the legs back.
    ASSERT_FALSE(Shown("Body_Legs_1"));
    wardrobe->ChangeCloth("Bottoms");
    EXPECT_TRUE(Shown("Body_Legs_1"));
    EXPECT_TRUE(Shown("Body_Legs_2"));
    PrefsStore::SetInt("Shoes", 1);
    wardrobe->ChangeCloth("Shoes");
    ASSERT_FALSE(Shown("Body_Feets_1"));
    wardrobe->ChangeCloth("Shoes");
    EXPECT_TRUE(Shown("Body_Feets_1"));

    // One step back from the first item is the last.
    PrefsStore::SetInt("Shoes", 0);
    // Wraps from 0 to 3, the empty place after the three pairs of shoes, and not to Shoes_3, which
    // takes a second step back.
    wardrobe->ChangeClothBack("Shoes");
    EXPECT_EQ(PrefsStore::GetInt("Shoes"), 3);
    wardrobe->ChangeClothBack("Shoes");
    EXPECT_EQ(PrefsStore::GetInt("Shoes"), 2);
    EXPECT_TRUE(Shown("Shoes_3"));
}

TEST_F(ClothChangeTest, BackPutsTheOutfitAsItWasWhenTheSceneOpened) {
    // The first outfit has Hats at 3, so this step wraps to Hats_1, which hides Hairs_1 and takes
    // the hair off. That gives GetOldClothes a category to restore which the test never changed
    // directly.
    wardrobe->ChangeCloth("Hats");
    wardrobe->ChangeCloth("Tops");
    // Guards the test itself: had the step not moved Tops from 1 to 2, the restore below would
    // pass without doing anything.
    ASSERT_NE(PrefsStore::GetInt("Tops"), 1);
    wardrobe->GetOldClothes();
    EXPECT_EQ(PrefsStore::GetInt("Tops"), 1);
    EXPECT_EQ(PrefsStore::GetInt("Hats"), 3);
    EXPECT_EQ(PrefsStore::GetInt("Hairs"), 0) << "the hair the hat took off is back";
}

TEST_F(ClothChangeTest, AStoredOutfitThatMakesNoSenseWearsNothingThereAndLogsIt) {
    struct Case {
        const char* what;
        std::function<void()> store;
    };
    // With four places in the category only 0 to 3 name an item. The rows try a number above that
    // range, one below it, and a value that is not a number.
    for (const Case& c : {Case{"past the end", [] { PrefsStore::SetInt("Hats", 9); }},
                          Case{"negative", [] { PrefsStore::SetInt("Hats", -4); }},
                          Case{"text", [] { PrefsStore::SetString("Hats", "cap"); }}}) {
        SCOPED_TRACE(c.what);
        // Good values next to the bad one, to show that a hat that cannot be read does not spoil
        // the other categories. "FirstClothes" was set by the load in SetUp, so the first outfit
        // does not overwrite them on the next load.
        PrefsStore::SetInt("Tops", 0);
        PrefsStore::SetInt("Shoes", 2);
        c.store();
        // Cleared so that the message looked for below comes from this StoredIndex call and not
        // from an earlier row.
        Log::ClearHistory();
        EXPECT_EQ(ClothChange::StoredIndex("Hats", 4), ClothChange::kNothing);
        EXPECT_TRUE(Log::Contains("ClothChange: the stored \"Hats\""));

        // A fresh model dressed from that profile: no hat, the rest as stored, nothing crashes.
        Load("Characters");
        GameObject* model = SceneManager::ActiveScene()->Find("MainMale");
        ASSERT_NE(model, nullptr);
        // The old pointer belonged to the model of the previous scene and must not be used after
        // the load.
        wardrobe = model->GetComponent<ClothChange>();
        for (int n = 1; n <= 3; ++n) {
            EXPECT_FALSE(Shown(Item("Hats", n)));
        }
        EXPECT_TRUE(Shown("Tops_1"));
        EXPECT_TRUE(Shown("Shoes_3"));
        EXPECT_EQ(PrefsStore::GetInt("Tops"), 0) << "the rest of the profile is left alone";
        EXPECT_EQ(PrefsStore::GetInt("Shoes"), 2);
        // Changing the hat from there starts at the first.
        wardrobe->ChangeCloth("Hats");
        EXPECT_TRUE(Shown("Hats_1"));
    }
}

}  // namespace
}  // namespace lurno::test
