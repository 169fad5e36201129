#pragma once
// "测试": the designer tries a field's pattern on a text of its own,
// choosing among the pattern examples, before taking pattern and hint.

#include "ApiView.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TOrviTableViewRegExExamples;

class TRegExTestView : public TApiView
{
    Q_OBJECT
public:
    explicit TRegExTestView(QWidget *AOwner = nullptr);
    ~TRegExTestView() override;

    // Shown modally with the pattern and hint; on OK both take what the
    // dialog shows. True on OK.
    static bool Execute(QString &APattern, QString &AHint);

private:
    void ExampleChosen(int AIndex);
    // "匹配成功", or the hint when the trimmed text does not match.
    void TestMatch();

    std::unique_ptr<TOrviTableViewRegExExamples> FExamples;
    QComboBox *cbbExamples = nullptr;
    QLineEdit *edtPattern = nullptr;
    QPlainTextEdit *mmoHint = nullptr;
    QPlainTextEdit *mmoTestText = nullptr;
    QPushButton *btnTest = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};
