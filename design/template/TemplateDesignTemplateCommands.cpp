// The commands of the toolbar "模板" that open the editors of the designed
// template: its properties and its table manager.

#include "TemplateDesignView.h"

#include "OrviDesignerScopes_p.h"
#include "OrviMessageLayer.h"
#include "OrviUserTemplate.h"
#include "TableMapsManagerView.h"
#include "TemplateDesignStyleLayout.h"
#include "UserTemplateInfoView.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

namespace TemplateDesignTemplateParts {

// The items of "模板属性" with the page each opens.
struct TTemplateInfoItem
{
    // The object name of an action in the button's menu; findChild looks it up by this exact text.
    const char *Name;
    TOrviTemplatePageType Page;
};

constexpr TTemplateInfoItem TemplateInfoItems[] = {
    {"btnBase", ltpBase},
    {"btnLockExpress", ltpLockExpress},
    {"btnSortTree", ltpFormList},
    {"btnUserTemplateWorkFlow", ltpWorkFlow},
    {"btnUserTemplateAttachment", ltpAttachment},
};

} // namespace TemplateDesignTemplateParts

using namespace TemplateDesignTemplateParts;

void TTemplateDesignView::BuildTemplateCommands()
{
    // Choosing an item stores its page in the button before the dialog opens, so the next plain
    // click on the button shows that page again. After btnSortTree, for instance, the button
    // itself opens ltpFormList.
    for (const TTemplateInfoItem &item : TemplateInfoItems) {
        QAction *action = btnTemplateInfo->menu()->findChild<QAction *>(QString::fromLatin1(item.Name));
        action->setData(int(item.Page));
        connect(action, &QAction::triggered, this, [this, page = item.Page] {
            btnTemplateInfo->setData(int(page));
            EditTemplateInfo();
        });
    }
    // Until an item has been chosen, a click on the button opens the ltpBase page.
    btnTemplateInfo->setData(int(ltpBase));
    connect(btnTemplateInfo, &QAction::triggered, this, [this] { EditTemplateInfo(); });
    connect(btnTableManager, &QAction::triggered, this, [this] { ManageTables(); });
}

// The properties dialog on the page of the item used last.
void TTemplateDesignView::EditTemplateInfo()
{
    StopFormEdit();
    TUserTemplateInfoView::Execute(TemplateInfoParam(), TOrviTemplatePageType(btnTemplateInfo->data().toInt()),
                                   OrviAllTemplatePages);
    RefreshBtnCaptions();
}

void TTemplateDesignView::ManageTables()
{
    // With no tables there is nothing to manage, so the hint comes before the form edit is
    // stopped.
    if (TemplateForm()->TableMaps().Count() == 0) {
        ShowHintMsg(QStringLiteral("还未创建表！"), QStringLiteral("提示"));
        return;
    }
    StopFormEdit();
    InitDataSpecHelper();
    bool confirmed = false;
    {
        // The update scope ends with this block, before the content is refreshed and the captions
        // are renewed below.
        const TOrviViewUpdateScope update(*this);
        confirmed = TTableMapsManagerView::Execute(DataSpecHelper(), TemplateForm(), CreateBizPageService(),
                                                   FTemplateCommandHelper.get(), FStyleLayout.get());
    }
    // The content is refreshed only after a confirmed dialog and only when a content layout
    // exists; the captions are renewed in both cases.
    if (confirmed)
        if (TOrviFormContent *content = FStyleLayout->ContentLayout())
            content->RefreshEx();
    RefreshBtnCaptions();
}
