#pragma once
// "websiteMode.data": which web kernel shows the pages of a site, per
// domain (host and port). The process's one instance is made on first use;
// its operations are serialised by its lock.

#include "OrviLocalResourseDB.h"

class TOrviWebKernelResourseDB : public TOrviLocalResourseSQLiteDB
{
public:
    // The file in AFolder (ending with "/"); the process's instance uses the
    // temporary-files folder. Raises EOrviException when it cannot be opened or created.
    explicit TOrviWebKernelResourseDB(const QString &AFolder);

    static const QString TableStatement;

    // The mode stored for AUrl's domain, else ADefMode.
    static int GetKernelMode(const QString &AUrl, int ADefMode);
    static void SetKernelMode(const QString &AUrl, int AKernelMode);

    // Raises EOrviException when the file cannot be opened or created.
    static TOrviWebKernelResourseDB &Instance();

protected:
    void CreateTables(const QStringList &AExisting) override;
    QString GetDBFileName() const override;

private:
    QString FFolder;
};
