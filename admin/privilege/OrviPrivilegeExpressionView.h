#pragma once
// The editor of a read policy's data filter: a server condition written
// over the policy's own join-on data source, whose tables join only as
// "交集". The own template is "本模板"; other templates come through the
// host's template buffer. The host makes the view once, binds each
// policy's data source before editing its filter, and owns both the
// source and the buffer. Main thread.

#include "DataSrcExpressionBaseView.h"

#include <memory>

class TOrviTemplateTableLoader;
class TOrviUserTemplateBuffer;

class TOrviPrivilegeExpressionView : public TDataSrcExpressionBaseView
{
    Q_OBJECT
public:
    explicit TOrviPrivilegeExpressionView(QWidget *AOwner = nullptr);
    ~TOrviPrivilegeExpressionView() override;

    // Both borrowed; ASelfTemplate may be null. Call after the page service
    // is given: the table loader is made once from both.
    void InitTemplateBuffer(IOrviBizTemplate *ASelfTemplate, TOrviUserTemplateBuffer *ATemplateBuffer);
    // Converts the definition to the current format first (the designer
    // may be asked), then edits it in place; raises when it cannot be
    // converted or loaded.
    void InitDataSrc(TOrviJoinOnDataSrcDefine *AJoinOnDataSrcDefine) override;
    // Modal. The own template's name in AExpression reads "本模板". True
    // with the confirmed text; after "取消" true only when that renaming
    // changed the text, which AExpression then holds.
    bool EditExpression(const QString &ATitle, QString &AExpression);

protected:
    void DoAdd() override;
    void DoTableListDblClick(QTreeWidget &ATree, QTreeWidgetItem &ANode) override;

private:
    std::unique_ptr<TOrviTemplateTableLoader> FTableLoader;
};
