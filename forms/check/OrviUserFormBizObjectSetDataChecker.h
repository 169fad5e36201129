#pragma once
// The checks a sheet-grid form's object sets pass before saving: every
// cell's own fill rule, the rows' primary keys, the nodes of a tree table
// and the titles of a cross table. A checker never raises: on the first
// fault it moves the grid to the record (and cell), shows one hint
// ("提示") and answers false. The hint goes to the form's view when the
// check is given one (a silent view logs it), else to a hint layer.
//
// A record's key text is the text of each key cell in cell order, each
// followed by "[orvi8]"; a text of separators alone counts as empty. Keys
// seen are kept in a hash, so a check is linear in the records.

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>
#include <vector>

class IOrviMsgDlg;
class TOrviBizCell;
class TOrviBizField;
class TOrviBizObject;
class TOrviBizObjectSet;
class TOrviCrossBizTable;

class TOrviUserFormBizObjectSetDataChecker
{
public:
    virtual ~TOrviUserFormBizObjectSetDataChecker() = default;

    // The checker of the set's fill direction: cross tables, master tables,
    // detail tables; the hint goes to AHintTarget when given.
    static bool CheckSet(TOrviBizObjectSet &AObjectSet, IOrviMsgDlg *AHintTarget = nullptr);
    template <class TChecker>
    static bool Check(TOrviBizObjectSet &AObjectSet, IOrviMsgDlg *AHintTarget = nullptr)
    {
        TChecker checker;
        checker.SetHintTarget(AHintTarget);
        return checker.InnerCheck(AObjectSet);
    }

    virtual bool InnerCheck(TOrviBizObjectSet &AObjectSet) = 0;
    void SetHintTarget(IOrviMsgDlg *AHintTarget) { FHintTarget = AHintTarget; }

protected:
    void ShowHint(const QString &AText) const;
    IOrviMsgDlg *HintTarget() const { return FHintTarget; }

private:
    IOrviMsgDlg *FHintTarget = nullptr;
};

class TOrviUserFormBizTableDataChecker : public TOrviUserFormBizObjectSetDataChecker
{
public:
    bool InnerCheck(TOrviBizObjectSet &AObjectSet) override;

    // The primary-key fields, auto numbers of the set excepted.
    void Init(TOrviBizObjectSet &AObjectSet);
    bool HasPrimaryKey() const { return !FKeyFieldList.empty(); }
    // The key fields' friendly names joined by ",".
    QString GetKeyFieldsCaption() const;
    void ShowCheckError(TOrviBizObject &ADataBizObj, TOrviBizCell *AErrorCell, const QString &AEror) const;
    // An object without a filled field passes as empty; otherwise the first
    // cell whose fill rule fails gives the error, else the key text is made.
    bool CheckBizObject(TOrviBizObject &ABizObject, bool &AIsEmpty, QString &AErrorText, TOrviBizCell *&AErrorCell,
                        QString &AKeyStr) const;

protected:
    virtual bool CheckKeyValue(TOrviBizObject &ABizObject, bool AIsEmpty, const QString &AKeyStr);
    virtual bool CheckEmptyObject(TOrviBizObject &ABizObject);
    // "主键值不能为空!" on the first key field's cell.
    bool FailEmptyKey(TOrviBizObject &ABizObject) const;
    static bool IsEmptyKey(const QString &AKeyStr);

private:
    bool CheckTreeNodes(TOrviBizObjectSet &AObjectSet) const;

    std::vector<TOrviBizField *> FKeyFieldList;
    QHash<QString, TOrviBizObject *> FKeyList;
};

// A master table: its one object must have a key when the table has keys.
class TOrviSingleBizObjectSetDataChecker : public TOrviUserFormBizTableDataChecker
{
protected:
    bool CheckKeyValue(TOrviBizObject &ABizObject, bool AIsEmpty, const QString &AKeyStr) override;
    bool CheckEmptyObject(TOrviBizObject &ABizObject) override;
};

// The title rows of one part of a cross table, each checked once.
class TOrviPartChecker : public TOrviUserFormBizTableDataChecker
{
public:
    // A failure has shown its error.
    bool CheckObj(TOrviBizObject &APartObj, bool &IsEmpty, QString &ARowKeyStr);

private:
    struct TChecked
    {
        bool IsEmpty;
        QString KeyStr;
    };
    QHash<const TOrviBizObject *, TChecked> FChecked;
};

class TOrviCrossTableDataChecker : public TOrviUserFormBizObjectSetDataChecker
{
public:
    bool InnerCheck(TOrviBizObjectSet &AObjectSet) override;

private:
    bool CheckDataObject(TOrviBizObject &ADataObj, TOrviPartChecker &AVertChecker, TOrviPartChecker &AHorzChecker);

    QHash<QString, TOrviBizObject *> FKeyStrList;
};
