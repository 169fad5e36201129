#pragma once
// A service view in a test: the administration's views registered on the
// designer's test bed (a page of the local platform server), records and
// EDI channels stored on that server through its hooks, the views opened
// from its answers, and messages recorded through the modal hook.

#include "../../../design/template/tests/DesignerTestBed.h"
#include "AdminRegistration.h"

#include <QtCore/QUrlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <functional>
#include <vector>

namespace admintest {

// One refused check: the hint it shows, the control it focuses, and how the
// test then mends the field (without one, "x" typed into the line edit).
struct TCheckStep
{
    QWidget *Focused;
    QString Hint;
    std::function<void()> Mend = {};
};

class TServiceViewTest : public designtemplatetest::TDesignerTestBed
{
protected:
    void SetUp() override
    {
        designtemplatetest::TDesignerTestBed::SetUp();
        RegisterAdministration();
    }

    // "/admin/service/<name>".
    static QString ServicePath(const QString &AName) { return QStringLiteral("/admin/service/") + AName; }
    template <class TView>
    std::unique_ptr<TView> OpenService(const QString &AName)
    {
        std::unique_ptr<TView> view = Open<TView>(ServicePath(AName));
        FServer.Reset();
        FShown.clear();
        return view;
    }
    // A saved record of the service whose "m_config" is AConfig.
    void StoreService(const QString &AName, const QString &AConfig, bool AEnable = true) const
    {
        ServiceHook({{"service", AName}, {"config", AConfig}, {"enable", AEnable ? "1" : "0"}});
    }
    void ServiceHook(const QList<std::pair<QString, QString>> &AItems) const
    {
        QUrlQuery query;
        for (const auto &[key, value] : AItems)
            query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
        FServer.Get(QStringLiteral("/_test/adminservices?") + query.toString(QUrl::FullyEncoded));
    }

    // The stored row of a service record, by column ("formId" too).
    QMap<QString, plat::JsonPtr> StoredService(const QString &AName) const
    {
        const plat::JsonPtr record = FServer.Get(ServicePath(AName));
        QMap<QString, plat::JsonPtr> row{{QStringLiteral("formId"), record->Get("formId")}};
        const plat::JsonPtr table = record->Get("dataTableList")->At(0);
        for (int column = 0; column < table->Get("fieldList")->Count(); ++column)
            row[table->Get("fieldList")->At(column)->AsString()] = table->Get("valueList")->At(0)->At(column);
        return row;
    }
    // The stored "m_config" as compact JSON.
    QString StoredConfig(const QString &AName) const { return StoredService(AName).value("m_config")->AsJson(); }
    // The text as the client writes it.
    static QString Json(const QString &AText) { return plat::TJsonNode::Parse(AText)->AsJson(); }
    // The "formJson" of the last post.
    plat::JsonPtr PostedFormJson() const
    {
        const QList<plat::JsonPtr> posts = Posts();
        if (posts.isEmpty())
            return {};
        for (const plat::JsonPtr &part : posts.back()->Get("parts")->Elements())
            if (part->GetString("name") == u"formJson")
                return plat::TJsonNode::Parse(part->GetString("text"));
        return {};
    }
    // The messages shown since the last call, "caption|text".
    QStringList Hints()
    {
        return std::exchange(FShown, {});
    }
    // Shown and active, so that the focus can be checked.
    static void ShowActive(QWidget &AView)
    {
        AView.show();
        QApplication::setActiveWindow(&AView);
    }
    // The view's checks refuse at each step in turn, then pass.
    void ExpectChecksInOrder(TOrviBaseFormDlg &AView, const std::vector<TCheckStep> &ASteps)
    {
        ShowActive(AView);
        for (const TCheckStep &step : ASteps) {
            SCOPED_TRACE(step.Hint.toStdString());

            EXPECT_FALSE(AView.CheckForm());

            EXPECT_EQ(Hints(), QStringList{step.Hint});
            EXPECT_TRUE(step.Focused->isAncestorOf(QApplication::focusWidget()) || step.Focused->hasFocus());
            if (step.Mend)
                step.Mend();
            else
                qobject_cast<QLineEdit *>(step.Focused)->setText("x");
        }
        EXPECT_TRUE(AView.CheckForm());
    }
    // A choice of the entry as a user makes it.
    static void Choose(QComboBox &ACombo, int AIndex)
    {
        ACombo.setCurrentIndex(AIndex);
        Q_EMIT ACombo.activated(AIndex);
    }
};

} // namespace admintest
