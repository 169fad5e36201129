#pragma once
// The base of the join-on editor and its conversion and repair views: it
// holds the own template and turns business classes and table paths into
// the texts those views show, the own template written as "本模板".

#include "OrviBaseDlg.h"

class IOrviBizClass;
class IOrviBizTemplate;

class TOrviBizClassDlg : public TOrviBaseDlg
{
    Q_OBJECT
public:
    using TOrviBaseDlg::TOrviBaseDlg;

    IOrviBizTemplate *LocalTemplate() const { return FLocalTemplate; }
    // Borrowed; may be null.
    void SetLocalTemplate(IOrviBizTemplate *ATemplate) { FLocalTemplate = ATemplate; }

    // True when an own template is set and ATemplate is the same template.
    bool IsLocalTemplate(const IOrviBizTemplate *ATemplate) const;
    // The template at the top of the class's parent chain, or null when the
    // top is no template.
    static IOrviBizTemplate *GetBizClassTemplate(const IOrviBizClass *ABizClass);
    // The class's path, rooted at "本模板" when it belongs to the own template.
    QString GetBizClassPath(const IOrviBizClass *ABizClass) const;
    // The path with the own template's name, where it stands as a whole
    // name, written as "本模板".
    QString GetDisplayTablePath(const QString &ATablePath) const;
    // The class's path when there is a class, else the table path, both as
    // the views show them.
    QString GetDisplayText(const IOrviBizClass *ABizClass, const QString &ATablePath) const;

protected:
    IOrviBizTemplate *FLocalTemplate = nullptr;
};
