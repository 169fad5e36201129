#pragma once
// Per-user habits of forms and dialogs, in the user folder's "Forms":
// "<name>.size" (a dialog's origin and saved rectangle, JSON), "<name>.layout"
// (the layout panel, JSON), "userForm.conf" (the Excel export extension,
// JSON) and "UserForm.ini" (view sizes). JSON files are written to a
// temporary file and renamed; INI files likewise. A missing or unreadable
// file reads as empty; a JSON writer that fails keeps the old file.

#include <Rect.h>

#include <QtCore/QString>

class IOrviSessionInfo;
class QWidget;

class TOvriUserFormHabit
{
public:
    TOvriUserFormHabit() = delete;

    // False when the template name gives no file name.
    static bool GetFormDlgFile(IOrviSessionInfo &ALogin, const QString &ATemplate, bool ACreateFolder,
                               QString &AFileName);
    static bool GetFormLayoutFile(IOrviSessionInfo &ALogin, const QString &ATemplate, bool ACreateFolder,
                                  QString &AFileName);

    // True, with ASaved the stored "saved" rectangle, when the stored
    // origin's width and height are each within 10 pixels of AOrigin's.
    static bool LoadDlgPosAndSize(const QString &AFileName, const plat::TRect &AOrigin, plat::TRect &ASaved);
    static void SaveDlgPosAndSize(const QString &AFileName, const plat::TRect &AOrigin, const plat::TRect &ASaved);
    // On the global dialog file of AName; an empty name: false, nothing
    // written.
    static bool LoadGlobalDlgPosAndSize(const QString &AName, const plat::TRect &AOrigin, plat::TRect &ASaved);
    static void SaveGlobalDlgPosAndSize(const QString &AName, const plat::TRect &AOrigin, const plat::TRect &ASaved);

    static bool LoadFormLayout_ExtraFormInfoPnl(const QString &AFileName, bool &AExpanded, int &AHeight);
    // Errors are ignored.
    static void SaveFormLayout_ExtraFormInfoPnl(const QString &AFileName, bool AExpanded, int AHeight);

    static QString LoadExportExcelDefaltExt(IOrviSessionInfo &ALogin, const QString &ADefault);
    static void SaveExportExcelDefaltExt(IOrviSessionInfo &ALogin, const QString &AExt);

    // A stored size is applied only from 600 × 270 up to the screen's size.
    static void LoadDycTableCreateViewSize(IOrviSessionInfo &ALogin, QWidget &AForm);
    static void SaveDycTableCreateViewSize(IOrviSessionInfo &ALogin, const QWidget &AForm);
    static void LoadTableMapsManagerViewSize(IOrviSessionInfo &ALogin, QWidget &AForm);
    static void SaveTableMapsManagerViewSize(IOrviSessionInfo &ALogin, const QWidget &AForm);

    static void SaveSkin(IOrviSessionInfo &ALogin, const QString &ASkin);
    // Selects the toolbar skin "Chrome", whatever SkinName.ini says; run
    // once at start, after the skins are registered.
    static void LoadSkin();

    // "UserForm.ini" of the user, created folder included.
    static QString UserFormIni(IOrviSessionInfo &ALogin);
};
