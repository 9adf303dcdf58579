// Vertical and horizontal lists: padding, spacing, alignment, controlled sizes, fitting.
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiFixture.h"

namespace lurno::test {
namespace {

// Checks where vertical and horizontal layout groups put their children on screen. Each test makes
// a box on the fixture's canvas, adds a group and rows, runs the layout either directly through
// SetLayout or by stepping a frame, and compares lower-left corners and sizes. Screen y grows
// upwards, so a list that stacks downwards has falling y values, and one canvas unit is one pixel
// here.
void ExpectMin(const GameObject& object, glm::vec2 min, glm::vec2 size, const std::string& what) {
    const UiRect rect = object.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(rect.min.x, min.x, 1e-3f) << what << " " << object.name();
    EXPECT_NEAR(rect.min.y, min.y, 1e-3f) << what << " " << object.name();
    EXPECT_NEAR(rect.size.x, size.x, 1e-3f) << what << " " << object.name();
    EXPECT_NEAR(rect.size.y, size.y, 1e-3f) << what << " " << object.name();
}

class LayoutGroupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
    }
    // Children are placed wherever: the group moves them.
    std::vector<GameObject*> AddRows(GameObject& group, std::vector<glm::vec2> sizes) {
        // The returned order follows the sizes and is also the order of creation under the group,
        // so items[0] is the child expected first in the list.
        std::vector<GameObject*> rows;
        for (size_t i = 0; i < sizes.size(); ++i) {
            rows.push_back(&MakeBox(group, "Row" + std::to_string(i), {999, 999}, sizes[i]));
        }
        return rows;
    }
    GameObject* canvas = nullptr;
};

TEST_F(LayoutGroupTest, AVerticalListStacksFromTheTopInsideThePadding) {
    struct Row {
        const char* what;
        LayoutGroup::Alignment alignment;
        bool controlWidth;
        std::vector<glm::vec2> mins;
        float width;
    };
    // Group 300 x 400 at the origin, padding l10 r20 t30 b40, spacing 5; rows 50, 100, 60 high.
    const std::vector<Row> rows = {
        {"upper left",
         LayoutGroup::Alignment::UpperLeft,
         false,
         {{10, 320}, {10, 215}, {10, 150}},
         100},
        {"upper centre",
         LayoutGroup::Alignment::UpperCenter,
         false,
         {{95, 320}, {95, 215}, {95, 150}},
         100},
        {"lower right: the whole list moves down",
         LayoutGroup::Alignment::LowerRight,
         false,
         {{180, 210}, {180, 105}, {180, 40}},
         100},
        {"controlled width fills the padded width",
         LayoutGroup::Alignment::UpperCenter,
         true,
         {{10, 320}, {10, 215}, {10, 150}},
         270},
    };
    // Upper left: the first row's top is at 400 - 30 = 370, so its bottom is at 320; the others
    // follow at 320 - 5 - 100 = 215 and 215 - 5 - 60 = 150. Lower right counts up from the bottom
    // padding: 40, then 40 + 60 + 5 = 105, then 105 + 100 + 5 = 210. Centring a width of 100 in
    // the padded 270 gives x = 10 + 85 = 95.
    for (const Row& row : rows) {
        GameObject& box = MakeBox(*canvas, "List", {0, 0}, {300, 400});
        auto& group = box.AddComponent<VerticalLayoutGroup>();
        group.padding = {10, 20, 30, 40};
        group.spacing = 5;
        group.childAlignment = row.alignment;
        group.childControlWidth = row.controlWidth;
        const auto items = AddRows(box, {{100, 50}, {100, 100}, {100, 60}});
        items[1]->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};  // pivots do not matter
        group.SetLayout();
        const float heights[] = {50, 100, 60};
        for (size_t i = 0; i < items.size(); ++i) {
            ExpectMin(*items[i], row.mins[i], {row.width, heights[i]}, row.what);
        }
        // A new list for each case keeps the row sizes and flags set by one case from reaching the
        // next.
        GameObject::Destroy(box);
        StepFrames(1);
    }
}

TEST_F(LayoutGroupTest, InactiveChildrenLeaveNoGapAndFittingSizesTheGroup) {
    GameObject& box = MakeBox(*canvas, "List", {0, 0}, {300, 10});
    auto& rect = *box.GetComponent<RectTransform>();
    rect.SetAnchor({0, 1});
    rect.pivot = {0, 1};  // hangs from the top of the screen, grows downwards
    rect.anchoredPosition = {0, 0};
    auto& group = box.AddComponent<VerticalLayoutGroup>();
    group.padding = {0, 0, 10, 10};
    group.spacing = 4;
    group.fitToContents = true;
    const auto items = AddRows(box, {{300, 40}, {300, 40}, {300, 40}});
    // The skipped child must give up its spacing as well as its height. If it still counted, the
    // third row would sit 44 lower and the group would be 148 high instead of 104.
    items[1]->SetActive(false);
    StepFrames(1);  // the group lays out in LateUpdate
    EXPECT_NEAR(rect.rect().size.y, 10 + 40 + 4 + 40 + 10, 1e-3f);
    ExpectMin(*items[0], {0, 720 - 50}, {300, 40}, "first");
    ExpectMin(*items[2], {0, 720 - 94}, {300, 40}, "third, where the second would be");
}

TEST_F(LayoutGroupTest, AHorizontalListAlignsAndSharesFreeWidthWhenExpanding) {
    GameObject& box = MakeBox(*canvas, "Bar", {0, 0}, {400, 100});
    auto& group = box.AddComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.childAlignment = LayoutGroup::Alignment::MiddleCenter;
    const auto items = AddRows(box, {{50, 20}, {50, 20}, {50, 20}});
    group.SetLayout();
    // Three items of 50 and two gaps of 10 take 170 of the 400, so half of the remaining 230 lies
    // on the left. The third item starts at 115 + 2 * 60 = 235.
    ExpectMin(*items[0], {115, 40}, {50, 20}, "centred");
    ExpectMin(*items[2], {235, 40}, {50, 20}, "centred");

    group.childControlWidth = true;
    group.childForceExpandWidth = true;
    group.childControlHeight = true;
    group.SetLayout();
    // The free 230 is split equally on top of each item's own 50, about 126.67 each. Items and
    // gaps then fill the 400 exactly, which leaves nothing to centre.
    const float width = 50 + 230.0f / 3.0f;
    ExpectMin(*items[0], {0, 0}, {width, 100}, "expanded");
    ExpectMin(*items[1], {width + 10, 0}, {width, 100}, "expanded");
    ExpectMin(*items[2], {2 * width + 20, 0}, {width, 100}, "expanded");
}

}  // namespace
}  // namespace lurno::test
