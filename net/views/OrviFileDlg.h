#pragma once
// The file open and save dialogs with the client's fixed filters. Filters
// are written "description|patterns|description|patterns...", patterns
// joined by ";"; the dialogs are the shell's file choices (Qt's non-native
// dialog, or a test's answers). Each operation is true when the user
// confirmed, AFileName then holding the chosen file. Main thread only.

#include <QtCore/QString>
#include <QtCore/QStringList>

struct TOrviFileChoice;

// An open dialog that closes only when every chosen file matches one of the
// selected filter's patterns (ignoring case); the first that does not is
// named in "文件[<name>]不合规" and the dialog stays open. An empty filter,
// or a selected filter without patterns, lets any file through.
class TOrviOpenDialog
{
public:
    TOrviOpenDialog() = delete;

    static bool Execute(TOrviFileChoice &AChoice);
    static bool CanClose(const TOrviFileChoice &AChoice);
    // The chosen names against the patterns of the filter at AFilterIndex
    // (counted from 1): the first name without a match, or none.
    static QString FirstNonCompliant(const QString &AFilter, int AFilterIndex, const QStringList &AFiles);
};

class TOrviFileDlg
{
public:
    TOrviFileDlg() = delete;

    static bool GetOpenFile(const QString &ACaption, const QString &AFilter, const QString &ADefaultExt,
                            QString &AFileName);
    static bool GetOpenFile(const QString &ACaption, const QString &AFilter, QString &AFileName);
    // One or more files, in the dialog's order.
    static bool GetOpenFiles(const QString &ACaption, const QString &AFilter, QStringList &AFileNames);
    // An empty custom filter offers the shown picture types.
    static bool GetOpenPicFile(const QString &ACaption, QString &AFileName, const QString &ACustomFilter);
    // The workbook and text types of a business data import, default
    // extension "xls"; the dialog keeps its own caption whatever is asked.
    static bool GetImportBizDataFile(const QString &ACaption, const QString &ADefFileName, QString &AFileName);
    // The caption only when given; the dialog asks before overwriting.
    static bool GetSaveFile(const QString &ACaption, const QString &AFilter, const QString &ADefFileName,
                            const QString &ADefaultExt, QString &AFileName);
    static bool GetSaveExcelFile(const QString &ADefFileName, QString &AFileName);
    static bool GetSaveCSVFile(const QString &ADefFileName, QString &AFileName);
    static bool GetSavePicFile(const QString &ADefFileName, const QString &ADefaultExt, QString &AFileName);
};
