#pragma once
// "选择模板样式": where the designer of a new template chooses the kind of
// layout ("单表格", "多表格-单明细表", "多表格-多明细表") or loads a style file.
// However the dialog closes, a layout comes back: the loaded one, or one
// built for the chosen item (item 0's without a choice). Main thread only.

#include "ApiView.h"

// The file types a style file is imported from.
inline constexpr char OrviStyleFileFilter[] =
    "栖格样式文件(*.qgs;*.vorn)|*.qgs;*.vorn|Excel文件(*.xlsx)|*.xlsx|Excel 97-2003文件(*.xls)|*.xls";

class QListWidget;
class QListWidgetItem;
class QToolButton;
class TOrviFormContent;

// The designer's style layout: loads a style or Excel file.
class IOrviContentLoader
{
public:
    virtual ~IOrviContentLoader() = default;
    virtual TOrviFormContent *LoadFromFile(const QString &AFileName) = 0;
};

// Installs a new content layout into the form layout that will show it.
class IOrviContentInit
{
public:
    virtual ~IOrviContentInit() = default;
    virtual void InitContentLayout(TOrviFormContent *ALayout) = 0;
};

// The space design layout's defaults beyond InitDef.
class IOrviSpaceLayoutInit
{
public:
    virtual ~IOrviSpaceLayoutInit() = default;
    virtual void InitMainAndDetail() = 0;
    virtual void InitMainAndPage() = 0;
};

class TContentLayoutSelector : public TApiView
{
    Q_OBJECT
public:
    explicit TContentLayoutSelector(QWidget *AOwner = nullptr);
    ~TContentLayoutSelector() override;

    // The loader also installs the layouts it builds (IOrviContentInit).
    static TOrviFormContent *Execute(QWidget *AOwner, QWidget *ALayoutOwner, IOrviContentLoader *AContentLayoutLoader);
    static TOrviFormContent *BuildOneGridLayout(QWidget *AOwner, IOrviContentInit *ALayoutInit);
    static TOrviFormContent *BuildSpaceLayout_Main(QWidget *AOwner, IOrviContentInit *ALayoutInit);
    static TOrviFormContent *BuildSpaceLayout_MainDetail(QWidget *AOwner, IOrviContentInit *ALayoutInit);
    static TOrviFormContent *BuildSpaceLayout_MainPageDetail(QWidget *AOwner, IOrviContentInit *ALayoutInit);

    int SelectIndex() const { return FSelectIndex; }
    const QString &LoadFileName() const { return FLoadFileName; }
    QListWidget *lvLayoutStyle = nullptr;
    QToolButton *btnLoadFile = nullptr;

    void lvLayoutStyleDblClick(QListWidgetItem *AItem);
    void btnLoadFileClick();

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    TOrviFormContent *BuildChosen(QWidget *ALayoutOwner, IOrviContentLoader *ALoader) const;

    QString FLoadFileName;
    int FSelectIndex = 0;
};
