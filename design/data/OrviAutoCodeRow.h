#pragma once
// One row of the auto number designer's part grid: the kind picked in
// "组成类别" and the text in "选项". The row turns into a part of the
// definition, adds its piece to the example "编号示例" and is checked before
// a save.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

class TOrviAutoCodeFormat;

// Item indexes of the kind column.
enum TOrviAutoCodeKind { ackNone, ackText, ackSystemVar, ackDate, ackNumber, ackParam };

struct TOrviAutoCodeRow
{
    TOrviAutoCodeKind Kind = ackNone;
    QString Value;
};

class TOrviAutoCodeRows
{
public:
    TOrviAutoCodeRows() = delete;

    // The kind column's items, index = kind.
    static const QStringList &KindCaptions();
    // The date formats offered, in order; "D" is the day.
    static const QStringList &DateFormats();
    // Text and digits are typed; the other kinds pick from a list.
    static bool IsTypedKind(TOrviAutoCodeKind AKind);

    // The row of a part; a part of an unknown word has no kind.
    static TOrviAutoCodeRow FromFormat(const TOrviAutoCodeFormat &AFormat);
    // Null for a row without a kind.
    static std::unique_ptr<TOrviAutoCodeFormat> ToFormat(const TOrviAutoCodeRow &ARow);

    // 1 padded with zeros to ADigits digits.
    static QString NumberExample(int ADigits);
    // Every row's piece in order; dates from ANow (a day serial).
    static QString BuildExample(const std::vector<TOrviAutoCodeRow> &ARows, double ANow);
    // The hint of the first failing row and its index, or an empty hint.
    static QString CheckRows(const std::vector<TOrviAutoCodeRow> &ARows, int &AFailedRow);
};
