#pragma once
// What the pages of form-control definitions share: the definition's name
// read-only under "内部ID", its caption under the page's own label, rows of
// the page's own below them and the description "描述" at the bottom. Every
// change of a tracked control outside loading marks the page changed;
// InitDefine keeps the definition and loads the page quietly. A page edits
// the definition in place, so a save writes straight into the editor's
// working formula; Save answers no object.

#include "OrviFormCtrlDefineBaseView.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QString;

class TOrviFormCtrlDefinePage : public TOrviFormCtrlDefineBaseView
{
public:
    TOrviFormCtrlDefinePage(QWidget *AOwner, const QString &ACaptionLabel);

    // Keeps the definition, then LoadDefine inside the update bracket.
    void InitDefine(TOrviFormCtrlDefine *ACtrlDefine) override;

protected:
    // Fills the page from the definition; the base fills name, caption and description.
    virtual void LoadDefine(TOrviFormCtrlDefine &ADefine);
    // The trimmed description into the definition.
    void SaveDesc(TOrviFormCtrlDefine &ADefine) const;

    // A row labelled ALabel (its label named ALabelName) above the description.
    QLabel *AddRow(const char *ALabelName, const QString &ALabel, QWidget *AField);
    template <class T>
    T *AddField(const char *AName, const char *ALabelName, const QString &ALabel)
    {
        auto *field = new T(this);
        field->setObjectName(QString::fromLatin1(AName));
        AddRow(ALabelName, ALabel, field);
        return field;
    }
    QCheckBox *AddCheckBox(const char *AName, const QString &ACaption);

    void TrackChanges(QLineEdit &AEdit);
    void TrackChanges(QCheckBox &ABox);
    void TrackChanges(QComboBox &ABox);
    // Marks the page changed unless it is loading.
    void EditChanged();

    // Enter in AEdit focuses ANext; other typed keys pass AKeyRule (any
    // key when none is given).
    static void FocusOnEnter(QLineEdit &AEdit, QWidget &ANext,
                             std::function<bool(QChar AKey, const QLineEdit &AEdit)> AKeyRule = {});
    // Focuses AField and shows AMessage captioned "警告"; false.
    static bool RefuseAt(QWidget &AField, const QString &AMessage);

    QLineEdit *edtName = nullptr;
    QLineEdit *edtCaption = nullptr;
    QPlainTextEdit *mmoDesc = nullptr;

private:
    QFormLayout *FRows = nullptr;
};

class TOrviDataSourceDefine;

// The pages of listeners of data that arrives from outside the form: the
// data name, a note on where it comes from, and "视图在激活时才生效".
class TOrviDataSourceDefinePage : public TOrviFormCtrlDefinePage
{
public:
    using TOrviFormCtrlDefinePage::TOrviFormCtrlDefinePage;

protected:
    // The data name row (its label lblDataName), the note (lblNote) and the check box.
    void AddDataNameRows(QWidget *AField);
    void LoadDefine(TOrviFormCtrlDefine &ADefine) override;
    // The check box and the description.
    void SaveDataSource(TOrviDataSourceDefine &ADefine) const;

    QLabel *lblDataName = nullptr;
    QLabel *lblNote = nullptr;
    QCheckBox *chkActivate = nullptr;
};
