#pragma once
// The table-select view of the designers: as a drop-down it hands the
// chosen template, table map and table path to OnSelectTable; modally it
// answers the current node's template and table.

#include "TableSelectBaseView.h"

#include <functional>

class IOrviBizClass;

using TOrviSelectTableEvent =
    std::function<void(TOrviUserTemplate *ATemplate, TOrviTableMap *ATableMap, const QString &ATablePath)>;
using TOrviSelectTemplateEvent = std::function<void(TOrviUserTemplate *ATemplate)>;
using TOrviLoadingTemplateNodeEvent =
    std::function<void(const QString &ATemplateName, const QString &ATemplateFormId, bool &IsLoad)>;

class TTableSelectView : public TTableSelectBaseView
{
    Q_OBJECT
public:
    using TTableSelectBaseView::TTableSelectBaseView;

    bool GetSelectTableMap(TOrviUserTemplate *&ATemplate, TOrviTableMap *&ATableMap, QString &ATablePath) const;
    // The image of the first table node of that class; -1 when none.
    int GetTableImageIndex(const IOrviBizClass &ABizClass) const;
    void AddFilterTable(const QString &) {}
    // False when the buffer fails.
    bool GetTableMapByPath(const QString &ATablePath, TOrviUserTemplate *&ATemplate, TOrviTableMap *&ATableMap) const;
    QString GetTablePath(const TOrviTableMap *ATableMap) const;
    QString GetTablePath(const TOrviUserTemplate *ATemplate) const;
    // True when the current node has that caption, else makes the first
    // node with it current; false, keeping the current node, when none has.
    bool LocateTemplateNode(const QString &AName);
    void InitPopupView(const TOrviSelectTableEvent &AOnSelectTable, TOrviUserTemplateBuffer *ABuffer, bool AOwned);
    bool ShowModalGetTableMap(TOrviUserTemplate *&ATemplate, TOrviTableMap *&ATableMap);
    bool ShowModalGetTemplate(TOrviUserTemplate *&ATemplate);
    // "<template>" or "<template>.<table caption>": makes that node current,
    // the template opened; with ATakeValue it is then accepted.
    void SelectNodeByTablePath(const QString &ATablePath, bool ATakeValue);
    bool IsShowModal() const { return FIsShowModal; }

    TOrviSelectTableEvent OnSelectTable;
    // Kept for its users; nothing here raises it.
    TOrviSelectTemplateEvent OnSelectTemplate;
    TOrviLoadingTemplateNodeEvent OnBeforeLoadTemplateNode;

protected:
    void AcceptCurrentNode() override;
    void GotoPrompterNode(TGxTreeNode *ASrcNode) override;
    // In template-only mode the tables below templates are not offered.
    void PrompterFilter(TGxTreeNode *AParentNode, bool &IsFilter, bool &IsContinueSubWhenFilter) override;
    bool CanListTemplate(const TOrviCatalogNode &ANode) override;

private:
    void AcceptLocalNode(const TGxTreeNode &ANode);
    void AcceptTemplateNode(const TGxTreeNode &ANode);
    bool RunModal();

    bool FIsShowModal = false;
};
