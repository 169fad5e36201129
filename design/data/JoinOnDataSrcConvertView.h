#pragma once
// "旧版数据源转换": converts a join-on data source of version 1 or 2 to
// version 3. Convert first tries silently; only when that fails, or when the
// result does not check, the wizard shows: page 1 repairs the old tables
// and pairs, page 2 the converted table joins. The wizard works on a clone
// and writes it back only when it succeeds. Main thread only.

#include "OrviBizClassDlg.h"

class QLabel;
class QPushButton;
class TJoinOnDataSrcNewVersionFixView;
class TJoinOnDataSrcOldVersionFixView;
class TOrviJoinOnDataSrcDefine;
class TOrviTemplateTableLoader;

class TJoinOnDataSrcConvertView : public TOrviBizClassDlg
{
    Q_OBJECT
public:
    explicit TJoinOnDataSrcConvertView(QWidget *AOwner = nullptr);
    ~TJoinOnDataSrcConvertView() override;

    // True when the definition now holds the converted table joins and
    // reads version 3; false (the wizard cancelled) leaves it unchanged.
    static bool Convert(IOrviBizTemplate *ALocalTemplate, TOrviJoinOnDataSrcDefine &AJoinOnDataSrc,
                        TOrviTemplateTableLoader &ABizClassLoader);

    // The definition (the clone being converted) and the loader are borrowed.
    void InitView(IOrviBizTemplate *ALocalTemplate, TOrviJoinOnDataSrcDefine &AJoinOnDataSrc,
                  TOrviTemplateTableLoader *ABizClassLoader);

    // Null until made; both are children of the wizard.
    TJoinOnDataSrcOldVersionFixView *OldJoinOnFixView() const { return FOldJoinOnFixView; }
    TJoinOnDataSrcNewVersionFixView *NewJoinFixView() const { return FNewJoinFixView; }

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    enum class TPage { OldVersion, NewVersion };

    void CreateControls();
    // Converts the clone's old part into its table joins; raises when that
    // fails, then holding the page-1 view that shows why.
    void ConversionStep(bool AFullTablePath);
    // Raises the checker's findings on the clone, after APrefix.
    void CheckConverted(const QString &APrefix) const;
    void btnOkClick();
    void GoToNewVersionPage();
    void Finish();

    TOrviTemplateTableLoader *FBizClassLoader = nullptr;
    TOrviJoinOnDataSrcDefine *FJoinOnDataSrc = nullptr;
    TJoinOnDataSrcOldVersionFixView *FOldJoinOnFixView = nullptr;
    TJoinOnDataSrcNewVersionFixView *FNewJoinFixView = nullptr;
    TPage FPage = TPage::OldVersion;

    QWidget *pnlOldVersionJoinOnDataSrcDefine = nullptr;
    QLabel *Label1 = nullptr;
    QWidget *pnlOldVersionJoinOn = nullptr;
    QWidget *pnlJoinOnDataSrcDefine = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
