#pragma once
// The sales order on one offscreen grid "main": the master, 订单明细 (a
// vertical band from row 5, fields in columns 1 to 4) and 收款计划 (a
// horizontal band from column 2, fields in rows 11 and 12), built by the
// form's table manager. The template lines of 订单明细 differ: row 5 (top)
// is red with a thin bottom border, row 6 (center) green with a dashed one,
// the band's last row (bottom) blue with a thick one.

#include "../../services/tests/TemplateFixture.h"
#include "GxCell.h"
#include "GxGridStyle.h"
#include "OrviBizField.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviDataGrid.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviHorzExBizTable.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviTableMap.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviVertExBizTable.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace detailbandtest {

constexpr TColor TopColor = 0x0000FF;
constexpr TColor CenterColor = 0x00FF00;
constexpr TColor BottomColor = 0xFF0000;

inline QString MessageOf(const std::function<void()> &ACall)
{
    try {
        ACall();
    } catch (const EOrviException &E) {
        return E.Message();
    }
    return {};
}

// The field map of ATable captioned ACaption; raises without one.
inline TOrviFieldMap &FieldMapOf(TOrviTableMap &ATable, const char16_t *ACaption)
{
    for (int i = 0; i < ATable.Count(); ++i)
        if (ATable.Items(i)->Caption() == QString::fromUtf16(ACaption))
            return *ATable.Items(i);
    throw EOrviException(QStringLiteral("no field map"));
}

enum class TPlacing { AllFields, PlacedFields };

// Sizes AGrid as the form's data grid "main" of ASheets and puts the tables
// of ATemplate on it with all their fields, or with those placed in a column.
inline void PutOnMainGrid(TOrviDataGrid &AGrid, std::int32_t AColCount, std::int32_t ARowCount,
                          TOrviSheetInfoList &ASheets, TOrviUserTemplate &ATemplate, TPlacing APlacing)
{
    AGrid.setObjectName(QStringLiteral("main"));
    AGrid.SetColCount(AColCount);
    AGrid.SetRowCount(ARowCount);
    AGrid.resize(500, 400);
    static_cast<TOrviGridExInfo *>(ASheets.AddSheetExInfo("dataGrid", "main", "main"))->SetGrid(&AGrid);
    for (TOrviTableMap *table : ATemplate.TableMaps()) {
        table->GridName = QStringLiteral("main");
        for (int i = 0; i < table->Count(); ++i)
            if (APlacing == TPlacing::AllFields || table->Items(i)->Col >= 0)
                table->Items(i)->SetGridName(QStringLiteral("main"));
    }
}

class TDetailBandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetInfoKinds();
        RegisterSingleBizObjectSet();
        RegisterVertExBizTable();
        RegisterHorzExBizTable();
        PutOnMainGrid(Grid, 7, 14, Sheets, *Template, TPlacing::PlacedFields);
        SetVertRows(5, 7);
    }
    void TearDown() override { Manager.reset(); }

    // The vertical band's range and its template lines.
    void SetVertRows(std::int32_t ATop, std::int32_t ABottom)
    {
        Vert().GridRange = {1, ATop, 4, ABottom};
        for (std::int32_t row = ATop; row <= ABottom; ++row)
            StyleRow(row, row == ATop ? TopColor : row == ABottom ? BottomColor : CenterColor,
                     row == ATop ? gbsThin : row == ABottom ? gbsThick : gbsDashed);
    }
    void StyleRow(std::int32_t ARow, TColor AColor, TGxGridBorderStyle ABorder)
    {
        for (std::int32_t col = 1; col <= 4; ++col) {
            TGxGridStyle &style = Grid.GetCells(col, ARow).GetStyle();
            style.SetBgColor(AColor);
            style.SetBorder(gbBottom, ABorder, 0);
        }
    }

    TOrviTableMap &Vert() const { return *Template->TableMaps().Items(1); }
    TOrviTableMap &Horz() const { return *Template->TableMaps().Items(2); }
    TOrviFieldMap &FieldMap(TOrviTableMap &ATable, const char16_t *ACaption) const
    {
        return FieldMapOf(ATable, ACaption);
    }

    void Init()
    {
        Struct.InitTemplate(Template.get());
        // The order number is made on saving, so opening asks no server.
        dynamic_cast<TOrviAutoCodeQueryDataSrc &>(*FieldMap(*Template->TableMaps().Items(0), u"订单编号").SpecMap()->DataSrc())
            .IsCreateOnSave = true;
        Manager->Init(Page, &Struct, nullptr, &Sheets);
    }

    TOrviVertExBizTable &VertSet() const { return dynamic_cast<TOrviVertExBizTable &>(*Manager->GetBizObjectSet(1)); }
    TOrviHorzExBizTable &HorzSet() const { return dynamic_cast<TOrviHorzExBizTable &>(*Manager->GetBizObjectSet(2)); }
    static TOrviBizField *Field(TOrviMultiBizObjectSet &ASet, const char16_t *ACaption)
    {
        return ASet.FindFieldByCaption(QString::fromUtf16(ACaption));
    }
    static TOrviDetailBizObject &Record(TOrviMultiBizObjectSet &ASet, int AIndex)
    {
        return *ASet.GetDetailBizObject(AIndex);
    }
    // The record's cell of the field in the grid.
    static TGxCell &CellOf(TOrviMultiBizObjectSet &ASet, int AIndex, const char16_t *ACaption)
    {
        return Record(ASet, AIndex).GetGridSrcCell(Field(ASet, ACaption));
    }
    static TGxGridBorderStyle BottomBorder(TOrviMultiBizObjectSet &ASet, int AIndex)
    {
        return CellOf(ASet, AIndex, u"商品").GetStyle().GetBorderStyle(gbBottom);
    }

    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    TOrviFormCustomTemplateStruct Struct;
    TOrviBizPageService Page;
    TOrviDataGrid Grid;
    TOrviSheetInfoList Sheets;
    QWidget GridParent;
    std::unique_ptr<TOrviUserFormBizTableManager> Manager = std::make_unique<TOrviUserFormBizTableManager>(&GridParent);
};

} // namespace detailbandtest
