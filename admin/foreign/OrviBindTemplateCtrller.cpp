#include "OrviBindTemplateCtrller.h"

#include "ErrorView.h"
#include "ForeignSourceLists.h"
#include "OrviListForm.h"
#include "WidgetKit.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

TOrviBindTemplateCtrller::TOrviBindTemplateCtrller() = default;
TOrviBindTemplateCtrller::~TOrviBindTemplateCtrller() = default;

void TOrviBindTemplateCtrller::Init(const TOrviBizPageService &APageService, const TOrviTemplate *ASrcTemplate)
{
    FPageService = APageService;
    FSrcTemplate = ASrcTemplate;
}

void TOrviBindTemplateCtrller::UpdateCtrl(QLineEdit &ABtnSourceNameEdit, QToolButton &ASourceButton,
                                          QComboBox &ABindTemplateCbb)
{
    FSourceEdit = &ABtnSourceNameEdit;
    FTemplateCbb = &ABindTemplateCbb;
    QObject::connect(&ASourceButton, &QToolButton::clicked, FSourceEdit, [this] { ChooseDataSource(); });
    WidgetKit::OnDoubleClick(ABtnSourceNameEdit, [this] { ChooseDataSource(); });
}

void TOrviBindTemplateCtrller::ChooseDataSource()
{
    try {
        const std::optional<QString> picked = OrviPickForeignSource(FPageService, FSrcTemplate);
        const QString oldName = FSourceEdit->text();
        if (!picked || *picked == oldName)
            return;
        FSourceEdit->setText(*picked);
        if (OnDataSourceNameChanged)
            OnDataSourceNameChanged(oldName, *picked);
    } catch (const std::exception &E) {
        ShowExceptionWithText(QStringLiteral("加载数据源列表时出错, 原因:"), E, true);
    }
}

void TOrviBindTemplateCtrller::ListBindTemplates()
{
    if (FTemplateCbb->count() > 0)
        return;
    try {
        const QStringList names =
            OrviListSourceItems(FListForm, FPageService, FSourceEdit->text(), QStringLiteral("模板名"));
        const QSignalBlocker block(FTemplateCbb);
        const QString current = FTemplateCbb->currentText();
        FTemplateCbb->addItems(names);
        FTemplateCbb->setCurrentIndex(FTemplateCbb->findText(current));
        FTemplateCbb->setEditText(current);
    } catch (const std::exception &E) {
        ShowException(E);
    }
}
