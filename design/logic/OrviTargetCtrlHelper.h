#pragma once
// The selector of the window in which a procedure opens a form: a box of
// seven targets and, for "指定名称窗口", a box of its own holding the
// window's name as an expression (edited through the view's expression
// editor, never typed). The helper wires both boxes; edits while the view
// fills its controls (the update controller's bracket) fire nothing.

#include <QtCore/QString>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QToolButton;
class TExpressView;
class TOrviUpdateController;
class TParamProcedureView;

class TOrviTargetCtrlHelper
{
public:
    TOrviTargetCtrlHelper(QComboBox &ATargetCbb, QLineEdit &ACustomTargetEdit, QToolButton &ACustomTargetButton,
                          TOrviUpdateController &AUpdateCtrler);

    // The row "目标窗口" (cbbTarget, edtBtnTagetWindow) appended to AView's
    // layout, with a helper that marks AView changed and edits through its
    // parameter expression editor.
    static std::unique_ptr<TOrviTargetCtrlHelper> AddTargetRow(TParamProcedureView &AView);

    // The target value of the current item: the custom box's text for the last one.
    QString GetTarget() const;
    // Selects the item of ATarget, or the last one with ATarget in the custom box.
    void UpdateView(const QString &ATarget);
    // Fills ABox with the seven items.
    static void InitTargetCbb(QComboBox &ABox);

    std::function<void()> OnChanged;
    // The editor of the custom box; none leaves the box as it is.
    std::function<TExpressView *()> OnGetExpressionView;

private:
    void TargetChanged();
    void UpdateCustomVisible();
    void EditCustomTarget();

    QComboBox &FTargetCbb;
    QLineEdit &FCustomTargetEdit;
    QToolButton &FCustomTargetButton;
    TOrviUpdateController &FUpdateCtrler;
};
