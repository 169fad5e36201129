#pragma once
// The components of a form being designed, as the client formula editor
// sees them: a field's label and its input style, a grid sheet, a browser
// sheet and the form itself. Each is a form control definition whose class
// is registered with the property registry, so that the editor offers the
// class's properties; name, caption and description are set by whoever
// makes it. They are reference counted: the design view keeps the ones it
// handed out, and a holder may keep its own references. Main thread only.

#include "OrviControlIntfs.h"
#include "OrviFormCtrlDefine.h"

class TOrviFieldMap;
class TOrviTableMap;

// The part every component shares: the class name is the kind the
// designer lists ("数据项标签", ...).
class TOrviDesignCtrlSupport : public TOrviFormCtrlDefine, public IOrviCtrlSupport
{
public:
    bool IsRefCounted() override { return true; }
    QString GetName() override { return Name(); }
    QString GetCaption() override { return TOrviFormCtrlDefine::GetCaption(); }
    using TOrviFormCtrlDefine::GetCaption;
};

// A field's support: the master table's field is named and captioned by
// itself, another table's field "<table>.<field>"; its description is the
// field's display name.
class TOrviFieldCtrlBaseSupport : public TOrviDesignCtrlSupport
{
public:
    static const TOrviClassRecord Class;
    const TOrviClassRecord &ClassRecord() const override { return Class; }

    // ASuffix follows the name (".lbl", ".style").
    void InitField(const TOrviTableMap &ATable, bool IsMasterTable, const TOrviFieldMap &AField,
                   const QString &ASuffix);
};

class TOrviFieldLabelSupport : public TOrviFieldCtrlBaseSupport
{
public:
    static const TOrviClassRecord Class;
    static void RegisterClass(IClassInfoRegister *AInfo);
    static QString Kind() { return QStringLiteral("数据项标签"); }
    const TOrviClassRecord &ClassRecord() const override { return Class; }
    QString CtrlClassName() const override { return Kind(); }
};

class TOrviFieldInputStyleSupport : public TOrviFieldCtrlBaseSupport
{
public:
    static const TOrviClassRecord Class;
    static void RegisterClass(IClassInfoRegister *AInfo);
    static QString Kind() { return QStringLiteral("数据项样式"); }
    const TOrviClassRecord &ClassRecord() const override { return Class; }
    QString CtrlClassName() const override { return Kind(); }
};

class TOrviGridPanelSupport : public TOrviDesignCtrlSupport
{
public:
    static const TOrviClassRecord Class;
    static void RegisterClass(IClassInfoRegister *AInfo);
    static QString Kind() { return QStringLiteral("表格"); }
    const TOrviClassRecord &ClassRecord() const override { return Class; }
    QString CtrlClassName() const override { return Kind(); }
};

class TOrviBrowserSupport : public TOrviDesignCtrlSupport
{
public:
    static const TOrviClassRecord Class;
    static void RegisterClass(IClassInfoRegister *AInfo);
    static QString Kind() { return QStringLiteral("浏览器"); }
    const TOrviClassRecord &ClassRecord() const override { return Class; }
    QString CtrlClassName() const override { return Kind(); }
};

// Named "selfForm", captioned and described "本表单".
class TOrviSelfFormSupport : public TOrviDesignCtrlSupport
{
public:
    static const TOrviClassRecord Class;
    static void RegisterClass(IClassInfoRegister *AInfo);
    static QString Kind() { return QStringLiteral("本表单"); }
    TOrviSelfFormSupport();
    const TOrviClassRecord &ClassRecord() const override { return Class; }
    QString CtrlClassName() const override { return Kind(); }
};

// The five classes with the property registry; a second call registers nothing.
void RegisterDesignCtrlSupports();
