/*
 * Wraps the application's file choosers in calls that return true with the chosen names, or false
 * with the caller's variable unchanged. Each call builds a TOrviFileChoice. Opening goes through
 * TOrviOpenDialog::Execute, which attaches a check of the chosen names against the selected
 * filter; saving goes straight to the chooser without that check. The specialised calls differ in
 * their filters and default extensions.
 */
#include "OrviFileDlg.h"

#include "OrviChoiceDialogs.h"
#include "OrviMessageLayer.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace OrviFileDlgImpl {

// A mask holds patterns separated by semicolons, and one match is enough. The converted wildcard
// is anchored, so "*.xls" takes "Report.XLS" but not "report.xlsx". Blanks around a pattern are
// trimmed.
bool MatchesMask(const QString &AName, const QString &AMask)
{
    for (const QString &pattern : AMask.split(u';', Qt::SkipEmptyParts)) {
        const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern.trimmed()),
                                          QRegularExpression::CaseInsensitiveOption);
        if (wildcard.match(AName).hasMatch())
            return true;
    }
    return false;
}

bool Open(TOrviFileChoice &AChoice, QString &AFileName)
{
    if (!TOrviOpenDialog::Execute(AChoice))
        return false;
    AFileName = AChoice.FileName;
    return true;
}

TOrviFileChoice Choice(const QString &ACaption, const QString &AFilter, const QString &ADefaultExt,
                       const QString &AFileName = QString())
{
    TOrviFileChoice choice;
    choice.Title = ACaption;
    choice.Filter = AFilter;
    choice.DefaultExt = ADefaultExt;
    choice.FileName = AFileName;
    return choice;
}

} // namespace OrviFileDlgImpl

bool TOrviOpenDialog::Execute(TOrviFileChoice &AChoice)
{
    // Set on every call, so it replaces any OnCanClose the caller had put into the choice.
    AChoice.OnCanClose = CanClose;
    return OrviChoiceDialogs().ChooseOpenFile(AChoice);
}

bool TOrviOpenDialog::CanClose(const TOrviFileChoice &AChoice)
{
    // Checks all the chosen files but names only the first refused one in the message.
    const QString refused = FirstNonCompliant(AChoice.Filter, AChoice.FilterIndex, AChoice.ChosenFiles());
    if (refused.isEmpty())
        return true;
    ShowHintMsg(QStringLiteral("文件[%1]不合规").arg(refused));
    return false;
}

QString TOrviOpenDialog::FirstNonCompliant(const QString &AFilter, int AFilterIndex, const QStringList &AFiles)
{
    if (AFilter.isEmpty())
        return QString();
    // The filter alternates label and mask, and AFilterIndex counts from 1, so the mask of entry n
    // is at 2n - 1. In "Png文件(*.png)|*.png|JPG文件(*.jpg)|*.jpg" index 2 reads element 3, "*.jpg".
    // An index outside the list yields an empty string from value(), and an empty mask accepts
    // every file.
    const QString mask = AFilter.split(u'|').value(2 * AFilterIndex - 1);
    if (mask.isEmpty())
        return QString();
    for (const QString &file : AFiles) {
        // The folder is cut off first, because the masks describe names and a wildcard's * does
        // not cross path separators.
        const QString name = QFileInfo(file).fileName();
        if (!OrviFileDlgImpl::MatchesMask(name, mask))
            return name;
    }
    return QString();
}

bool TOrviFileDlg::GetOpenFile(const QString &ACaption, const QString &AFilter, const QString &ADefaultExt,
                               QString &AFileName)
{
    TOrviFileChoice choice = OrviFileDlgImpl::Choice(ACaption, AFilter, ADefaultExt);
    return OrviFileDlgImpl::Open(choice, AFileName);
}

bool TOrviFileDlg::GetOpenFile(const QString &ACaption, const QString &AFilter, QString &AFileName)
{
    return GetOpenFile(ACaption, AFilter, QString(), AFileName);
}

bool TOrviFileDlg::GetOpenFiles(const QString &ACaption, const QString &AFilter, QStringList &AFileNames)
{
    TOrviFileChoice choice = OrviFileDlgImpl::Choice(ACaption, AFilter, QString());
    // Must be set before Execute, since the chooser receives the choice there.
    choice.Select = TOrviFileSelect::Many;
    if (!TOrviOpenDialog::Execute(choice))
        return false;
    AFileNames = choice.ChosenFiles();
    return true;
}

bool TOrviFileDlg::GetOpenPicFile(const QString &ACaption, QString &AFileName, const QString &ACustomFilter)
{
    // A custom filter replaces the whole built-in list and is not added to it. The first built-in
    // entry joins all the picture types, so index 1 accepts each of them.
    const QString filter = !ACustomFilter.isEmpty()
                               ? ACustomFilter
                               : QStringLiteral("所有图片(*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|"
                                                "Png文件(*.png)|*.png|JPG文件(*.jpg)|*.jpg|"
                                                "JPEG文件(*.jpeg)|*.jpeg|Bitmaps(*.bmp)|*.bmp");
    return GetOpenFile(ACaption, filter, AFileName);
}

bool TOrviFileDlg::GetImportBizDataFile(const QString &, const QString &ADefFileName, QString &AFileName)
{
    TOrviFileChoice choice = OrviFileDlgImpl::Choice(
        QString(),
        QStringLiteral("Excel文件(*.xlsx)|*.xlsx|Excel 97-2003文件(*.xls)|*.xls|VornGrid表格文件(*.vorn)|*.vorn|"
                       "文本文件(制表符分隔)(*.txt)|*.txt|所有文件|*.*"),
        QStringLiteral("xls"), ADefFileName);
    return OrviFileDlgImpl::Open(choice, AFileName);
}

bool TOrviFileDlg::GetSaveFile(const QString &ACaption, const QString &AFilter, const QString &ADefFileName,
                               const QString &ADefaultExt, QString &AFileName)
{
    // The default name goes in as the choice's FileName, the same field the result is read from
    // after the chooser returns true.
    TOrviFileChoice choice = OrviFileDlgImpl::Choice(ACaption, AFilter, ADefaultExt, ADefFileName);
    if (!OrviChoiceDialogs().ChooseSaveFile(choice))
        return false;
    AFileName = choice.FileName;
    return true;
}

bool TOrviFileDlg::GetSaveExcelFile(const QString &ADefFileName, QString &AFileName)
{
    // The first entry covers both Excel formats; the default extension passed along is xlsx.
    return GetSaveFile(QString(),
                       QStringLiteral("所有Excel文件|*.xls;*.xlsx|Excel97-2003文件(*.xls)|*.xls|Excel文件(*.xlsx)|*.xlsx"),
                       ADefFileName, QStringLiteral("xlsx"), AFileName);
}

bool TOrviFileDlg::GetSaveCSVFile(const QString &ADefFileName, QString &AFileName)
{
    return GetSaveFile(QString(), QStringLiteral("CSV文件(*.csv)|*.csv"), ADefFileName, QStringLiteral("csv"),
                       AFileName);
}

bool TOrviFileDlg::GetSavePicFile(const QString &ADefFileName, const QString &ADefaultExt, QString &AFileName)
{
    // Here the joined entry comes last, so index 1 means Png. The default extension is the
    // caller's and is not matched to the filter here.
    return GetSaveFile(QString(),
                       QStringLiteral("Png文件(*.png)|*.png|JPG文件(*.jpg)|*.jpg|JPEG文件(*.jpeg)|*.jpeg|"
                                      "Bitmaps(*.bmp)|*.bmp|All(*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp"),
                       ADefFileName, ADefaultExt, AFileName);
}
