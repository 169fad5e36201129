#pragma once
// A login whose habit folder lives in the test's temporary folders, and a
// list grid of 订单号, 商品 and 金额 columns, for the marker tests.

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviPropDefine.h"
#include "OrviSession.h"

#include <spInterfacedObject.h>

#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace markertest {

class TMarkerTestLogin final : public TspInterfacedObject, public IOrviSessionInfo
{
public:
    QString GetDomainPath() override { return QStringLiteral("http://markers.example/"); }
    QString GetUserName() override { return QStringLiteral("marker"); }
    QString GetAccount() override { return QStringLiteral("marker"); }
};

// Columns 1 to 3 named like the fields; row 0 is the fixed title row.
struct TMarkerGrid
{
    TMarkerGrid()
    {
        const QStringList captions{QStringLiteral("订单号"), QStringLiteral("商品"), QStringLiteral("金额")};
        const TOrviFieldType types[] = {lftString, lftString, lftFloat};
        Grid.SetColCount(4);
        Grid.SetFixedColCount(1);
        Grid.SetFixedRowCount(1);
        for (int i = 0; i < 3; ++i) {
            Grid.GetColumns(i + 1).ColName = captions[i];
            Fields.push_back(std::make_unique<TOrviField>());
            Fields.back()->SetCaption(captions[i]);
            Fields.back()->SetFieldType(types[i]);
        }
        Grid.resize(600, 400);
    }
    void SetRow(int ARow, const QString &AOrder, const QString &AGoods, double AAmount)
    {
        Grid.SetRowCount(std::max(Grid.RowCount(), ARow + 1));
        Grid.GetCells(1, ARow).SetAsString(AOrder);
        Grid.GetCells(2, ARow).SetAsString(AGoods);
        Grid.GetCells(3, ARow).SetAsFloat(AAmount);
    }
    TGxGridColumn *Column(int ACol) { return &Grid.GetColumns(ACol); }
    plat::TColor BgColor(int ACol, int ARow) { return Grid.GetCells(ACol, ARow).GetStyle().BgColor(); }
    bool HasBg(int ACol, int ARow)
    {
        return Grid.GetCells(ACol, ARow).GetStyle().UseAttributes().Contains(uaBackground);
    }

    TVornDataGrid Grid;
    std::vector<std::unique_ptr<TOrviField>> Fields;
};

} // namespace markertest
