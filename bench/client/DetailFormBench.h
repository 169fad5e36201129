#pragma once
// The sales order's detail table 订单明细 widened on one grid "main", as the
// form benchmarks open it: the registrations and application first, then a
// form whose band has three records with distinct top, centre and bottom
// lines.

#include "GxCell.h"
#include "GxGridStyle.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviResourceRule.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviTableMap.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserTemplate.h"
#include "OrviVertExBizTable.h"
#include "SheetRegistration.h"

#include "../sheet/BenchApplication.h"
#include "SalesOrderBench.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace DetailFormBench {

// The application and the registrations, before any widget exists.
struct TFormRegistrations
{
    TFormRegistrations()
    {
        BenchApplication();
        RegisterSheetClasses();
        RegisterSheetInfoKinds();
        RegisterSingleBizObjectSet();
        RegisterVertExBizTable();
    }
};

// The sales order's master and 订单明细 on "main", the detail widened to
// AFieldCount fields in row 5 from column 1.
inline std::unique_ptr<TOrviUserTemplate> DetailTemplate(int AFieldCount)
{
    auto templ = SalesOrderBench::MasterAndDetailOnMain();
    TOrviTableMap &detail = *templ->TableMaps().Items(1);
    for (int i = detail.Count(); i < AFieldCount; ++i) {
        std::unique_ptr<TOrviFieldMap> field = detail.CreateDataField();
        field->SetCaption(QStringLiteral("列%1").arg(i));
        field->SetName(QStringLiteral("c%1").arg(i));
        field->SetGridName(QStringLiteral("main"));
        field->Col = 1 + i;
        field->Row = 5;
        detail.Add(std::move(field));
    }
    detail.GridRange = {1, 5, AFieldCount, 7};
    if (auto *code = dynamic_cast<TOrviAutoCodeQueryDataSrc *>(templ->TableMaps().Items(0)->Items(0)->SpecMap()->DataSrc()))
        code->IsCreateOnSave = true;
    return templ;
}

// A form whose 订单明细 band has three records, a red top line, a green
// center line and a blue bottom line.
struct TDetailForm : TFormRegistrations
{
    explicit TDetailForm(int AFieldCount = 4) : Template(DetailTemplate(AFieldCount))
    {
        Main.setObjectName(QStringLiteral("main"));
        Main.SetColCount(AFieldCount + 2);
        Main.SetRowCount(14);
        for (int col = 1; col <= AFieldCount; ++col)
            for (int row = 5; row <= 7; ++row)
                Main.GetCells(col, row).GetStyle().SetBgColor(row == 5 ? 0x0000FF : row == 6 ? 0x00FF00 : 0xFF0000);
        static_cast<TOrviGridExInfo *>(Sheets.AddSheetExInfo("dataGrid", "main", "main"))->SetGrid(&Main);
        Struct.InitTemplate(Template.get());
        Manager->Init(Page, &Struct, nullptr, &Sheets);
    }
    TOrviVertExBizTable &Detail() const { return dynamic_cast<TOrviVertExBizTable &>(*Manager->GetBizObjectSet(1)); }

    std::unique_ptr<TOrviUserTemplate> Template;
    TOrviFormCustomTemplateStruct Struct;
    TOrviBizPageService Page;
    TOrviDataGrid Main;
    TOrviSheetInfoList Sheets;
    QWidget GridParent;
    std::unique_ptr<TOrviUserFormBizTableManager> Manager = std::make_unique<TOrviUserFormBizTableManager>(&GridParent);
};

} // namespace DetailFormBench
