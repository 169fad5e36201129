#pragma once
// The list view inside the dialogs that show the rows of a template
// function or data spec (list-select, tree list-select, data-table
// selection). It has no page of its own: it answers every page question of
// the business view (page record, page service, resource rules, session)
// from the record of the page that opened the dialog, which the caller
// hands over right after making the view and before loading it. A view
// never given one has no page service, and its rules raise as missing ones
// do. Main thread only.

#include "OrviBaseFormListView.h"

class TOrviListFuncResultView : public TOrviBaseFormListView
{
    Q_OBJECT
public:
    using TOrviBaseFormListView::TOrviBaseFormListView;

    // A copy of the record is kept.
    void InitBizPageService(const TOrviBizPageService &ABizPageService) { FBizPageService = ABizPageService; }

    TOrviBizPageService CreateBizPageService() override { return FBizPageService; }
    TOrviPageService *GetPageService() const override { return FBizPageService.PageService; }
    // The address template of the rule of the record's page.
    QString GetResourceRule(const QString &ARuleName) override;
    TspRef<IOrviSessionInfo> GetSessionInfo() override;

private:
    TOrviBizPageService FBizPageService;
};
