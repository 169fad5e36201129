#pragma once
// Seams of the template model that higher layers fill: the designer loads
// business classes by path, and the user template resolves field expressions
// and finds its table maps.

#include <QtCore/QString>

class IOrviBizClass;
class IOrviBizTemplate;
class TOrviField;
class TOrviTableMap;

class IOrviBizClassLoader
{
public:
    virtual ~IOrviBizClassLoader() = default;
    // The template and the table a path names; false, both null, when it
    // cannot load them.
    virtual bool SafeLoadBizClass(const QString &APath, IOrviBizTemplate *&ATemplate, IOrviBizClass *&ABizClass) = 0;
};

class IOrviFieldMapExpression
{
public:
    virtual ~IOrviFieldMapExpression() = default;
    // The field an expression names, or null.
    virtual TOrviField *FindFieldByExpress(const QString &AExpression) const = 0;
    // The expression of a field; empty when it has none.
    virtual QString GetFiledMapExpress(const TOrviField *AField) const = 0;
};

class IOrviTableMapExpression
{
public:
    virtual ~IOrviTableMapExpression() = default;
    // The first table map, master included, with that caption ignoring case; null when absent.
    virtual TOrviTableMap *FindTableMapByCaption(const QString &ACaption) const = 0;
};
