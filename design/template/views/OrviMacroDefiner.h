#pragma once
// The print macros of a designed form, offered by the page setup dialog
// for headers and footers: a custom expression over the form, or a field of
// its master table. Main thread only.

#include <QtCore/QStringList>

class TTemplateDesignView;

class IOrviMacroDefiner
{
public:
    virtual ~IOrviMacroDefiner() = default;

    // Lets the user write an expression; true with its trimmed text when it
    // was confirmed and is not empty (AMacro is cleared first).
    virtual bool GetMacro(QString &AMacro) = 0;
    // Adds the caption of every field of the master table, in field order.
    virtual void GetFormMacroList(QStringList &AMacroList) = 0;
    virtual QString GetFormMacroPrefix() = 0;
};

// The design view's macros: the expression editor over its own form.
class TOrviMacroDefiner : public IOrviMacroDefiner
{
public:
    explicit TOrviMacroDefiner(TTemplateDesignView &ADesignView) : FDesignView(ADesignView) {}

    bool GetMacro(QString &AMacro) override;
    void GetFormMacroList(QStringList &AMacroList) override;
    // "本表单.".
    QString GetFormMacroPrefix() override;

private:
    TTemplateDesignView &FDesignView;
};
