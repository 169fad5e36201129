#pragma once
// The designer's side of the table dialogs: the template 销售订单 bound to
// the one grid "sheet1" (12 × 16) of a design-time page layout, the grid's
// history behind the command facade, the data-spec helper of a page of the
// local platform server. The dialogs run modally for real (offscreen) and
// are driven from the event loop once shown; message layers are recorded
// as "<title>|<text>" and answered from AnswerModal. A snapshot holds what
// a cancel or an undo must give back: the template as a JSON tree (its data
// interfaces included) and the locks of the sheet's cells.

#include "../../../model/services/tests/ServicesFixture.h"
#include "../../../model/services/tests/TemplateFixture.h"
#include "../../template/tests/DesignerCmdKit.h"
#include "GxCell.h"
#include "GxCommandManager.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "OrviDataSpecHelper.h"
#include "OrviFieldMap.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviTableMap.h"
#include "OrviTemplateFunctions.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateCommandHelper.h"
#include "OrviUserTemplateDesignHelper.h"
#include "ShellFormDriver.h"
#include "TableMapView.h"

#include <QtCore/QJsonDocument>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace tabledesigntest {

struct TDesignState
{
    QJsonDocument Template;
    // The cells of sheet1's client area that are locked, as "C5".
    QStringList LockedCells;

    friend bool operator==(const TDesignState &, const TDesignState &) = default;
};

class TTableDesignDlgTest : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        Grid = designercmdtest::LoadSalesOrderSheet(Layout, *Template, History);
        ASSERT_NE(Grid, nullptr);
        CmdHelper.Init(&History, Template.get(), &Layout);
        SpecHelper.InitPageService(FBizPageService);
        // Loaded now, so that no dialog waits for it while a test drives it.
        SpecHelper.GetSpecCatalogManager();
        SetShowModalForm([this](QDialog &AForm) { return Modal(AForm); });
    }
    void TearDown() override
    {
        if (Grid)
            Grid->SetCommandHistory(nullptr);
        TServicesFixture::TearDown();
    }

    static void Click(QWidget &AView, const char *AName)
    {
        AView.findChild<QAbstractButton *>(QString::fromLatin1(AName))->click();
    }

    int Modal(QDialog &AForm)
    {
        if (const auto *message = qobject_cast<TMessageForm *>(&AForm)) {
            Shown << AForm.windowTitle() + u'|' + message->Message()->text();
            return AnswerModal;
        }
        ++Dialogs;
        return AForm.exec();
    }

    TDesignState State() const
    {
        TDesignState state{QJsonDocument::fromJson(Template->SaveToJson()->AsJsonUtf8()), {}};
        for (int row = 1; row < Grid->RowCount(); ++row)
            for (int col = 1; col < Grid->ColCount(); ++col)
                if (Grid->GetCells(col, row).GetRealStyle(uaProtection).Locked())
                    state.LockedCells << Grid->GetCells(col, row).RefName();
        return state;
    }
    QStringList UndoList() const
    {
        QStringList list;
        History.GetUndoList(list);
        return list;
    }
    TOrviTableMap *Table(const QString &ACaption) const { return Template->FindTableMapByCaption(ACaption); }
    // A data interface that names fields of 订单明细, beside the template's own.
    void SetDetailSpecs() const
    {
        const plat::JsonPtr functions = Template->Functions().SaveToJson();
        functions->Get("itemList")->Append(plat::TJsonNode::Parse(QStringLiteral(
            R"({"type":3,"name":"func_list5","caption":"明细列表",)"
            R"("filter":"本模板.订单明细.数量>0","fieldList":[{"name":"f1","caption":"件",)"
            R"("exprCaption":"本模板.订单明细.数量"}],"srcTableList":{"version":3,)"
            R"("tableList":[{"table":"本模板.订单明细"}]}})")));
        functions->SetInteger("nameSeed", 9);
        Template->Functions().ReadFromJson(functions);
    }
    QString Specs() const { return Template->Functions().SaveToJson()->AsJson(); }

    // The field grid of an editor and what a designer types into it.
    static TVornDataGrid &FieldGrid(TTableMapView &AView)
    {
        return *AView.findChild<TVornDataGrid *>(QStringLiteral("gridTableDesign"));
    }
    static TGxCell &FieldCell(TTableMapView &AView, const char *AColumn, int ARow)
    {
        TVornDataGrid &grid = FieldGrid(AView);
        return grid.GetCells(grid.ColumnByName(QString::fromLatin1(AColumn)).ColIndex(), ARow);
    }

    formlayouttest::TParentFormLayout Layout{true};
    TGxCustomDataGrid *Grid = nullptr;
    TVornGridCommandHistory History;
    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    TOrviUserTemplateCommandHelper CmdHelper;
    TOrviDataSpecHelper SpecHelper;
    QStringList Shown;
    int AnswerModal = mrOk;
    int Dialogs = 0;
};

} // namespace tabledesigntest
