#pragma once
// The business-class view of tables and templates. Objects behind these
// interfaces are freed by their owners: a pointer to one never keeps it alive.

#include <QtCore/QString>

// Tells whether a caption may be given to an object (fields of a table,
// tables of a template). The object only identifies the asker, which never
// clashes with itself; it may be null when nobody in particular asks.
class IOrviCaptionUnique
{
public:
    virtual ~IOrviCaptionUnique() = default;
    virtual bool IsUniqueCaption(const void *AObject, const QString &ACaption) = 0;
    // A caption derived from ACaption that IsUniqueCaption accepts.
    virtual QString GetUniqueCaption(const void *AObject, const QString &ACaption) = 0;
};

class IOrviBizClass
{
public:
    virtual ~IOrviBizClass() = default;
};
