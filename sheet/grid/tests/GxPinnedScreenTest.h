#pragma once
// The fixture base of tests that look at painted grids: 96 ppi, no themes
// and the sheet's classes registered; TearDown puts the screen back.

#include "GxCanvasHelper.h"
#include "Screen.h"
#include "SheetRegistration.h"

#include <gtest/gtest.h>

class TGxPinnedScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::PinPixelsPerInch(96);
        TGxCanvasHelper::SetThemesEnabled(false);
        RegisterSheetClasses();
    }
    void TearDown() override
    {
        TGxCanvasHelper::SetThemesEnabled(true);
        plat::PinPixelsPerInch(0);
    }
};
