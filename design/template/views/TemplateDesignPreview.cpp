// The template design view as the preview of a template that a client
// logic procedure shows: the designed form alone, in a modal frame.

#include "TemplateDesignView.h"

#include "OrviException.h"
#include "OrviFormPersister.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviUserTemplate.h"

#include <QtCore/QBuffer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QVBoxLayout>

// The frame lives on the stack and owns the view and the layout, so they are destroyed when the
// method returns or throws.
void TTemplateDesignView::PreviewTemplate(const TOrviBizPageService &APageService, const QString &ATemplateJson,
                                          const QString &AStyleFileUrl)
{
    QDialog frame;
    auto *view = new TTemplateDesignView(&frame);
    auto *layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    // Set before loading, so that gridTempStyleCurrentChanged ignores the cell changes this
    // causes.
    view->FIsPreviewIng = true;
    view->dockMain->hide();
    view->pnlRight->hide();
    // Service and address come first because LoadPreviewStyle needs both to fetch the file.
    view->InitPageService(APageService.PageService);
    view->SetUrl(APageService.Url);
    view->NewTemplateForm().ReadFromJsonStr(ATemplateJson);
    view->LoadPreviewStyle(AStyleFileUrl);
    view->UpdateTemplateView();
    frame.setWindowTitle(view->windowTitle());
    frame.resize(1000, 700);
    ShowModalForm(frame);
}

void TTemplateDesignView::LoadPreviewStyle(const QString &AStyleFileUrl)
{
    if (AStyleFileUrl.isEmpty()) {
        LoadStyleFile(nullptr);
        return;
    }
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    try {
        // Raised inside the try, so a missing service leads to the same question as a failed load.
        if (!GetPageService())
            RaiseOrviError(QStringLiteral("没有页面服务"));
        TOrviFileLoader::LoadStyleFile(*GetPageService(), GetFullUrl(), AStyleFileUrl, stream, FirstAccessType());
        // Writing left the buffer at its end; reading must start at the beginning.
        stream.seek(0);
        LoadStyleFile(&stream);
    } catch (std::exception &E) {
        // Refusing passes the error on with context; agreeing continues as if no style file had
        // been given.
        if (!QueryYesNoMsg(QStringLiteral("加载样式文件出错，是否忽略此错误，继续加载?"), QStringLiteral("询问")))
            ReraiseWithContext(QStringLiteral("加载样式文件出错"), E);
        LoadStyleFile(nullptr);
    }
}
