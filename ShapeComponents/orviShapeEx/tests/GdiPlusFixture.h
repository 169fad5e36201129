#pragma once
// Tests that draw: the library registered (GDI+ started, default classes
// set) for the test, the default classes cleared again afterwards.

#include "OrviCanvas.h"
#include "ShapesRegistration.h"

#include <gtest/gtest.h>

class GdiPlus : public ::testing::Test
{
protected:
    void SetUp() override { RegisterShapesLibrary(); }
    void TearDown() override
    {
        DefaultCanvasClass = nullptr;
        DefaultFilterClass = nullptr;
    }
};
