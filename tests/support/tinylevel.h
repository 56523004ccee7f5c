// The dialogs' tests on the tiny WAD's E1M1: a scratch folder, the level open
// as the editing loop opens it, and clicks placed relative to the visible
// window.
#pragma once
#include <gtest/gtest.h>

#include "editor/editor.h"
#include "platform/headless.h"
#include "support/fixture.h"
#include "support/openlevel.h"

class TinyLevel : public ::testing::Test {
protected:
    ScratchDir scratch{false};
    void SetUp() override
    {
        hl_reset();
        ASSERT_TRUE(tiny_wad().write("tiny.wad"));
        ASSERT_EQ(open_level("tiny.wad", "E1M1"), 1);
    }
    void TearDown() override { close_level(); }

    // A click on a point given from the window's corner.
    void click(const int at[2]) { hl_click(topx + at[0], topy + at[1]); }
};
