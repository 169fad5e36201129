#pragma once
// The fixture of tests that run the sales order's master set.

#include "../../services/tests/TemplateFixture.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviDataGrid.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviMenuItemConstructor.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviTableMap.h"
#include "OrviUserFormBizTableManager.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <memory>

namespace modelformstest {

// The sales order's master table alone, its placed fields on the grid
// "main" (下单日期 and 金额合计 on "second"), built by the form's table
// manager over offscreen grids; TBase is the test's own fixture base.
template <class TBase>
class TMasterSetFixture : public TBase
{
protected:
    void SetUp() override
    {
        TBase::SetUp();
        RegisterSheetInfoKinds();
        RegisterSingleBizObjectSet();
        AddGrid("main", MainGrid);
        AddGrid("second", SecondGrid);
        AddGrid("other", OtherGrid);
        Template->TableMaps().Delete(2);
        Template->TableMaps().Delete(1);
        for (int i = 0; i < Table().Count(); ++i)
            if (Table().Items(i)->Col >= 0)
                Table().Items(i)->SetGridName(QStringLiteral("main"));
        FieldMap(u"下单日期").SetGridName(QStringLiteral("second"));
        FieldMap(u"金额合计").SetGridName(QStringLiteral("second"));
    }
    void TearDown() override
    {
        Manager.reset();
        TBase::TearDown();
    }

    void AddGrid(const QString &AName, TOrviDataGrid &AGrid)
    {
        AGrid.setObjectName(AName);
        AGrid.SetColCount(8);
        AGrid.SetRowCount(14);
        AGrid.resize(500, 400);
        static_cast<TOrviGridExInfo *>(Sheets.AddSheetExInfo("dataGrid", AName, AName))->SetGrid(&AGrid);
    }

    TOrviTableMap &Table() const { return *Template->TableMaps().Items(0); }
    TOrviFieldMap &FieldMap(const char16_t *ACaption) const
    {
        for (int i = 0; i < Table().Count(); ++i)
            if (Table().Items(i)->Caption() == QString::fromUtf16(ACaption))
                return *Table().Items(i);
        throw EOrviException(QStringLiteral("no field map"));
    }

    TOrviSingleBizObjectSet &Init()
    {
        Struct.InitTemplate(Template.get());
        // The order number is made on saving, so opening asks no server.
        Source<TOrviAutoCodeQueryDataSrc>(u"订单编号").IsCreateOnSave = true;
        Manager->Init(Page, &Struct, nullptr, &Sheets);
        return Set();
    }
    template <class TSource>
    TSource &Source(const char16_t *ACaption) const
    {
        return dynamic_cast<TSource &>(*FieldMap(ACaption).SpecMap()->DataSrc());
    }

    TOrviSingleBizObjectSet &Set() const { return dynamic_cast<TOrviSingleBizObjectSet &>(*Manager->GetBizObjectSet(0)); }
    TOrviBizField *Field(const char16_t *ACaption) const { return Set().FindFieldByCaption(QString::fromUtf16(ACaption)); }
    TOrviBizCell *Cell(const char16_t *ACaption) const
    {
        return Set().GetBizObject(0)->GetCellByField(Field(ACaption));
    }

    void Click(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow)
    {
        Manager->GridEvents().DoCellClick(&AGrid, ACol, ARow);
        for (int i = 0; i < 100 && Manager->GridEvents().PendingClickCount() > 0; ++i)
            QCoreApplication::processEvents();
    }

    // The menu of a right click on the cell: caption and image index of
    // each entry, separators as "-".
    QStringList PopupAt(TOrviSingleBizObjectSet &ASet, TGxCustomGrid &AGrid, QPoint ACell)
    {
        ASet.DoMouseUp(&AGrid, Qt::RightButton, {}, AGrid.CalcLeft(ACell.x()) + 3, AGrid.CalcTop(ACell.y()) + 3);
        QStringList entries;
        for (const QAction *item : ASet.PopupMenu()->actions())
            entries << (item->isSeparator() ? QStringLiteral("-")
                                            : QStringLiteral("%1 %2").arg(item->text()).arg(
                                                  TOrviMenuItemConstructor::ImageIndex(*item)));
        ASet.PopupMenu()->close();
        return entries;
    }

    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    TOrviFormCustomTemplateStruct Struct;
    TOrviBizPageService Page;
    TOrviDataGrid MainGrid;
    TOrviDataGrid SecondGrid;
    TOrviDataGrid OtherGrid;
    TOrviSheetInfoList Sheets;
    QWidget GridParent;
    std::unique_ptr<TOrviUserFormBizTableManager> Manager = std::make_unique<TOrviUserFormBizTableManager>(&GridParent);
};

} // namespace modelformstest
