#pragma once
// "有效性校验": the current field's two validation rules, a type range (an
// operator and one or two bounds) and a pattern with the hint shown when a
// value does not match, picked from the examples or tried in the test
// dialog. Boolean fields have no rules.

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TOrviFieldMap;
class TOrviTableViewRegExExamples;
class TTableMapFieldPages;

class TTableMapValidatePage
{
public:
    TTableMapValidatePage(TTableMapFieldPages &APages, QTabWidget &APageControl);
    ~TTableMapValidatePage();

    QWidget &Page() const { return *FPage; }
    void Refresh(TOrviFieldMap *AField);
    // The field's type range, when it has one; a failure first runs
    // ABeforeHint, which shows the field on this page.
    bool CheckTypeRange(TOrviFieldMap &AField, const std::function<void()> &ABeforeHint);

private:
    void CreateTypePanel();
    void CreatePatternPanel();
    void ConnectControls();
    void ShowSecondValue(int AOperator);
    void ExampleChosen(int AIndex);
    void TestPattern();

    TTableMapFieldPages &FPages;
    std::unique_ptr<QWidget> FPage;
    std::unique_ptr<TOrviTableViewRegExExamples> FRegExExampleCtrlor;
    QWidget *pnlTypeValidate = nullptr;
    QLabel *lblTypeCaption = nullptr;
    QComboBox *cbbOperator = nullptr;
    QLineEdit *edtMin = nullptr;
    QWidget *pnlMax = nullptr;
    QLineEdit *edtMax = nullptr;
    QWidget *pnlRegExValidate = nullptr;
    QComboBox *cbbRegExExamples = nullptr;
    QLineEdit *edtPattern = nullptr;
    QPushButton *btnRegExTest = nullptr;
    QPlainTextEdit *mmoHint = nullptr;
};
