#pragma once
// A form list in a test: a list view over 订单明细 of the sales order (with
// a lock field "m_locked") on a list grid, or over the 部门 tree on a tree
// grid, with a main toolbar whose client controls a form-list analyser
// places from a client formula holding the system buttons of lists.

#include "GxTreeGrid.h"
#include "LogicRegistration.h"
#include "OrviBizObject.h"
#include "OrviClientFormula.h"
#include "OrviClientFormulaHelper.h"
#include "OrviDataGrid.h"
#include "OrviDataGridListView.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviFieldMap.h"
#include "OrviFormCtrlCenter.h"
#include "OrviFormListEventAnalyser.h"
#include "OrviFormPermission.h"
#include "OrviListBizObjectSetLoader.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "OrviVertExBizTable.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <GxFormulaValue.h>

#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

namespace listanalysertest {

class TListAnalyserView : public TOrviDataGridListView
{
public:
    TListAnalyserView() : FToolBar(new QToolBar(this)) {}

    TGxCustomDataGrid *GetListGrid() override { return Grid; }
    void DoBareLoadDataList(TOrviDataTable &ADataTable) override
    {
        TOrviVertExBizTable &list = *GetDataListSet();
        if (list.IsTreeStruct())
            OrviSheetFormIOLoad::TOrviListBizObjectSetLoader::ExecuteBuildTreeByParent(list, ADataTable);
        else
            OrviSheetFormIOLoad::TOrviListBizObjectSetLoader::ExecuteLoad(list, ADataTable);
    }
    QWidget *GetMainToolBarCtrl() override { return FToolBar; }
    QString TemplateName() override { return Name; }
    bool FindData(const QString &AName, TGxFormulaValue &AData) override
    {
        if (AName != u"prop_isInPivotTableView")
            return false;
        SetFormulaBoolean(AData, InPivotTable);
        return true;
    }

    TGxCustomDataGrid *Grid = nullptr;
    QString Name = QStringLiteral("销售订单");
    bool InPivotTable = false;

protected:
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &) override {}

private:
    QToolBar *FToolBar;
};

class TListAnalyserFixture : public ::testing::Test
{
protected:
    TListAnalyserFixture()
    {
        RegisterLogic();
        RegisterSheetInfoKinds();
        for (const char *permission : {"query", "update", "delete", "lock", "create", "batchImport"})
            Permissions.Add(QString::fromLatin1(permission));
    }
    ~TListAnalyserFixture() override { Analyser.reset(); }

    static std::unique_ptr<TOrviUserTemplate> ReadTemplate(const char *AFixture)
    {
        auto result = std::make_unique<TOrviUserTemplate>();
        result->ReadFromJson(plat::TJsonNode::ParseUtf8(quilltest::ReadFileBytes(
            quilltest::SourceDir() + QStringLiteral("/testing/fixtures/templates/") + QString::fromLatin1(AFixture))));
        return result;
    }
    // The list's system buttons, laid as a list page lays them, then AExtra.
    void LayButtons(bool IsTreeDisplay, const std::function<void(TOrviClientFormula &)> &AExtra = {})
    {
        Formula.Version = 0;
        TOrviClientFormulaHelper::AdjustFormListSysEvents(nullptr, Formula, true, IsTreeDisplay, false);
        if (AExtra)
            AExtra(Formula);
    }
    // The analyser of the list over ATable, its buttons placed.
    void InitAnalyser(TOrviTableMap &ATable)
    {
        Analyser = std::make_unique<TOrviFormListEventAnalyser>(View);
        Analyser->InitSrcTemplate(Template.get());
        Analyser->InitParam(Formula, &ATable, &Permissions);
        Analyser->InitView();
        Analyser->UpdateToolBar();
    }
    TOrviToolBarBtn &Btn(const char *AName) const
    {
        TOrviToolBarBtn *btn = Analyser->ToolBarManager()->FindBtn(QString::fromLatin1(AName));
        if (!btn)
            throw std::runtime_error(std::string("no button ") + AName);
        return *btn;
    }
    TOrviVertExBizTable &List() const { return *View.GetDataListSet(); }
    TOrviBizObject *Record(int AIndex) const { return List().GetBizObject(AIndex); }
    void Select(TOrviBizObject *ARecord) { Analyser->BizObjectSelectChanged(&List(), ARecord); }

    TListAnalyserView View;
    TOrviClientFormula Formula;
    TOrviFormPermissions Permissions;
    std::unique_ptr<TOrviUserTemplate> Template;
    std::unique_ptr<TOrviFormListEventAnalyser> Analyser;
};

// 订单明细 with the lock field "m_locked".
class TOrderListFixture : public TListAnalyserFixture
{
protected:
    TOrderListFixture()
    {
        Template = ReadTemplate("sales_order.template.json");
        std::unique_ptr<TOrviFieldMap> locked = Detail().CreateDataField();
        locked->SetName(QStringLiteral("m_locked"));
        locked->SetCaption(QStringLiteral("锁定"));
        locked->SetFieldType(lftBoolean);
        locked->Col = 5;
        locked->Row = 5;
        Detail().Add(std::move(locked));
        Detail().LockedFieldName = QStringLiteral("m_locked");
        Grid.SetColCount(6);
        Grid.SetRowCount(2);
        View.Grid = &Grid;
    }

    TOrviTableMap &Detail() const { return *Template->TableMaps().Items(1); }
    // The list of two records, the second locked, and its analyser.
    void Open()
    {
        View.InitBizTableManager(Grid, QStringLiteral("销售订单"), Detail(), false, QString());
        TOrviDataTable rows;
        for (const char *name : {"f1", "f2", "f3", "f4"})
            rows.AddColumn(QString::fromLatin1(name), lftString);
        rows.AddColumn(QStringLiteral("m_locked"), lftBoolean);
        for (const bool locked : {false, true}) {
            TOrviDataRow &row = *rows.AddDataRow();
            row.SetAsString(0, locked ? QStringLiteral("鼠标") : QStringLiteral("笔记本"));
            row.SetAsBoolean(4, locked);
        }
        View.UpdateListView(rows);
        InitAnalyser(Detail());
    }

    TOrviDataGrid Grid;
};

// 部门 on a tree grid: key 编号, parent key 上级部门.
class TDeptTreeFixture : public TListAnalyserFixture
{
protected:
    TDeptTreeFixture()
    {
        Template = ReadTemplate("dept_tree.template.json");
        TreeGrid.SetColCount(4);
        TreeGrid.SetRowCount(1);
        View.Grid = &TreeGrid;
        View.Name = QStringLiteral("部门");
    }

    TOrviTableMap &Dept() const { return *Template->TableMaps().Items(0); }
    void Open()
    {
        View.InitBizTableManager(TreeGrid, QStringLiteral("部门"), Dept(), false, QString());
        TOrviDataTable rows;
        for (const char *name : {"f1", "f2", "f3"})
            rows.AddColumn(QString::fromLatin1(name), lftString);
        for (const QStringList &dept : {QStringList{"1", "总部", ""}, QStringList{"2", "销售部", "1"}}) {
            TOrviDataRow &row = *rows.AddDataRow();
            for (int i = 0; i < 3; ++i)
                row.SetAsString(i, dept[i]);
        }
        View.UpdateListView(rows);
        InitAnalyser(Dept());
    }
    // The record with a parent, or the one without.
    TOrviBizObject *Dept(bool AHasParent) const
    {
        for (int i = 0; i < List().GetObjectCount(); ++i)
            if (bool(Record(i)->Parent()) == AHasParent)
                return Record(i);
        return nullptr;
    }

    TVornTreeGrid TreeGrid;
};

} // namespace listanalysertest
