#pragma once
// The business-class view of tables and templates: fields, expressions,
// formulas and designers see a table, or a whole template, as something with
// a name, a caption, a path in expressions, fields (base property
// definitions) and child tables (object property definitions). A template
// answers the business-class questions for its master table. Objects behind
// these interfaces are freed by their owners: a pointer to one never keeps
// it alive.

#include <QtCore/QString>

#include <cstdint>

class IOrviBizTemplate;
class TOrviField;
class TOrviObjectField;

// How a table's records are laid out on the sheet.
enum TOrviFillDirection : std::uint8_t { lfdNone, lfdVect, lfdHorz, lfdCross };

class IOrviBizClass
{
public:
    virtual ~IOrviBizClass() = default;

    // The implementing object, for identity comparisons.
    virtual const void *GetBizObject() const = 0;
    // The property definition of the AIndex-th child class, or null.
    virtual TOrviObjectField *GetObjPropDefine(int AIndex) const = 0;
    virtual TOrviField *GetBasePropDefine(int AIndex) const = 0;
    // -1 when the field is not one of this class.
    virtual int IndexOfBasePropDefine(const TOrviField *AField) const = 0;
    // The first field whose caption (name) equals ignoring case, or null.
    virtual TOrviField *FindBasePropDefineByCaption(const QString &ACaption) const = 0;
    virtual TOrviField *FindBasePropDefineByName(const QString &AName) const = 0;
    virtual int GetBasePropDefineCount() const = 0;
    virtual int GetObjPropDefineCount() const = 0;
    virtual QString GetName() const = 0;
    // The definition that stands for this class itself.
    virtual TOrviObjectField *GetBizClassPropDefine() const = 0;
    virtual TOrviField *GetTreeKeyField() const = 0;
    virtual TOrviField *GetTreeParentKeyField() const = 0;
    virtual bool GetIsTreeStruct() const = 0;
    virtual TOrviFillDirection GetFillDirection() const = 0;
    virtual bool IsStatePropDefine(const TOrviField *AField) const = 0;
    virtual QString GetCaption() const = 0;
    // The expression path of the class, rooted at ARootAlias when not empty.
    virtual QString GetPath(const QString &ARootAlias) const = 0;
    // ABizClass is given and stands for the same table.
    virtual bool IsSame(const IOrviBizClass *ABizClass) const = 0;
    virtual IOrviBizClass *GetParent() const = 0;
    // The template this class is seen as: a template answers itself, its
    // master table its owner template, any other table nothing.
    virtual IOrviBizTemplate *QueryBizTemplate() const { return nullptr; }
};

class IOrviBizTemplate : public IOrviBizClass
{
public:
    // Case-sensitive.
    virtual IOrviBizClass *FindBizClassByName(const QString &AName) const = 0;
    // A table other than the master, ignoring case.
    virtual IOrviBizClass *FindDetailTableByCaption(const QString &ACaption) const = 0;
    // The template itself for its own name, else a detail table.
    virtual IOrviBizClass *FindBizClassByCaption(const QString &ACaption) const = 0;
    virtual IOrviBizClass *FindBizClassOfField(const TOrviField *AField) const = 0;
    virtual QString GetBasePropPath(const TOrviField *AProp) const = 0;
    virtual bool FindBasePropDefineByPath(const QString &AExpression, TOrviField *&AField) const = 0;
    virtual bool FindBasePropDefineByPath(const QString &AExpression, IOrviBizClass *&AFieldBizClass,
                                          TOrviField *&AField) const = 0;
    virtual IOrviBizClass *GetMasterBizClass() const = 0;
    virtual bool IsSame(const IOrviBizTemplate *ATemplate) const = 0;
    using IOrviBizClass::IsSame;
    virtual QString GetTemplateType() const = 0;
};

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

// Finds a table's fields by name or caption, ignoring case; null when absent.
class IOrviFindFieldByNameCaption
{
public:
    virtual ~IOrviFindFieldByNameCaption() = default;
    virtual TOrviField *FindFieldByName(const QString &AName) const = 0;
    virtual TOrviField *FindFieldByCaption(const QString &ACaption) const = 0;
};

class IOrviKeyIndexFieldManager
{
public:
    virtual ~IOrviKeyIndexFieldManager() = default;
    virtual void SetObjIdFieldName(const QString &AName) = 0;
};

// Links a detail table to its master (null unlinks).
class IOrviVirtualTableLink
{
public:
    virtual ~IOrviVirtualTableLink() = default;
    virtual void SetVirtualParent(IOrviBizClass *ATableMap) = 0;
};

// Operations over the business-class interfaces.
class TOrviBizTemplateHelper
{
public:
    TOrviBizTemplateHelper() = delete;

    // ABizClass's path under ALocalTempName when ATemplate is the local
    // template, else under its own root; empty without template or class.
    static QString BuildTablePath(const IOrviBizTemplate *ATemplate, const IOrviBizTemplate *ALocalTemplate,
                                  const IOrviBizClass *ABizClass, const QString &ALocalTempName);
    // Whether AOwner or one of its direct child classes holds AField; a
    // child that holds it replaces AOwner.
    static bool GetBizClass(const TOrviField *AField, IOrviBizClass *&AOwner);
    static bool HasDetailTable(const IOrviBizTemplate *ATemplate);
    // A detail table other than the attachment table ("附件") exists.
    static bool HasFormFillDetailTable(const IOrviBizTemplate *ATemplate);
};
