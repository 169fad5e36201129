/*
 * Checks how TGxCellTypeManager maps type names to cell kinds and back, and kinds to cell classes.
 * Reading accepts more spellings than writing produces, so a name need not survive a round trip,
 * and an unknown name raises EPlainError.
 */
#include "GxCellTypes.h"

#include "Exception.h"
#include "GxCalendarCell.h"
#include "GxCurrencyCell.h"
#include "GxStdCells.h"

#include <gtest/gtest.h>

TEST(TGxCellTypeManager, names_read_in_any_case_and_kind_0_writes_as_empty)
{
    struct TCase
    {
        QString Name;
        TGxCellType Type;
    };
    // "Button" means the ellipsis button, while the plain button is called "Button2". Both
    // "normal" and the empty name give cellDefault, which is written back as empty.
    const TCase cases[] = {{"normal", cellDefault}, {"", cellDefault},       {"Button", cellEllipsisBtn},
                           {"Button2", cellButton}, {"TEXTBOX", cellTextBox}, {"PasswordBox", cellPasswordBox}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        EXPECT_EQ(TGxCellTypeManager::CellTypeByName(c.Name), c.Type);
    }

    EXPECT_EQ(TGxCellTypeManager::CellTypeName(cellDefault), "");
    EXPECT_EQ(TGxCellTypeManager::CellTypeName(cellButton), "Button2");
    EXPECT_EQ(TGxCellTypeManager::CellTypeName(cellMultiCheckBox), "MultiCheckBox");
}

TEST(TGxCellTypeManager, an_unknown_name_raises)
{
    try {
        TGxCellTypeManager::CellTypeByName("Foo");
        FAIL();
    } catch (const EPlainError &AError) {
        EXPECT_EQ(AError.Message(), "无法识别的单元格类型: Foo");
    }
}

TEST(TGxCellTypeManager, every_kind_has_its_class)
{
    // The addresses are compared, so the manager must return the very class object that Class()
    // gives.
    EXPECT_EQ(TGxCellTypeManager::CellClass(cellDefault), &TGxDefaultCell::Class());
    EXPECT_EQ(TGxCellTypeManager::CellClass(cellTextBox), &TGxTextBoxCell::Class());
    EXPECT_EQ(TGxCellTypeManager::CellClass(cellCalendar), &TGxCalendarCell::Class());
    EXPECT_EQ(TGxCellTypeManager::CellClass(cellCurrency), &TGxCurrencyCell::Class());
    EXPECT_EQ(TGxCellTypeManager::CellClass(cellCalendarTime), &TGxCalendarTimeCell::Class());
    // Kinds are numbered from 0 without gaps up to GxCellTypeCount, so a new kind without a class
    // fails here.
    for (int type = 0; type < GxCellTypeCount; ++type) {
        SCOPED_TRACE(type);
        EXPECT_NE(TGxCellTypeManager::CellClass(TGxCellType(type)), nullptr);
    }
}
