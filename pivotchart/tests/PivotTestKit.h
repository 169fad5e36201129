/*
 * Gives the pivot tests fields and table data held in memory, behind the interfaces
 * IOrviFindFieldByNameCaption and IOrviDataTable. TFieldSet and TTextTable own what they create
 * and hand out plain pointers or references, so they must outlive whatever uses these. Json and
 * MessageOf shorten parsing a literal and checking a raised error.
 */
#pragma once
// Shared pieces of the pivot tests: a field finder over fields the test
// makes, an in-memory pivot source of text columns, and message capture.

#include "Exception.h"
#include "JsonNode.h"
#include "OrviBizClass.h"
#include "OrviPivotDataTable.h"
#include "OrviPropDefine.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace pivottest {

inline plat::JsonPtr Json(const char *AText)
{
    return plat::TJsonNode::Parse(QString::fromUtf8(AText));
}

// Catches only Exception and its descendants; other types pass through to the test framework. The
// fixed text for a call that raises nothing makes a comparison with an expected message fail
// readably.
inline QString MessageOf(const std::function<void()> &ACall)
{
    try {
        ACall();
    } catch (const Exception &E) {
        return E.Message();
    }
    return QStringLiteral("(nothing raised)");
}

// Fields named f1, f2, ... with the captions given, found exactly.
class TFieldSet : public IOrviFindFieldByNameCaption
{
public:
    // Gives one type to all captions. For mixed types start with an empty list and call Add for
    // each field.
    explicit TFieldSet(const QStringList &ACaptions, TOrviFieldType AType = lftFloat)
    {
        for (const QString &caption : ACaptions)
            Add(caption, AType);
    }
    TOrviField &Add(const QString &ACaption, TOrviFieldType AType)
    {
        auto field = std::make_unique<TOrviField>();
        // The number is taken before the field is stored, so the first one becomes f1 and index i
        // holds f(i+1).
        field->SetName(QStringLiteral("f%1").arg(Fields.size() + 1));
        field->BareSetCaption(ACaption);
        field->SetFieldType(AType);
        Fields.push_back(std::move(field));
        // The reference stays valid while the vector grows, because only the pointers move and not
        // the fields.
        return *Fields.back();
    }
    // The index is not checked, so it must be below the number of fields.
    TOrviField &operator[](int AIndex) const { return *Fields[std::size_t(AIndex)]; }
    std::vector<TOrviField *> Refs() const
    {
        std::vector<TOrviField *> refs;
        for (const auto &field : Fields)
            refs.push_back(field.get());
        return refs;
    }
    TOrviField *FindFieldByName(const QString &AName) const override
    {
        for (const auto &field : Fields)
            if (field->Name() == AName)
                return field.get();
        return nullptr;
    }
    // With equal captions the first field added wins; an unknown caption gives null.
    TOrviField *FindFieldByCaption(const QString &ACaption) const override
    {
        for (const auto &field : Fields)
            if (field->Caption() == ACaption)
                return field.get();
        return nullptr;
    }

    std::vector<std::unique_ptr<TOrviField>> Fields;
};

// Columns by caption, rows of texts; numbers are read from the texts.
class TTextTable : public IOrviDataTable
{
public:
    explicit TTextTable(const QStringList &ACaptions) : FCaptions(ACaptions) {}

    // A row needs a text for every column that will be read, since the getters index the list
    // without filling gaps.
    void AddRow(const QStringList &AValues) { FRows.push_back(std::make_unique<TRow>(AValues)); }

    int GetColumnCount() const override { return int(FCaptions.size()); }
    QString GetColumnName(int AColIndex) const override { return FCaptions[AColIndex]; }
    int GetColumnType(int) const override { return 0; }
    int GetRowCount() const override { return int(FRows.size()); }
    IOrviDataRow &GetRow(int ARowIndex) const override { return *FRows[std::size_t(ARowIndex)]; }
    // Gives -1 for an unknown caption, as indexOf does.
    int IndexOfColumn(const QString &ACaption) const override { return int(FCaptions.indexOf(ACaption)); }
    bool IsEmptyRow(int) const override { return false; }

private:
    class TRow : public IOrviDataRow
    {
    public:
        explicit TRow(const QStringList &AValues) : FValues(AValues) {}
        bool GetBooleanValue(int) const override { return false; }
        double GetDateValue(int) const override { return 0; }
        // Text that is no number reads as 0.
        double GetFloatValue(int AColIndex) const override { return FValues.at(AColIndex).toDouble(); }
        // Only whole numbers are parsed here: "12" gives 12, but "12.5" gives 0, while
        // GetFloatValue returns 12.5 for it.
        std::int64_t GetIntegerValue(int AColIndex) const override { return FValues.at(AColIndex).toLongLong(); }
        QString GetStringValue(int AColIndex) const override { return FValues.at(AColIndex); }
        QString GetDisplayText(int AColIndex) const override { return FValues.at(AColIndex); }
        // The setters do nothing, so a row keeps the texts it was made with.
        void SetBooleanValue(int, bool) override {}
        void SetDateValue(int, double) override {}
        void SetFloatValue(int, double) override {}
        void SetIntegerValue(int, std::int64_t) override {}
        void SetStringValue(int, const QString &) override {}
        void SetDisplayText(int, const QString &) override {}

    private:
        QStringList FValues;
    };

    QStringList FCaptions;
    std::vector<std::unique_ptr<TRow>> FRows;
};

} // namespace pivottest
