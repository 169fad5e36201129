#pragma once
// The small skip-or-cancel question "冲突解决" asked when something read
// does not fit what it is read into: "跳过" goes on, "取消" stops, and the
// box "后面使用相同处理" asks for the same answer to later conflicts of the
// kind. Main thread only.

#include "ApiView.h"

class QCheckBox;
class QLabel;
class QPushButton;

class TConflictSolveView : public TApiView
{
    Q_OBJECT
public:
    explicit TConflictSolveView(QWidget *AOwner = nullptr);

    // True when "跳过" was chosen; only then does IsSameSolveLater take the
    // box's state.
    static bool Execute(const QString &ACaption, const QString &ADescription, bool &IsSameSolveLater);

    void InitView(const QString &ACaption, const QString &ADescription, bool IsSameSolveLater);

    QLabel *lbl1 = nullptr;
    QCheckBox *chkSameSolveLater = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
