#include "OrviToolbarDycBtnUpdateHelper.h"

#include "FileLog.h"
#include "GxGridCalcExpress.h"
#include "OrviBizField.h"
#include "OrviBizViewIntf.h"
#include "OrviBizViewUrl.h"
#include "OrviException.h"
#include "OrviPageService.h"
#include "OrviPath.h"

#include <GxFormulaValue.h>
#include <IniFile.h>

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <algorithm>

void TOrviToolbar2000DycBtnUpdateHelper::BeginUpdate()
{
    FNoUseItemList = std::make_unique<std::vector<QAction *>>(FDycCreatItemList);
    if (FToolBarComm)
        FToolBarComm->setUpdatesEnabled(false);
}

QAction *TOrviToolbar2000DycBtnUpdateHelper::AddBtn(int AIndex, const QString &ABtnName, const QString &ACaption,
                                                   int AImgIndex, TOrviBtnClick AOnClick,
                                                   const TOrviBtnClass &ABtnClass)
{
    QAction *item = FindDycBtn(ABtnName);
    if (item) {
        if (FNoUseItemList)
            std::erase(*FNoUseItemList, item);
        MoveBtn(item, AIndex);
    } else {
        item = CreateBtn(AIndex, ABtnName, ABtnClass);
    }
    item->setText(ACaption);
    item->setToolTip(ACaption);
    item->setProperty("imageIndex", AImgIndex);
    QObject::disconnect(item, &QAction::triggered, nullptr, nullptr);
    if (AOnClick)
        QObject::connect(item, &QAction::triggered, item, [click = std::move(AOnClick)] { click(); });
    if (auto *button = qobject_cast<QToolButton *>(FToolBarComm->widgetForAction(item)))
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return item;
}

QAction *TOrviToolbar2000DycBtnUpdateHelper::AddBtn(const QString &ABtnName, const QString &ACaption, int AImgIndex,
                                                   TOrviBtnClick AOnClick, const TOrviBtnClass &ABtnClass)
{
    return AddBtn(int(FToolBarComm->actions().size()), ABtnName, ACaption, AImgIndex, std::move(AOnClick), ABtnClass);
}

void TOrviToolbar2000DycBtnUpdateHelper::EndUpdate()
{
    if (FNoUseItemList) {
        for (auto it = FNoUseItemList->rbegin(); it != FNoUseItemList->rend(); ++it) {
            RemoveItem(*it);
            delete *it;
        }
        FNoUseItemList.reset();
    }
    if (FToolBarComm)
        FToolBarComm->setUpdatesEnabled(true);
}

int TOrviToolbar2000DycBtnUpdateHelper::GetStartIndex() const
{
    return int(FToolBarComm->actions().size()) - Count();
}

void TOrviToolbar2000DycBtnUpdateHelper::RemoveItem(QAction *AItem)
{
    std::erase(FDycCreatItemList, AItem);
}

QAction *TOrviToolbar2000DycBtnUpdateHelper::KeepDycBtn(const QString &ABtnName)
{
    QAction *item = FindDycBtn(ABtnName);
    if (item && FNoUseItemList)
        std::erase(*FNoUseItemList, item);
    return item;
}

QAction *TOrviToolbar2000DycBtnUpdateHelper::FindDycBtn(const QString &ABtnName) const
{
    const auto found = std::find_if(FDycCreatItemList.begin(), FDycCreatItemList.end(),
                                    [&](const QAction *AItem) { return AItem->objectName() == ABtnName; });
    return found == FDycCreatItemList.end() ? nullptr : *found;
}

QAction *TOrviToolbar2000DycBtnUpdateHelper::CreateBtn(int AIndex, const QString &ABtnName,
                                                       const TOrviBtnClass &ABtnClass)
{
    QAction *item = ABtnClass ? ABtnClass(*FToolBarComm) : new QAction(FToolBarComm);
    item->setObjectName(ABtnName);
    const QList<QAction *> items = FToolBarComm->actions();
    if (AIndex >= 0 && AIndex < items.size() - 1)
        FToolBarComm->insertAction(items[AIndex], item);
    else
        FToolBarComm->addAction(item);
    FDycCreatItemList.push_back(item);
    return item;
}

void TOrviToolbar2000DycBtnUpdateHelper::MoveBtn(QAction *AItem, int AIndex)
{
    QList<QAction *> items = FToolBarComm->actions();
    const int last = int(items.size()) - 1;
    const int target = std::clamp(AIndex, 0, last);
    if (items.indexOf(AItem) == target)
        return;
    FToolBarComm->removeAction(AItem);
    items.removeOne(AItem);
    if (target < items.size())
        FToolBarComm->insertAction(items[target], AItem);
    else
        FToolBarComm->addAction(AItem);
}

namespace {

// What the page's datum of that name reads as text; empty when it has none.
QString ViewText(IOrviBizView &AView, const QString &AName)
{
    TGxFormulaValue value;
    return AView.FindData(AName, value) ? TGxGridCalcExpress::ConvertToString(value, false) : QString();
}

// The "Help" setting of that key: the user's, else the one for all users.
QString HelpAddress(const QString &AKey)
{
    const TOrviPath &paths = TOrviPath::GetPathObj();
    for (const QString &file : {paths.GetServiceConf(), paths.GetAllUsersServiceConf()}) {
        if (file.isEmpty())
            continue;
        const QString address = plat::TIniFile(file).ReadString(QStringLiteral("Help"), AKey, QString());
        if (!address.isEmpty())
            return address;
    }
    return QString();
}

void ShowImageAndText(QToolBar &ABar, QAction &AItem)
{
    AItem.setEnabled(true);
    AItem.setVisible(true);
    if (auto *button = qobject_cast<QToolButton *>(ABar.widgetForAction(&AItem)))
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

// Clicks run inside the event loop: nothing may leave them.
TOrviBtnClick Guarded(std::function<void()> AWork)
{
    return [work = std::move(AWork)] {
        try {
            work();
        } catch (const EOrviIgnoreException &) {
        } catch (const std::exception &E) {
            WriteLog(QStringLiteral("tool bar button: %1").arg(QString::fromUtf8(E.what())), TLogLevel::Error);
        }
    };
}

} // namespace

QAction *TOrviBizFormToolDycBtnUpdateHelper::AddStateBtn(int AIndex, TOrviBizField *AStateField, int AImgIndex,
                                                         TOrviBtnClick AOnClick)
{
    QAction *item = AddBtn(AIndex, AStateField->FieldName(), AStateField->Caption(), AImgIndex, std::move(AOnClick));
    item->setEnabled(AStateField->CanEdit());
    const auto found = std::find_if(FStateBtnList.begin(), FStateBtnList.end(),
                                    [item](const auto &AEntry) { return AEntry.first == item; });
    if (found == FStateBtnList.end())
        FStateBtnList.emplace_back(item, AStateField);
    else
        found->second = AStateField;
    return item;
}

QAction *TOrviBizFormToolDycBtnUpdateHelper::FindBtnByFieldName(const QString &AFieldName) const
{
    const auto found = std::find_if(FStateBtnList.begin(), FStateBtnList.end(),
                                    [&](const auto &AEntry) { return AEntry.second->FieldName() == AFieldName; });
    return found == FStateBtnList.end() ? nullptr : found->first;
}

TOrviBizField *TOrviBizFormToolDycBtnUpdateHelper::StateField(const QAction *AItem) const
{
    const auto found = std::find_if(FStateBtnList.begin(), FStateBtnList.end(),
                                    [AItem](const auto &AEntry) { return AEntry.first == AItem; });
    return found == FStateBtnList.end() ? nullptr : found->second;
}

void TOrviBizFormToolDycBtnUpdateHelper::RemoveItem(QAction *AItem)
{
    std::erase_if(FStateBtnList, [AItem](const auto &AEntry) { return AEntry.first == AItem; });
    TOrviToolbar2000DycBtnUpdateHelper::RemoveItem(AItem);
}

void TOrviBizFormToolDycBtnUpdateHelper::AddDesignTemplateBtn()
{
    const QString name = QStringLiteral("s_designTemplate");
    QAction *item = KeepDycBtn(name);
    if (!item)
        item = AddBtn(name, QStringLiteral("设计模板"), 43, Guarded([this] { DesignTemplate(); }));
    ShowImageAndText(*ToolBar(), *item);
}

void TOrviBizFormToolDycBtnUpdateHelper::AddHelperBtn()
{
    const QString name = QStringLiteral("s_helper");
    QAction *item = KeepDycBtn(name);
    if (!item) {
        item = AddBtn(name, QStringLiteral("帮助"), 149, {}, [](QToolBar &ABar) {
            auto *submenu = new QAction(&ABar);
            submenu->setMenu(new QMenu(&ABar));
            return submenu;
        });
        for (const auto &[caption, tag] : {std::pair(u"视频教程", 3), std::pair(u"帮助文档", 1), std::pair(u"我要提问", 2)}) {
            QAction *entry = item->menu()->addAction(QString::fromUtf16(caption));
            entry->setData(tag);
            QObject::connect(entry, &QAction::triggered, entry, Guarded([this, tag = tag] { OpenHelp(tag); }));
        }
    }
    ShowImageAndText(*ToolBar(), *item);
}

void TOrviBizFormToolDycBtnUpdateHelper::DesignTemplate()
{
    if (!FBizView || !FBizView->GetPageService())
        return;
    const QString url = TOrviFormUrl::GetFormUri(nullptr, *FBizView, ViewText(*FBizView, QStringLiteral("prop_tempTempName")),
                                                 ViewText(*FBizView, QStringLiteral("prop_tempFormId")));
    FBizView->GetPageService()->OpenUrl(url, QString(), QString(), true);
}

void TOrviBizFormToolDycBtnUpdateHelper::OpenHelp(int ATag)
{
    if (FBizView && FBizView->GetPageService())
        OpenHelpPage(*FBizView->GetPageService(), ATag);
}

QString TOrviBizFormToolDycBtnUpdateHelper::HelpPageAddress(int ATag)
{
    static const std::pair<int, const char *> keys[] = {{1, "Document"}, {2, "Question"}, {3, "Video"}};
    const auto key = std::find_if(std::begin(keys), std::end(keys), [ATag](const auto &AKey) { return AKey.first == ATag; });
    return key == std::end(keys) ? QString() : HelpAddress(QString::fromLatin1(key->second));
}

void TOrviBizFormToolDycBtnUpdateHelper::OpenHelpPage(TOrviPageService &APageService, int ATag)
{
    const QString address = HelpPageAddress(ATag);
    if (!address.isEmpty())
        APageService.OpenUrl(address, QString(), QStringLiteral("_blank"), false);
}
