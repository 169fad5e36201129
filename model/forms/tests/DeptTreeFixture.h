/*
 * Loads a department template and its rows from JSON and opens them as a business table on either
 * of two grids. SetUp gives both grids and the template's table the same grid name, Open binds the
 * chosen grid and lets the manager build the table, and OpenTree then replaces its records with
 * the fixture's rows through the parent-key builder. The static helpers read records back by key,
 * so tests can compare plain strings.
 */
#pragma once
// The 部门 list of the fixtures (testing/fixtures/templates/dept_tree.*) as a
// vertical table, key 编号 and parent key 上级部门: on a tree grid, three
// levels, or on a plain data grid.

#include "../../services/tests/TemplateFixture.h"
#include "DetailBandFixture.h"
#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviBizTreeBuilder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <vector>

namespace depttreetest {

inline std::unique_ptr<TOrviUserTemplate> DeptTemplate()
{
    QFile file(QDir(quilltest::SourceDir()).filePath("testing/fixtures/templates/dept_tree.template.json"));
    file.open(QIODevice::ReadOnly);
    auto templ = std::make_unique<TOrviUserTemplate>();
    templ->ReadFromJsonStr(QString::fromUtf8(file.readAll()));
    return templ;
}

inline QJsonArray DeptRows()
{
    QFile file(QDir(quilltest::SourceDir()).filePath("testing/fixtures/templates/dept_tree.rows.json"));
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).array();
}

class TDeptTreeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetInfoKinds();
        RegisterSingleBizObjectSet();
        RegisterVertExBizTable();
        // The casts give the braced list one element type. Both grids carry the same name and
        // size, so a test may open either without changing the template.
        for (TGxCustomDataGrid *grid : {static_cast<TGxCustomDataGrid *>(&Tree), static_cast<TGxCustomDataGrid *>(&Plain)}) {
            grid->setObjectName(QStringLiteral("main"));
            grid->SetColCount(4);
            grid->SetRowCount(2);
        }
        TOrviTableMap &table = *Template->TableMaps().Items(0);
        // The table and each of its fields must name the grid that Open registers as "main".
        table.GridName = QStringLiteral("main");
        for (int i = 0; i < table.Count(); ++i)
            table.Items(i)->SetGridName(QStringLiteral("main"));
    }
    // The manager goes while the page, structure, sheets and grids it worked with still exist.
    void TearDown() override { Manager.reset(); }

    TOrviVertExBizTable &Open(TGxCustomDataGrid &AGrid)
    {
        // The grid has to be in Sheets before Init, which receives the list.
        static_cast<TOrviGridExInfo *>(Sheets.AddSheetExInfo("dataGrid", "main", "main"))->SetGrid(&AGrid);
        Struct.InitTemplate(Template.get());
        Manager->Init(Page, &Struct, nullptr, &Sheets);
        // The cast to a reference throws std::bad_cast if the first table is of another kind.
        return dynamic_cast<TOrviVertExBizTable &>(*Manager->GetBizObjectSet(0));
    }
    // The fixture's rows as a tree; each record takes its key and name.
    TOrviVertExBizTable &OpenTree()
    {
        TOrviVertExBizTable &set = Open(Tree);
        // Rows is filled completely before any address is taken: a later push_back could move the
        // objects and leave the builder with dangling pointers.
        for (const QJsonValue &row : DeptRows())
            Rows.push_back(row.toObject());
        set.Clear();
        auto builder = set.CreateTreeByParentBuilder(
            [&set](TGxTreeNode *, TOrviBizObjectSet *, TOrviBizObject *ARecord, void *AParam) {
                // AParam is the row address given to Add below. Only key and name are written
                // here; the parent key goes to the builder alone.
                const QJsonObject &row = *static_cast<const QJsonObject *>(AParam);
                auto &record = static_cast<TOrviVertExBizObject &>(*ARecord);
                for (const char16_t *caption : {u"编号", u"名称"})
                    record.GetGridSrcCell(set.FindFieldByCaption(QString::fromUtf16(caption)))
                        .SetText(row.value(QString::fromUtf16(caption)).toString());
            });
        for (QJsonObject &row : Rows)
            builder->Add(row[u"编号"].toString(), row[u"上级部门"].toString(), &row);
        builder->BuildTree();
        return set;
    }
    static QString Key(const TOrviVertExBizObject *ARecord)
    {
        // A missing record reads as "-", so a test can compare an absent one like any other key.
        if (!ARecord)
            return QStringLiteral("-");
        auto &set = static_cast<TOrviVertExBizTable &>(*ARecord->GetOwnerSet());
        return ARecord->GetGridSrcCell(set.TreeKeyBizField()).GetText();
    }
    static TOrviVertExBizObject &Record(TOrviVertExBizTable &ASet, int AIndex)
    {
        // The cast is unchecked: ASet must hold TOrviVertExBizObject records, and AIndex must be
        // below GetObjectCount().
        return static_cast<TOrviVertExBizObject &>(*ASet.GetDetailBizObject(AIndex));
    }
    // The record whose key is AKey.
    static TOrviVertExBizObject &ByKey(TOrviVertExBizTable &ASet, const QString &AKey)
    {
        // Searches in index order, so the first of several equal keys wins; an unknown key throws,
        // as a reference cannot stand for "none".
        for (int i = 0; i < ASet.GetObjectCount(); ++i)
            if (Key(&Record(ASet, i)) == AKey)
                return Record(ASet, i);
        throw EOrviException(QStringLiteral("no record ") + AKey);
    }
    static QStringList Keys(TOrviVertExBizTable &ASet)
    {
        QStringList keys;
        for (int i = 0; i < ASet.GetObjectCount(); ++i)
            keys << Key(&Record(ASet, i));
        return keys;
    }

    // Read anew for each test, since SetUp changes the grid names in it.
    std::unique_ptr<TOrviUserTemplate> Template = DeptTemplate();
    TOrviFormCustomTemplateStruct Struct;
    TOrviBizPageService Page;
    TVornTreeGrid Tree;
    TOrviDataGrid Plain;
    TOrviSheetInfoList Sheets;
    QWidget GridParent;
    std::unique_ptr<TOrviUserFormBizTableManager> Manager = std::make_unique<TOrviUserFormBizTableManager>(&GridParent);
    std::vector<QJsonObject> Rows;
};

} // namespace depttreetest
