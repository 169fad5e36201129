#pragma once
// Keeps a template's own data interfaces in step when a table or a field is
// given a new caption. Drop lists, tree selects and list selects that read
// from the template's tables name them by paths ("本模板.订单明细.数量"), in
// their structure and inside filter and expression texts; a synchronizer
// rewrites those references in place. Texts are rewritten with
// TOrviExpressionHelper::ReplaceObjName (whole names, any case); a value
// counts as changed when the result differs from it ignoring case. Given
// the template's name, a path under "本模板" is also followed where it is
// written with that name ("销售订单.订单明细"). Specs of other kinds,
// fixed-value lists and references to other tables are left alone. Main
// thread only.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>
#include <vector>

class TOrviDataSpecDefine;
class TOrviDataSpecFilterManager;
class TOrviDropListDataSpecDefine;
class TOrviListSelectDefine;
class TOrviTemplateFunctions;
class TOrviTreeSelectDataSpecDefine;

class TOrviDataSpecCaptionSynchronizer
{
public:
    virtual ~TOrviDataSpecCaptionSynchronizer() = default;

    // By the spec's kind: drop list, list select, tree select.
    void Synchronize(TOrviDataSpecDefine &ADataSpec);

protected:
    virtual void SynchronizeDropList(TOrviDropListDataSpecDefine &ADropList) = 0;
    virtual void SynchronizeListSelect(TOrviListSelectDefine &AListSelect) = 0;
    virtual void SynchronizeTreeSelect(TOrviTreeSelectDataSpecDefine &ATreeSelect) = 0;

    // Old and new paths, the first as given, then its spelling with the template's name.
    using TPathPairs = std::vector<std::pair<QString, QString>>;

    // A path and, when it lies under "本模板", the same under ATemplateName.
    static QStringList PathSpellings(const QString &APath, const QString &ATemplateName);
    static TPathPairs PathPairs(const QString &AOld, const QString &ANew, const QString &ATemplateName);
    // AText with the first old path it names replaced; true when it changed.
    static bool Replace(QString &AText, const TPathPairs &APaths);
    // The list select's filter text and every list field's expression.
    static void ReplaceListTexts(TOrviListSelectDefine &AListSelect, const TPathPairs &APaths);
    // The expression of an expression filter, else both values of every item.
    static void ReplaceFilterValues(TOrviDataSpecFilterManager &AFilter, const TPathPairs &APaths);
};

// A table's path ("本模板.<caption>") changed.
class TOrviDataSpecTableCaptionSynchronizer : public TOrviDataSpecCaptionSynchronizer
{
public:
    void Init(const QString &AOldTablePath, const QString &ANewTablePath, const QString &ATemplateName = QString());

protected:
    void SynchronizeDropList(TOrviDropListDataSpecDefine &ADropList) override;
    void SynchronizeListSelect(TOrviListSelectDefine &AListSelect) override;
    void SynchronizeTreeSelect(TOrviTreeSelectDataSpecDefine &ATreeSelect) override;

private:
    bool ReplacePath(QString &APath) const { return Replace(APath, FTablePaths); }
    bool SynchronizeJoins(TOrviListSelectDefine &AListSelect) const;
    bool SynchronizeOldJoins(TOrviListSelectDefine &AListSelect) const;

    TPathPairs FTablePaths;
};

// A field of the table at a path got a new caption.
class TOrviDataSpecFieldCaptionSynchronizer : public TOrviDataSpecCaptionSynchronizer
{
public:
    void Init(const QString &ATablePath, const QString &AOldField, const QString &ANewField,
              const QString &ATemplateName = QString());

protected:
    void SynchronizeDropList(TOrviDropListDataSpecDefine &ADropList) override;
    void SynchronizeListSelect(TOrviListSelectDefine &AListSelect) override;
    void SynchronizeTreeSelect(TOrviTreeSelectDataSpecDefine &ATreeSelect) override;

private:
    bool IsMyTable(const QString &ATablePath) const;
    // A field name equal to the old caption (any case) takes the new one.
    void RenameField(QString &AFieldName) const;
    void RewriteFilter(TOrviDataSpecFilterManager &AFilter) const;
    void SynchronizeJoinSides(TOrviListSelectDefine &AListSelect) const;

    QStringList FTablePaths;
    QString FOldField;
    QString FNewField;
    TPathPairs FFieldPaths;
};

class TOrviTemplateFuncsSynchronizer
{
public:
    TOrviTemplateFuncsSynchronizer() = delete;

    // Every spec of the list, in list order.
    static void SynchronizeTableCaption(TOrviTemplateFunctions &AFunction, const QString &AOldTablePath,
                                        const QString &ANewTablePath, const QString &ATemplateName = QString());
    static void SynchronizeFieldCaption(TOrviTemplateFunctions &AFunction, const QString &ATablePath,
                                        const QString &ANewField, const QString &AOldField,
                                        const QString &ATemplateName = QString());
};
