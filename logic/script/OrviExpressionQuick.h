#pragma once
// Sources of expressions that the expression editor steps through: it shows
// the current item's title and expression, writes the edited text back and
// moves to the next or previous item while one is there.

#include <QtCore/QString>

#include <cstdint>

class TGxCustomDataGrid;

class TOrviExpressionQuick
{
public:
    TOrviExpressionQuick() = default;
    virtual ~TOrviExpressionQuick() = default;
    TOrviExpressionQuick(const TOrviExpressionQuick &) = delete;
    TOrviExpressionQuick &operator=(const TOrviExpressionQuick &) = delete;

    virtual QString GetExpression() const { return QString(); }
    virtual void SetExpression(const QString &) {}
    virtual QString GetExpressionTitle() const;
    // True when the source moved to another item.
    virtual bool Next() { return false; }
    virtual bool Previous() { return false; }
    bool HasChanged() const { return FHasChanged; }

protected:
    bool FHasChanged = false;
};

// One grid column of expressions, row by row: the current row's cell in
// the value column is the expression, its cell in the name column titles it.
class TOrviGridExInfopressionQuick : public TOrviExpressionQuick
{
public:
    TOrviGridExInfopressionQuick(TGxCustomDataGrid &AExpressGrid, std::int32_t AExpressionNameCol,
                                 std::int32_t AExpressionValueCol);
    // Ends a mouse capture that the click opening the editor may have left
    // on the grid.
    ~TOrviGridExInfopressionQuick() override;

    QString GetExpression() const override;
    void SetExpression(const QString &AValue) override;
    QString GetExpressionTitle() const override;
    bool Next() override { return MoveRow(1); }
    bool Previous() override { return MoveRow(-1); }

private:
    bool MoveRow(std::int32_t AStep);

    TGxCustomDataGrid &FGrid;
    std::int32_t FExpressionNameCol;
    std::int32_t FExpressionValueCol;
};
