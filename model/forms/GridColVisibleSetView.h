#pragma once
// The column-visibility dialog ("列可视化设置"): one row per column with its
// title, a visibility check and, where asked, its width; "确定" applies the
// rows inside the grid's update bracket. The columns come through small
// adapters: a data grid's columns (the tree column marked "树列" and
// locked), or a detail table's column-map items (no widths). Main thread
// only.

#include "OrviDropDownBaseView.h"

#include <memory>
#include <vector>

class QPushButton;
class TGxCustomDataGrid;
class TGxDataGridColumn;
class TOrviBizColGridMapItem;
class TOrviMultiBizObjectSet;
class TVornDataGrid;

class TOrviColumn
{
public:
    virtual ~TOrviColumn() = default;
    virtual bool GetVisible() const = 0;
    virtual int GetWidth() const = 0;
    virtual void SetVisible(bool AValue) = 0;
    virtual void SetWidth(int AValue) = 0;
    virtual QString GetTitle() const = 0;
    virtual bool GetIsReadOnly() const { return false; }
    // False without a mark.
    virtual bool GetMark(QString &AMark) const
    {
        (void)AMark;
        return false;
    }
};

class TOrviGrid
{
public:
    virtual ~TOrviGrid() = default;
    virtual int GetColCount() const = 0;
    virtual TOrviColumn &GetCol(int ACol) const = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
};

// A data-grid column: its title, visibility and saved width.
class TOrviColumnWrapper : public TOrviColumn
{
public:
    TOrviColumnWrapper(TGxDataGridColumn &AColumn, const QString &AMark, bool IsReadOnly);

    bool GetVisible() const override;
    int GetWidth() const override;
    void SetVisible(bool AValue) override;
    void SetWidth(int AValue) override;
    QString GetTitle() const override;
    bool GetIsReadOnly() const override { return FIsReadOnly; }
    bool GetMark(QString &AMark) const override;

private:
    QString FMark;
    bool FIsReadOnly;
    TGxDataGridColumn &FColumn;
};

// The non-fixed columns of a data grid.
class TOrviGxGridWrapper : public TOrviGrid
{
public:
    explicit TOrviGxGridWrapper(TGxCustomDataGrid &AGrid);
    ~TOrviGxGridWrapper() override;

    int GetColCount() const override { return int(FColList.size()); }
    TOrviColumn &GetCol(int ACol) const override { return *FColList[std::size_t(ACol)]; }
    void BeginUpdate() override;
    void EndUpdate() override;

private:
    TGxCustomDataGrid &FGrid;
    std::vector<std::unique_ptr<TOrviColumnWrapper>> FColList;
};

// A detail table's column-map item: the field's friendly name and the
// item's visibility; it has no width.
class TOrviGridColumnWrapper : public TOrviColumn
{
public:
    explicit TOrviGridColumnWrapper(TOrviBizColGridMapItem &AGridMapItem) : FGridMapItem(AGridMapItem) {}

    bool GetVisible() const override;
    // Both raise EOrviDevMethodNoImpException.
    int GetWidth() const override;
    void SetWidth(int AValue) override;
    void SetVisible(bool AValue) override;
    QString GetTitle() const override;

private:
    TOrviBizColGridMapItem &FGridMapItem;
};

class TOrviMultiBizFieldVisibleSetView : public TOrviGrid
{
public:
    explicit TOrviMultiBizFieldVisibleSetView(TOrviMultiBizObjectSet &AOwner);
    ~TOrviMultiBizFieldVisibleSetView() override;

    int GetColCount() const override { return int(FColList.size()); }
    TOrviColumn &GetCol(int ACol) const override { return *FColList[std::size_t(ACol)]; }
    // The set's own bracket.
    void BeginUpdate() override;
    void EndUpdate() override;

    // The dialog without widths; true when the user confirmed.
    static bool Execute(TOrviMultiBizObjectSet &AOwner);

private:
    TOrviMultiBizObjectSet &FOwner;
    std::vector<std::unique_ptr<TOrviGridColumnWrapper>> FColList;
};

class TGridColVisibleSetView : public TOrviDropDownBaseView
{
public:
    TGridColVisibleSetView(QWidget *AOwner, TOrviGrid &AGrid, bool IsNeedSetWidth);
    ~TGridColVisibleSetView() override;

    // Shown modally through the process's modal hook; true when confirmed.
    static bool Execute(QWidget *AOwner, TGxCustomDataGrid &AGrid, bool IsNeedSetWidth);
    static bool Execute(QWidget *AOwner, TOrviGrid &AGrid, bool IsNeedSetWidth);

    void InitView();
    // "确定": checks the rows ("列宽必须为数字" with that width cell current,
    // "请至少保留一列显示!"), then applies them and closes confirmed; false
    // when a check kept the dialog open.
    bool SaveGridVisible();
    void VisibleAll();
    void ConvertVisible();

    TVornDataGrid *gridList = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnClick = nullptr;
    QPushButton *btnVisibleAll = nullptr;
    QPushButton *btnConvertVisible = nullptr;

    static constexpr int FCaptionCol = 1;
    static constexpr int FVisibleCol = 2;
    static constexpr int FWidthCol = 3;

private:
    TOrviGrid &FGrid;
    bool FIsNeedSetWidth;
};
