#pragma once
// The advanced query of a form list ("高级查询"): one labelled input per
// field of the template's custom filter definition, laid out in columns of
// 285 pixels, either inline above the list or as a modal dialog. Each input
// (TOrviFilterControl) writes the filter item of its field into the custom
// filter manager of the list's query body (borrowed), made on first input
// for the field's name; an input emptied removes the item. Inputs show the
// items the manager already holds, inside the panel's update bracket, so
// that showing writes nothing back. "查询" raises OnOK; "清空" removes every
// item, then raises OnOK. Main thread only.

#include "OrviBaseDlg.h"
#include "OrviFilterExecutor.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TCustomFilterPanelView;
class TOrviCustomFilterDefine;
class TOrviField;
class TOrviFilterDateEdit;
class TOrviFilterItem;
class TOrviFilterManager;

class TOrviFilterControl
{
public:
    // The controls go into the owner panel; an item of the field that the
    // owner's manager holds already is the control's.
    TOrviFilterControl(TOrviField &AField, TCustomFilterPanelView &AOwner);
    virtual ~TOrviFilterControl();
    TOrviFilterControl(const TOrviFilterControl &) = delete;
    TOrviFilterControl &operator=(const TOrviFilterControl &) = delete;

    TOrviField &Field() const { return FField; }
    TOrviFilterItem *FilterItem() const { return FFilterItem; }
    // Made on first use for the field's name and added to the manager.
    TOrviFilterItem &GetFilterItem();
    // The item's value in the controls, inside the update bracket.
    void UpdateCtrlValue();
    // The item leaves the manager and is forgotten; with IsUpdateValue the
    // controls show that.
    void ClearFitlerItem(bool IsUpdateValue);

    virtual int GetColSpan() const { return 1; }
    // The control's cell starts there.
    virtual void UpdatePosition(int ALeft, int ATop) = 0;

protected:
    using TExpressions = std::vector<std::pair<TOrviFilterOperator, QString>>;

    virtual void InnerUpdateCtrlValue() {}
    // An input while the owner shows values changes no item.
    bool IsUpdating() const;
    // The item's expressions become these, joined by and; none removes it.
    void SetExpressions(const TExpressions &AExpressions);
    QWidget &Parent() const;

private:
    TCustomFilterPanelView &FOwner;
    TOrviFilterItem *FFilterItem = nullptr;
    TOrviFilterManager &FFilterManager;
    TOrviField &FField;
};

// Text and number fields: the display name and an edit that takes digits
// only for number fields; the trimmed text contains (text and memo fields)
// or equals.
class TOrviTextFilterControl : public TOrviFilterControl
{
public:
    TOrviTextFilterControl(TOrviField &AField, TCustomFilterPanelView &AOwner);
    void UpdatePosition(int ALeft, int ATop) override;

    QLabel *FTitleLbl;
    QLineEdit *FEdt;

protected:
    void InnerUpdateCtrlValue() override;

private:
    void TextChanged();
};

// Boolean fields: a check box whose click sets one equal expression of
// its state ("True" or "False").
class TOrviBoolFilterControl : public TOrviFilterControl
{
public:
    TOrviBoolFilterControl(TOrviField &AField, TCustomFilterPanelView &AOwner);
    void UpdatePosition(int ALeft, int ATop) override;

    QCheckBox *FCheckBox;

protected:
    // One expression: its truth; more: the grey state.
    void InnerUpdateCtrlValue() override;
};

// Date, time and time stamp fields: from (greater than) and to (less or
// equal), either one optional.
class TOrviDataTimeControl : public TOrviFilterControl
{
public:
    TOrviDataTimeControl(TOrviField &AField, TCustomFilterPanelView &AOwner);
    void UpdatePosition(int ALeft, int ATop) override;

    QLabel *FTitleLbl;
    TOrviFilterDateEdit *FStartDateEdt;
    QLabel *FCenterLbl;
    TOrviFilterDateEdit *FEndDateEdt;

protected:
    // One expression shows in the start box, two in both.
    void InnerUpdateCtrlValue() override;

private:
    void DatesChanged();
};

class TCustomFilterPanelView : public TOrviBaseDlg
{
    Q_OBJECT
public:
    static constexpr int ColWidth = 285;
    static constexpr int LineHeight = 35;

    explicit TCustomFilterPanelView(QWidget *AOwner = nullptr);
    ~TCustomFilterPanelView() override;

    // Keeps both (borrowed) and makes one control per field of the definition.
    void InitView(TOrviCustomFilterDefine &AFilterDefine, TOrviFilterManager &AFilterManager);
    // Borderless, filling the container, shown.
    void SetInContainer(QWidget &AParent);
    // A panel of its own, shown modally; true when closed with OK.
    static bool Execute(TOrviCustomFilterDefine &AFilterDefine, TOrviFilterManager &AFilterManager);
    // Places controls and buttons for the width; the height they need (a
    // dialog takes it as its client height).
    int ReAlignCtrls();

    TOrviFilterManager *FilterManager() const { return FFilterManager; }
    const std::vector<std::unique_ptr<TOrviFilterControl>> &ControlList() const { return FControlList; }
    int ColCount() const { return FCol; }

    std::function<void(TCustomFilterPanelView &ASender)> OnOK;
    QPushButton *btnClear;
    QPushButton *btnOK;

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    std::unique_ptr<TOrviFilterControl> CreateCtrl(TOrviField &AField);
    void DoOK();
    void DoClear();

    TOrviCustomFilterDefine *FFilterDefine = nullptr;
    TOrviFilterManager *FFilterManager = nullptr;
    std::vector<std::unique_ptr<TOrviFilterControl>> FControlList;
    int FCol = 1;
};
