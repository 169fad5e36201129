#pragma once
// Exports in tests: save dialogs answered from a queue, and the rows of the
// workbook written, read back with the client's own workbook reader.

#include "OrviChoiceDialogs.h"
#include "OrviExcelXlsxHelper.h"
#include "XlsBook.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <deque>
#include <optional>
#include <vector>

namespace quilltest {

// The first sheet's rows of a workbook, each row's texts joined by ","; its
// name in ASheetName when asked.
inline QStringList WorkbookRows(const QString &AFileName, QString *ASheetName = nullptr)
{
    TOrviExcelXlsxHelper book;
    book.LoadFromFile(AFileName);
    const plat::TXlsSheet &sheet = book.Book().Sheets.at(0);
    if (ASheetName)
        *ASheetName = sheet.Name;
    QStringList rows;
    for (int row = 0; row <= sheet.LastRow(); ++row) {
        QStringList texts;
        for (int col = 0; col <= sheet.LastCol(); ++col) {
            const plat::TXlsCell *cell = sheet.FindCell(row, col);
            texts << (cell ? cell->Text : QString());
        }
        rows << texts.join(u',');
    }
    return rows;
}

// While it lives, save dialogs take the queued answers in turn, each a file
// of AFolder (none: cancelled), and a dialog asked with none left is
// cancelled; every dialog asked is recorded.
class TSaveChoices
{
public:
    explicit TSaveChoices(const QString &AFolder = QString()) : FFolder(AFolder) {}
    TSaveChoices(const TSaveChoices &) = delete;
    TSaveChoices &operator=(const TSaveChoices &) = delete;

    std::deque<std::optional<QString>> Answers;
    std::vector<TOrviFileChoice> Asked;

private:
    bool Answer(TOrviFileChoice &AChoice)
    {
        Asked.push_back(AChoice);
        if (Answers.empty())
            return false;
        const std::optional<QString> answer = Answers.front();
        Answers.pop_front();
        if (answer)
            AChoice.FileName = FFolder + *answer;
        return answer.has_value();
    }

    QString FFolder;
    TOrviChoiceDialogsScope FScope{{[this](TOrviFileChoice &AChoice) { return Answer(AChoice); }, {}, {}}};
};

} // namespace quilltest
