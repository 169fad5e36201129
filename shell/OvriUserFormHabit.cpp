#include "OvriUserFormHabit.h"

#include "OrviNameHelper.h"
#include "OrviPath.h"
#include "OrviSuperObjHelper.h"
#include "OrviUserHabit_p.h"
#include "SpTBXSkinManager.h"

#include <IniFile.h>
#include <JsonNode.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

#include <cstdlib>

using plat::JsonPtr;
using plat::TJsonKind;
using plat::TJsonNode;
using plat::TRect;

namespace OvriUserFormHabitImpl {

const QString OriginKey = QStringLiteral("origin");
const QString SavedKey = QStringLiteral("saved");
const QString ExtraKey = QStringLiteral("extraFormInfoPnl");
const QString ExportKey = QStringLiteral("exportExcel");
const QString DefaultExtKey = QStringLiteral("defaultExt");
constexpr int SizeSlack = 10;
constexpr int MinViewWidth = 600;
constexpr int MinViewHeight = 270;

// The file's object; no value for a missing, empty or unreadable file.
JsonPtr ReadObject(const QString &AFileName)
{
    if (!QFileInfo::exists(AFileName))
        return {};
    try {
        JsonPtr json = TOrviSuperObjHelper::LoadFromFile(AFileName, QStringConverter::Utf8);
        return json && json->IsKind(TJsonKind::Object) ? json : JsonPtr();
    } catch (const std::exception &) {
        return {};
    }
}

JsonPtr ReadOrNewObject(const QString &AFileName)
{
    JsonPtr json = ReadObject(AFileName);
    return json ? json : TJsonNode::Object();
}

// The object member AKey of AParent, made anew when missing or not an object.
JsonPtr ObjectMember(const JsonPtr &AParent, const QString &AKey)
{
    JsonPtr member = AParent->Get(AKey);
    if (!member || !member->IsKind(TJsonKind::Object)) {
        member = TJsonNode::Object();
        AParent->Set(AKey, member);
    }
    return member;
}

JsonPtr RectJson(const TRect &ARect)
{
    JsonPtr json = TJsonNode::Object();
    json->SetInteger(QStringLiteral("left"), ARect.Left);
    json->SetInteger(QStringLiteral("top"), ARect.Top);
    json->SetInteger(QStringLiteral("width"), ARect.Right - ARect.Left);
    json->SetInteger(QStringLiteral("height"), ARect.Bottom - ARect.Top);
    return json;
}

TRect JsonRect(const JsonPtr &AJson)
{
    if (!AJson || !AJson->IsKind(TJsonKind::Object))
        return {};
    const int left = int(AJson->GetInteger(QStringLiteral("left")));
    const int top = int(AJson->GetInteger(QStringLiteral("top")));
    return {left, top, left + int(AJson->GetInteger(QStringLiteral("width"))),
            top + int(AJson->GetInteger(QStringLiteral("height")))};
}

bool FormFile(IOrviSessionInfo &ALogin, const QString &ATemplate, bool ACreateFolder, const QString &AExtension,
              QString &AFileName)
{
    const QString name = TOrviNameHelper::FixedFolderName(ATemplate);
    if (name.isEmpty())
        return false;
    const QString folder = ACreateFolder ? OrviUserHabit::UserFolder(ALogin, QStringLiteral("Forms"))
                                         : OrviUserHabit::UserPath(ALogin) + QStringLiteral("Forms/");
    AFileName = folder + name + AExtension;
    return true;
}

QString GlobalDlgFile(const QString &AName)
{
    return TOrviPath::GetPathObj().GetGlobalBizPath() + QFileInfo(AName).completeBaseName() + QStringLiteral(".size");
}

QString UserFormConf(IOrviSessionInfo &ALogin)
{
    return OrviUserHabit::UserFolder(ALogin, QStringLiteral("Forms")) + QStringLiteral("userForm.conf");
}

void LoadViewSize(IOrviSessionInfo &ALogin, const QString &ASection, QWidget &AForm)
{
    const plat::TIniFile ini(TOvriUserFormHabit::UserFormIni(ALogin));
    const int width = ini.ReadInteger(ASection, QStringLiteral("Width"), 1);
    const int height = ini.ReadInteger(ASection, QStringLiteral("Height"), 1);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize limit = screen ? screen->size() : QSize();
    if (width >= MinViewWidth && width <= limit.width() && height >= MinViewHeight && height <= limit.height())
        AForm.resize(width, height);
}

void SaveViewSize(IOrviSessionInfo &ALogin, const QString &ASection, const QWidget &AForm)
{
    plat::TIniFile ini(TOvriUserFormHabit::UserFormIni(ALogin), plat::TIniUpdate::OnRequest);
    ini.WriteInteger(ASection, QStringLiteral("Width"), AForm.width());
    ini.WriteInteger(ASection, QStringLiteral("Height"), AForm.height());
    OrviUserHabit::CheckWritten(ini, ini.UpdateFile());
}

} // namespace OvriUserFormHabitImpl

using namespace OvriUserFormHabitImpl;

bool TOvriUserFormHabit::GetFormDlgFile(IOrviSessionInfo &ALogin, const QString &ATemplate, bool ACreateFolder,
                                        QString &AFileName)
{
    return FormFile(ALogin, ATemplate, ACreateFolder, QStringLiteral(".size"), AFileName);
}

bool TOvriUserFormHabit::GetFormLayoutFile(IOrviSessionInfo &ALogin, const QString &ATemplate, bool ACreateFolder,
                                           QString &AFileName)
{
    return FormFile(ALogin, ATemplate, ACreateFolder, QStringLiteral(".layout"), AFileName);
}

bool TOvriUserFormHabit::LoadDlgPosAndSize(const QString &AFileName, const TRect &AOrigin, TRect &ASaved)
{
    const JsonPtr json = ReadObject(AFileName);
    const JsonPtr origin = json ? json->Get(OriginKey) : JsonPtr();
    if (!origin)
        return false;
    const TRect stored = JsonRect(origin);
    const auto near = [](int AStored, int AGiven) { return std::abs(AStored - AGiven) <= SizeSlack; };
    if (!near(stored.Right - stored.Left, AOrigin.Right - AOrigin.Left)
        || !near(stored.Bottom - stored.Top, AOrigin.Bottom - AOrigin.Top))
        return false;
    ASaved = JsonRect(json->Get(SavedKey));
    return true;
}

void TOvriUserFormHabit::SaveDlgPosAndSize(const QString &AFileName, const TRect &AOrigin, const TRect &ASaved)
{
    const JsonPtr json = ReadOrNewObject(AFileName);
    json->Set(OriginKey, RectJson(AOrigin));
    json->Set(SavedKey, RectJson(ASaved));
    TOrviSuperObjHelper::SaveToFile(json, AFileName);
}

bool TOvriUserFormHabit::LoadGlobalDlgPosAndSize(const QString &AName, const TRect &AOrigin, TRect &ASaved)
{
    return !AName.isEmpty() && LoadDlgPosAndSize(GlobalDlgFile(AName), AOrigin, ASaved);
}

void TOvriUserFormHabit::SaveGlobalDlgPosAndSize(const QString &AName, const TRect &AOrigin, const TRect &ASaved)
{
    if (!AName.isEmpty())
        SaveDlgPosAndSize(GlobalDlgFile(AName), AOrigin, ASaved);
}

bool TOvriUserFormHabit::LoadFormLayout_ExtraFormInfoPnl(const QString &AFileName, bool &AExpanded, int &AHeight)
{
    const JsonPtr json = ReadObject(AFileName);
    const JsonPtr extra = json ? json->Get(ExtraKey) : JsonPtr();
    if (!extra || !extra->IsKind(TJsonKind::Object))
        return false;
    AHeight = int(extra->GetInteger(QStringLiteral("height")));
    AExpanded = extra->GetBoolean(QStringLiteral("explanded"));
    return true;
}

void TOvriUserFormHabit::SaveFormLayout_ExtraFormInfoPnl(const QString &AFileName, bool AExpanded, int AHeight)
{
    const JsonPtr json = ReadOrNewObject(AFileName);
    const JsonPtr extra = ObjectMember(json, ExtraKey);
    extra->SetInteger(QStringLiteral("height"), AHeight);
    extra->SetBoolean(QStringLiteral("explanded"), AExpanded);
    TOrviSuperObjHelper::SafeSaveToFile(json, AFileName);
}

QString TOvriUserFormHabit::LoadExportExcelDefaltExt(IOrviSessionInfo &ALogin, const QString &ADefault)
{
    const JsonPtr json = ReadObject(UserFormConf(ALogin));
    const JsonPtr exportExcel = json ? json->Get(ExportKey) : JsonPtr();
    const QString ext = exportExcel && exportExcel->IsKind(TJsonKind::Object) ? exportExcel->GetString(DefaultExtKey)
                                                                                : QString();
    return ext.isEmpty() ? ADefault : ext;
}

void TOvriUserFormHabit::SaveExportExcelDefaltExt(IOrviSessionInfo &ALogin, const QString &AExt)
{
    const QString file = UserFormConf(ALogin);
    const JsonPtr json = ReadOrNewObject(file);
    ObjectMember(json, ExportKey)->SetString(DefaultExtKey, AExt);
    TOrviSuperObjHelper::SaveToFile(json, file);
}

void TOvriUserFormHabit::LoadDycTableCreateViewSize(IOrviSessionInfo &ALogin, QWidget &AForm)
{
    LoadViewSize(ALogin, QStringLiteral("DycTableCreateView"), AForm);
}

void TOvriUserFormHabit::SaveDycTableCreateViewSize(IOrviSessionInfo &ALogin, const QWidget &AForm)
{
    SaveViewSize(ALogin, QStringLiteral("DycTableCreateView"), AForm);
}

void TOvriUserFormHabit::LoadTableMapsManagerViewSize(IOrviSessionInfo &ALogin, QWidget &AForm)
{
    LoadViewSize(ALogin, QStringLiteral("TableMapsManagerView"), AForm);
}

void TOvriUserFormHabit::SaveTableMapsManagerViewSize(IOrviSessionInfo &ALogin, const QWidget &AForm)
{
    SaveViewSize(ALogin, QStringLiteral("TableMapsManagerView"), AForm);
}

void TOvriUserFormHabit::SaveSkin(IOrviSessionInfo &ALogin, const QString &ASkin)
{
    plat::TIniFile ini(OrviUserHabit::UserFolder(ALogin, QStringLiteral("Forms")) + QStringLiteral("SkinName.ini"));
    OrviUserHabit::CheckWritten(ini, ini.WriteString(QStringLiteral("Skin"), QStringLiteral("SkinName"), ASkin));
}

void TOvriUserFormHabit::LoadSkin()
{
    TSpTBXSkinManager::Instance().SetSkin(QStringLiteral("Chrome"));
}

QString TOvriUserFormHabit::UserFormIni(IOrviSessionInfo &ALogin)
{
    return OrviUserHabit::UserFolder(ALogin, QStringLiteral("Forms")) + QStringLiteral("UserForm.ini");
}
