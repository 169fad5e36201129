#pragma once
// The modal editor of a list select's columns and filter as server
// expressions over its join-on data source: one column added or edited,
// every field of a table added as columns, or the filter edited. The
// observer hears of each added and each changed column. The host makes the
// view once and sets the interface and observer before each use.

#include "DataSrcExpressionBaseView.h"
#include "OrviPropDefine.h"

#include <cstdint>

class IOrviFieldEditObserver;
class TOrviListField;
class TOrviListSelectDefine;

enum TOrviOperateType : std::uint8_t { lotDataSrc, lotFilter, lotField };

class TOrviListSelectDataSrcExpressionView : public TDataSrcExpressionBaseView
{
    Q_OBJECT
public:
    using TDataSrcExpressionBaseView::TDataSrcExpressionBaseView;

    // Borrowed; its data source becomes the view's.
    void InitListSelectDefine(TOrviListSelectDefine &ADefine);
    // Borrowed.
    void InitEditObsever(IOrviFieldEditObserver *AObserver) { FFieldEditObserver = AObserver; }
    // Edits AField's expression, or adds new columns when null; modal.
    void EditField(TOrviListField *AField);
    // Edits the filter, offering the interface's parameters; modal. True
    // when confirmed.
    bool EditFilter();
    void UpdateCaption(TOrviOperateType AOperateType);

    TOrviOperateType OperateType() const { return FOperateType; }
    TOrviListField *CurField() const { return FCurField; }

protected:
    void DoAdd() override;
    void DoGoOnAdd() override;
    void DoAddTableAll() override;
    void DoTableListDblClick(QTreeWidget &ATree, QTreeWidgetItem &ANode) override;
    QString GetPageCaption(const QWidget *APage) const override;

private:
    void StartEdit(TOrviOperateType AOperateType, const QString &AExpression);
    void UpdateButtons();
    // The current column's expression, else a new column of the field the
    // expression names; false for an empty expression.
    bool AddCurrentExpression();
    bool AddField(const QString &AExpression, QString ACaption, int AWidth, TOrviFieldType AFieldType);
    // Every field child of ANode as a column, then the closing question.
    void AddTableFields(const QTreeWidgetItem &ANode);

    TOrviOperateType FOperateType = lotField;
    IOrviFieldEditObserver *FFieldEditObserver = nullptr;
    TOrviListSelectDefine *FDataSpecDefine = nullptr;
    TOrviListField *FCurField = nullptr;
};
