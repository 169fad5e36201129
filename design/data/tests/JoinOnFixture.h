#pragma once
// The join-on views over the local platform server, with the fixture
// 销售订单 as the own template and a table loader over the server. Dialogs
// shown modally are answered here: a dialog of class TDialog runs the
// test's action (FOnDialog) and gives its result, questions are answered
// Yes, and every message is kept as "<title>|<text>".

#include "../../../model/services/tests/ServicesFixture.h"
#include "../../../model/services/tests/TemplateFixture.h"
#include "GxTreeNode.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviMessageLayer.h"
#include "OrviSimpleTableSelectView.h"
#include "OrviTemplateTableLoader.h"
#include "OrviUserTemplate.h"
#include "ShellFormDriver.h"
#include "VornTreeView.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace joinontest {

inline QJsonDocument JsonOf(const TOrviJoinOnDataSrcDefine &ADefine)
{
    return QJsonDocument::fromJson(ADefine.SaveToJson()->AsJsonUtf8());
}

inline QJsonDocument JsonOf(const char *AJson)
{
    return QJsonDocument::fromJson(QByteArray(AJson));
}

inline std::unique_ptr<TOrviJoinOnDataSrcDefine> DefineOf(const QString &AJson)
{
    auto define = std::make_unique<TOrviJoinOnDataSrcDefine>();
    define->ReadFromJson(plat::TJsonNode::Parse(AJson));
    return define;
}

// A definition of testing/fixtures/joinon/.
inline std::unique_ptr<TOrviJoinOnDataSrcDefine> Fixture(const QString &AName)
{
    QFile file(QDir(quilltest::SourceDir()).filePath(QStringLiteral("testing/fixtures/joinon/%1.json").arg(AName)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << AName.toStdString();
    auto define = std::make_unique<TOrviJoinOnDataSrcDefine>();
    define->ReadFromJson(plat::TJsonNode::ParseUtf8(file.readAll()));
    return define;
}

inline void Click(QWidget &AView, const char *AName)
{
    AView.findChild<QAbstractButton *>(QString::fromLatin1(AName))->click();
}

// Double clicks the table picker's node of that caption once it shows.
inline void PickTableWhenShown(const QString &ACaption)
{
    WhenShown<TOrviSimpleTableSelectView>([ACaption](TOrviSimpleTableSelectView &AView) {
        TGxTreeNode *node = AView.FindNode(ACaption, TTableSelectBaseView::nkCaption);
        if (!node) {
            ADD_FAILURE() << "no table " << ACaption.toStdString();
            AView.hide();
            return;
        }
        AView.tvTable->ChangeCurrent(QPoint(1, AView.tvTable->TreeRow() + node->MajorIndex()), false, true);
        AView.tvTableDblClick();
    });
}

template <class TDialog>
class TJoinOnFixture : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        FLoader = std::make_unique<TOrviTemplateTableLoader>(FTemplate.get());
        FLoader->Init(FBizPageService);
        SetShowModalForm([this](QDialog &AForm) { return Modal(AForm); });
    }
    void TearDown() override
    {
        FLoader.reset();
        TServicesFixture::TearDown();
    }

    int Modal(QDialog &AForm)
    {
        if (auto *dialog = qobject_cast<TDialog *>(&AForm)) {
            ++FDialogs;
            if (FOnDialog)
                FOnDialog(*dialog);
            return dialog->result();
        }
        const auto *message = qobject_cast<TMessageForm *>(&AForm);
        FTexts << AForm.windowTitle() + u'|' + (message ? message->Message()->text() : QString());
        return AForm.findChild<QAbstractButton *>(QStringLiteral("Yes")) ? mrYes : mrOk;
    }
    int TemplateRequests(const QString &AName) const
    {
        return int(Paths().count(QStringLiteral("GET /app/%1/template").arg(AName)));
    }

    std::unique_ptr<TOrviUserTemplate> FTemplate = servicestest::SalesOrderTemplate();
    std::unique_ptr<TOrviTemplateTableLoader> FLoader;
    std::function<void(TDialog &)> FOnDialog;
    int FDialogs = 0;
    QStringList FTexts;
};

} // namespace joinontest
