#pragma once
// Turns an old-format join-on data source (a list of table paths and a flat
// list of field pairs) into table joins of the current format. The tables
// are ordered by how many pairs use them, the own template first; each pair
// becomes a condition of the later of its two tables, its sides exchanged
// in the old definition when it named the later table first. Version 1
// pair paths that name a table by its property name are rewritten first.
//
// Raises, and leaves the conversion half done, when a path does not load
// ("无法加载[<path>]的业务对象."), or when a pair joins a table to itself
// (the same table join, or two tables of one template). Main thread only.

#include <QtCore/QString>

class IOrviBizClass;
class IOrviBizClassLoader;
class IOrviBizTemplate;
class TJoinOnFieldAssociated;
class TOrviJoinOnDataSrcDefine;
class TOrviOldJoinOnDataSrcDefineV1_2;
class TOrviTableJoinOn;

class TJoinOnDataSrcOldVersionConverter
{
public:
    // Both are borrowed; ALocalTemplate may be null.
    TJoinOnDataSrcOldVersionConverter(IOrviBizTemplate *ALocalTemplate, IOrviBizClassLoader &ALoader)
        : FLocalTemplate(ALocalTemplate), FLoader(ALoader)
    {
    }

    // AFullTablePath matches pair paths to tables by their whole path, else
    // by their template part.
    void ConvertToNewVersion(bool AFullTablePath, TOrviOldJoinOnDataSrcDefineV1_2 &AOldVersion,
                             TOrviJoinOnDataSrcDefine &ANewVersion) const;

    // The template and the table a path names, piece by piece through the
    // tables' detail tables; false when a piece names none.
    bool ResolveTablePath(const QString &APath, IOrviBizTemplate *&ATemplate, IOrviBizClass *&ABizClass) const;

private:
    void RewriteVersion1Paths(TOrviOldJoinOnDataSrcDefineV1_2 &AOldVersion) const;
    void CheckPathsLoad(const TOrviOldJoinOnDataSrcDefineV1_2 &AOldVersion) const;
    void CreateTableJoins(const TOrviOldJoinOnDataSrcDefineV1_2 &AOldVersion,
                          TOrviJoinOnDataSrcDefine &ANewVersion) const;
    void AddJoinOn(bool AFullTablePath, int APairIndex, TOrviTableJoinOn &APair,
                   TOrviJoinOnDataSrcDefine &ANewVersion) const;
    void FillSide(TJoinOnFieldAssociated &ASide, const QString &APath, const QString &AFieldName) const;
    bool IsLocalTemplateName(const QString &ATemplatePart) const;

    IOrviBizTemplate *FLocalTemplate;
    IOrviBizClassLoader &FLoader;
};
