#pragma once
// The workbook's shared string table: entry 0 is the empty text from
// creation on; equal texts share the index of their first entry (a hash
// index keeps adding linear in the number of strings).

#include "GxRecordList.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TGxWriter;

class IGxShareStrList
{
public:
    static constexpr const char *IID = "{94DD9B3D-4582-42EE-A2AB-CD3310654BD0}";

    virtual ~IGxShareStrList() = default;
    virtual int Add(const QString &AText) = 0;
    // The empty text for an index the table does not hold.
    virtual QString GetString(int AIndex) const = 0;
};

class TGxShareStrList : public IGxShareStrList
{
public:
    TGxShareStrList();

    int Add(const QString &AText) override;
    QString GetString(int AIndex) const override;
    int Count() const { return int(FStrings.size()); }
    // Adds the shared string record's text (used when reading).
    void AddRecord(std::unique_ptr<TGxDataRecord> ARecord);
    void SaveRecords(TGxWriter &AWriter) const;
    // Leaves the table without even the empty entry.
    void Clear();

private:
    QStringList FStrings;
    QHash<QString, int> FIndex;
};
