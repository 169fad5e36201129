#pragma once
// A controller of a view of the local platform server, with the view's
// rules and the state its toolbar asks; TGridFormControllerFixture adds
// the sales order's form on the offscreen grid "main" (8 x 14, no style
// file, no numbers from the server): the master, 订单明细 from row 5 and
// 收款计划 from column 2. Tests edit FormJo before Open.

#include "BizViewFixture.h"
#include "OrviDataGrid.h"
#include "OrviFixedClientFormulaHook.h"
#include "OrviHorzExBizTable.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserFormController.h"
#include "OrviUserFormLayout.h"
#include "OrviVertExBizTable.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace modelformstest {

class TUserFormControllerFixture : public TBizViewFixture
{
protected:
    void SetUp() override
    {
        TBizViewFixture::SetUp();
        RegisterSheetInfoKinds();
        RegisterSingleBizObjectSet();
        RegisterVertExBizTable();
        RegisterHorzExBizTable();
        // The view's state that the analyser's toolbar asks, as the user
        // form view answers it for an editable form.
        for (const char *name : {"sysLocked", "sysReadOnly"})
            FView->Data[QString::fromLatin1(name)] = Flag(false);
        for (const char *name : {"prop_canSave", "prop_canNextForm", "prop_hasVertTable", "prop_hasHorzTable",
                                 "prop_canNew", "prop_canAddAccessory", "prop_hasPreForm", "prop_hasNextForm"})
            FView->Data[QString::fromLatin1(name)] = Flag(true);
        // The view's rules, as its page gives them.
        LoadView();
        Controller = std::make_unique<TOrviUserFormController>(*FView, &Parent);
        Controller->InitBizTableMananger(Manager.get());
    }
    void TearDown() override
    {
        OrviUserFormControllerHooks() = {};
        FixedClientFormulaHook() = nullptr;
        Controller.reset();
        Manager.reset();
        TBizViewFixture::TearDown();
    }

    static TGxFormulaValue Flag(bool AValue)
    {
        TGxFormulaValue value;
        SetFormulaBoolean(value, AValue);
        return value;
    }
    plat::JsonPtr Template() const { return FormJo->Get(QStringLiteral("classInfo")); }
    void Open() { Controller->Init(FormJo, {}, datComm); }

    QWidget Parent;
    std::unique_ptr<TOrviUserFormBizTableManager> Manager = std::make_unique<TOrviUserFormBizTableManager>(&Parent);
    std::unique_ptr<TOrviUserFormController> Controller;
    plat::JsonPtr FormJo;
};

class TGridFormControllerFixture : public TUserFormControllerFixture
{
protected:
    void SetUp() override
    {
        TUserFormControllerFixture::SetUp();
        AddGrid(Grid, QStringLiteral("main"));
        LoadForm();
    }
    // FormJo: the fixture's form on the grid "main".
    void LoadForm()
    {
        FormJo = plat::TJsonNode::ParseUtf8(quilltest::ReadFileBytes(
            quilltest::SourceDir() + QStringLiteral("/testing/fixtures/templates/sales_order.form.json")));
        Template()->SetString(QStringLiteral("styleFileId"), QString());
        Template()->SetString(QStringLiteral("styleFileUrl"), QString());
        for (const plat::JsonPtr &table : Template()->Get(QStringLiteral("tableMapList"))->Elements()) {
            PlaceTable(table, QStringLiteral("main"));
            // Opening asks no server for numbers.
            for (const plat::JsonPtr &field : table->Get(QStringLiteral("fieldMapList"))->Elements())
                field->Remove(QStringLiteral("dataSpec"));
        }
    }
    // AGrid, 8 x 14 and 500 x 400 pixels, as the layout's sheet AName.
    void AddGrid(TOrviDataGrid &AGrid, const QString &AName)
    {
        AGrid.setObjectName(AName);
        AGrid.SetColCount(8);
        AGrid.SetRowCount(14);
        AGrid.resize(500, 400);
        AddSheet(AGrid);
    }
    // AGrid as it is, as the layout's sheet of its name.
    void AddSheet(TOrviDataGrid &AGrid)
    {
        const QByteArray name = AGrid.objectName().toUtf8();
        static_cast<TOrviGridExInfo *>(
            Controller->Layout().ContentSheetInfoList().AddSheetExInfo("dataGrid", name.constData(), name.constData()))
            ->SetGrid(&AGrid);
    }
    static void PlaceTable(const plat::JsonPtr &ATable, const QString &AGridName)
    {
        ATable->SetString(QStringLiteral("gridName"), AGridName);
        for (const plat::JsonPtr &field : ATable->Get(QStringLiteral("fieldMapList"))->Elements())
            if (field->Get(QStringLiteral("col")))
                field->SetString(QStringLiteral("gridName"), AGridName);
    }

    TOrviDataGrid Grid;
};

} // namespace modelformstest
