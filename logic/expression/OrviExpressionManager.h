#pragma once
// The catalogue lists of the expression editor, one per expression type:
// the client list built into the client, and four lists the server
// publishes (the "form" record "函数列表" of the templates "select",
// "where", "script" and "verifiCode"). Each list is built when its type is
// first selected and kept for the manager's life; a server list whose
// answer is not JSON is asked for again on the next selection. Request
// errors pass to the caller of UpdateExpression. The manager's own list
// stays empty: its counts and catalogues are those of the active list.

#include "OrviExpressionList.h"
#include "OrviResourceRule.h"

#include <cstdint>
#include <memory>

enum TOrviExpressionType : std::uint8_t {
    etClientValue,
    etServerSelect,
    etServerWhere,
    etServerScript,
    etServerVerifiCode,
};

class TOrviExpressionManager : public TOrviExpressionList
{
public:
    TOrviExpressionManager();
    ~TOrviExpressionManager() override;

    void InitBizPageService(const TOrviBizPageService &APageService) { FBizPageService = APageService; }
    void UpdateExpression(TOrviExpressionType AExpressionType);

    TOrviExpressionList *ActiveExpressionList() const { return FActiveExpressionList; }
    int GetCount() const override;
    TOrviExpressionCatalog *GetCatalog(int AIndex) const override;
    // Every catalogue of the active list, in order.
    void GetBindExpressionItems(int AFieldType, std::vector<const TOrviExpressionItem *> &AItemList) const;

    // A server list from the text of its answer: none unless it is JSON.
    static std::unique_ptr<TOrviExpressionList> ReadServerList(const QString &AJsonText);

private:
    std::unique_ptr<TOrviExpressionList> LoadServerList(const QString &ATemplateName) const;
    TOrviExpressionList *ServerList(std::unique_ptr<TOrviExpressionList> &AList, const QString &ATemplateName);

    TOrviExpressionList *FActiveExpressionList = nullptr;
    std::unique_ptr<TOrviExpressionList> FServerVerifiCodeExpressionList;
    std::unique_ptr<TOrviExpressionList> FServerSelectExpressionList;
    std::unique_ptr<TOrviExpressionList> FServerFilterExpressionList;
    std::unique_ptr<TOrviExpressionList> FServerScriptExpressionList;
    std::unique_ptr<TOrviExpressionList> FClientExpressList;
    TOrviBizPageService FBizPageService;
};
