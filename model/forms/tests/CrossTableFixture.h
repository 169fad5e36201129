#pragma once
// The template 区域销售 of the local platform server's fixture on one
// offscreen grid "main": the cross table 销售矩阵 with its crossings in
// columns 2 to 4 and rows 3 and 4 (2 row headings 地区 in column 1, 3 column
// headings 月份 in row 2), built by the form's table manager. The style
// grid's first, center and last lines differ: column 2 and row 3 are red,
// column 3 green, column 4 and row 4 blue.

#include "DetailBandFixture.h"
#include "GxCell.h"
#include "GxGridStyle.h"
#include "OrviBizField.h"
#include "OrviBizObjectExceuteContext.h"
#include "OrviCrossBizTable.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviDataGrid.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviScriptEngine.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviTableMap.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace crosstabletest {

constexpr TColor FirstColor = 0x0000FF;
constexpr TColor CenterColor = 0x00FF00;
constexpr TColor LastColor = 0xFF0000;

using detailbandtest::MessageOf;

inline QByteArray FixtureBytes(const char *AName)
{
    QFile file(QDir(quilltest::SourceDir()).filePath(QStringLiteral("testing/fixtures/templates/") + AName));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Evaluates in its own engine.
class TCrossContext : public IOrviBizObjectExceuteContext
{
public:
    TOrviScriptEngine &GetScriptEngine() override { return FEngine; }
    TGxFormulaValue CalcExpression(const QString &AExpression) override { return FEngine.CalcExpression(AExpression); }
    std::int32_t CalcInt(const QString &AExpression) override { return FEngine.CalcInt(AExpression); }
    bool CalcBool(const QString &AExpression) override { return FEngine.CalcBool(AExpression); }
    QString CalcString(const QString &AExpression) override { return FEngine.CalcString(AExpression); }
    QString GetValue(const QString &) override { return {}; }

private:
    TOrviScriptEngine FEngine;
};

class TCrossTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetInfoKinds();
        RegisterSingleBizObjectSet();
        RegisterVertExBizTable();
        RegisterHorzExBizTable();
        RegisterCrossBizTable();
        Template->ReadFromJsonStr(QString::fromUtf8(FixtureBytes("region_sales.template.json")));
        detailbandtest::PutOnMainGrid(Grid, 8, 10, Sheets, *Template, detailbandtest::TPlacing::AllFields);
        for (std::int32_t col = 2; col <= 4; ++col)
            for (std::int32_t row = 3; row <= 4; ++row)
                Grid.GetCells(col, row).GetStyle().SetBgColor(col == 2   ? FirstColor
                                                              : col == 3 ? CenterColor
                                                                         : LastColor);
        for (std::int32_t col = 2; col <= 4; ++col)
            Grid.GetCells(col, 4).GetStyle().SetBorder(gbBottom, gbsThick, 0);
    }
    void TearDown() override { Manager.reset(); }

    TOrviCrossBizTable &Open()
    {
        Struct.InitTemplate(Template.get());
        Manager->Init(Page, &Struct, nullptr, &Sheets);
        return Cross();
    }
    TOrviTableMap &CrossMap() const { return *Template->TableMaps().Items(1); }
    TOrviFieldMap &FieldMap(const char16_t *ACaption) const { return detailbandtest::FieldMapOf(CrossMap(), ACaption); }
    TOrviCrossBizTable &Cross() const { return dynamic_cast<TOrviCrossBizTable &>(*Manager->GetBizObjectSet(1)); }
    TOrviDataPartBizTable &Data() const { return Cross().GetDataPart(); }
    TOrviCrossBizTable::TOrviVertPartBizTable &Rows() const { return Cross().GetVertPart(); }
    TOrviCrossBizTable::TOrviHorzPartBizTable &Cols() const { return Cross().GetHorzPart(); }
    // The crossing of row heading ARow and column heading ACol.
    TOrviCrossDataBizObject &At(int ARow, int ACol) const { return *Data().Find(ACol, ARow); }
    // Gives every crossing an id "d<row><col>" and makes it unchanged.
    void SaveAll() const
    {
        for (int v = 0; v < Rows().GetObjectCount(); ++v)
            for (int h = 0; h < Cols().GetObjectCount(); ++h) {
                At(v, h).SetObjectID(QStringLiteral("d%1%2").arg(v).arg(h));
                At(v, h).SetState(ldsNone);
            }
    }
    QStringList Removed() const
    {
        QStringList ids;
        Cross().GetRemovedObject(ids);
        return ids;
    }

    std::unique_ptr<TOrviUserTemplate> Template = std::make_unique<TOrviUserTemplate>();
    TOrviFormCustomTemplateStruct Struct;
    TOrviBizPageService Page;
    TOrviDataGrid Grid;
    TOrviSheetInfoList Sheets;
    QWidget GridParent;
    std::unique_ptr<TOrviUserFormBizTableManager> Manager = std::make_unique<TOrviUserFormBizTableManager>(&GridParent);
};

} // namespace crosstabletest
