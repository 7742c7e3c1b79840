// Lists: the vertical layout, scrolling by drag, centring a row, and clipping of rows outside
// the viewport.
#include "platform/ui/scroll_rect.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "platform/ui/vertical_layout_group.hpp"
#include "ui_fixture.hpp"

namespace driftwood::testing {
namespace {

using platform::RectTransform;
using platform::ScrollRect;
using platform::VerticalLayoutGroup;

// A 400-high viewport at y 200..600 holding 20 rows of 100 with 10 spacing and 5 padding.
class ScrollRectTest : public UiFixture {
  protected:
    ScrollRectTest() {
        platform::Canvas& canvas = MakeCanvas();
        RectTransform& viewport = MakeRect(canvas, "viewport", {0, 0}, {20, 200}, {500, 400});
        scroll = &viewport.gameObject().AddComponent<ScrollRect>();
        content = &MakeRect(viewport, "content", {0, 0}, {0, 0}, {0, 0});
        content->StretchTop(0);
        layout = &content->gameObject().AddComponent<VerticalLayoutGroup>();
        layout->spacing = 10;
        layout->padding = {5, 5, 5, 5};
        scroll->content = content;
        for (int i = 0; i < 20; ++i) {
            clicks.push_back(0);
            rows.push_back(
                &MakeButton(*content, "row" + std::to_string(i), {0, 0}, {10, 100}, clicks.back()));
        }
        RunFrames(1);
    }
    RectTransform& Row(int i) { return rows[static_cast<std::size_t>(i)]->rectTransform(); }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    VerticalLayoutGroup* layout = nullptr;
    std::vector<platform::Button*> rows;
    std::deque<int> clicks;  // stable addresses for the counters
};

TEST_F(ScrollRectTest, RowsStackTopDownAndTheContentFitsThem) {
    EXPECT_FLOAT_EQ(layout->ContentHeight(), 5 + 20 * 100 + 19 * 10 + 5);
    EXPECT_FLOAT_EQ(content->CanvasRect().height(), layout->ContentHeight());
    const platform::UiRect third = Row(2).CanvasRect();
    EXPECT_FLOAT_EQ(third.min.y, 200 + 5 + 2 * 110);
    EXPECT_FLOAT_EQ(third.min.x, 25);
    EXPECT_FLOAT_EQ(third.width(), 490);

    // A spacer growing inside a frame moves the rows below it once the layout is rebuilt.
    RectTransform& spacer = MakeRect(*content, "spacer", {0, 0}, {0, 0}, {0, 0});
    spacer.SetSiblingIndex(1);
    spacer.sizeDelta.y = 152;
    layout->RebuildLayout();
    EXPECT_FLOAT_EQ(Row(1).CanvasRect().min.y, 200 + 5 + 110 + 152 + 10);
    Row(0).gameObject().SetActive(false);  // hidden rows take no room
    layout->RebuildLayout();
    EXPECT_FLOAT_EQ(spacer.CanvasRect().min.y, 205);
}

TEST_F(ScrollRectTest, DraggingScrollsInsteadOfClickingAndStopsAtTheEnds) {
    Press({270, 500});  // on row 2
    EXPECT_TRUE(rows[2]->pressed());
    Move({270, 495});  // under the drag threshold: still a press
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    Move({270, 300});  // the list follows the finger from where it went down
    EXPECT_FALSE(rows[2]->pressed());
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, -200);
    EXPECT_EQ(events->draggedScrollRect(), scroll);
    Release();
    EXPECT_EQ(clicks[2], 0);

    Press({270, 250});
    Move({270, 900});  // pulling down past the top: the content stays against the top edge
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    Move({270, -5000});  // and past the bottom
    EXPECT_FLOAT_EQ(content->CanvasRect().max().y, 600);
    Release();
}

TEST_F(ScrollRectTest, ScrollToCentresARowAndRowsOutsideTheViewportCatchNothing) {
    scroll->ScrollTo(Row(10));
    EXPECT_FLOAT_EQ(Row(10).CanvasRect().center().y, 400);
    // Row 16 lies below the viewport now; a tap there misses it.
    ASSERT_GT(Row(16).CanvasRect().min.y, 600);
    EXPECT_EQ(events->Raycast(Row(16).CanvasRect().center()), nullptr);
    const std::optional<platform::UiRect> clip = Row(10).ScreenClipRect();
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(*clip, (platform::UiRect{{20, 200}, {500, 400}}));

    Tap({270, 400});
    EXPECT_EQ(clicks[10], 1);

    // Centring the first row would leave a gap above the list; clamping keeps it covered.
    scroll->ScrollTo(Row(0), true);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(scroll->OffsetToPlace(Row(3), {0, 255}).y, -330);
}

}  // namespace
}  // namespace driftwood::testing
