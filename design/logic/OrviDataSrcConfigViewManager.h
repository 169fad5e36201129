#pragma once
// The data-source panel: where the rows of an operation come from. A host
// view (a graph code block page, the assign-value view) hands the panel its
// type box, expand button, configuration area and title row, and the
// procedure whose data source is configured (IOrviDataSrcDefineConfig).
//
// The type box offers one entry per kind of source, each with an item
// controller that keeps a copy procedure of its kind for as long as the
// panel lives; the chosen entry's copy is edited in the configuration
// view the register gives for it (OrviProcedureViewRegister.h), and saving
// hands the copy's data source to the host procedure. Switching entries
// keeps every copy, so switching back shows what was last edited there.
// An entry whose view cannot be made shows why in the configuration area.
//
// The host's event decides the clipboard and device entries, so the host
// receives its event (InitEvent) before it builds the panel. Programmatic
// selections never count as the user's: only a choice in the box fires
// OnChanged. Everything handed in is borrowed. Main thread.

#include <QtCore/QMetaObject>
#include <QtCore/QPoint>

#include <functional>
#include <memory>
#include <vector>

class IOrviBizClass;
class IOrviDataSrcDefineConfig;
class QAbstractButton;
class QLabel;
class QWidget;
class TOrviClientDefineBaseView;
class TOrviClientProcedure;
class TOrviDataSrcConfigView;
class TOrviDataSrcDefine;
class TOrviImageComboBox;
class TOrviObjectField;
class TOrviDataSrcConfigViewManager;

// Shows (true) or hides the host's configuration area.
using TOrviSetDataSrcViewVisible = std::function<void(bool AVisible)>;

// One entry of the type box.
class TOrviDataSrcItemController
{
public:
    explicit TOrviDataSrcItemController(TOrviDataSrcConfigViewManager &AContent) : FContent(AContent) {}
    virtual ~TOrviDataSrcItemController() = default;
    TOrviDataSrcItemController(const TOrviDataSrcItemController &) = delete;
    TOrviDataSrcItemController &operator=(const TOrviDataSrcItemController &) = delete;

    // The entry was just chosen: the host takes the entry's kind of source.
    virtual void InitData() = 0;
    virtual void UpdateView() = 0;
    // Shows the source the host held when the panel opened; false when
    // this entry cannot show it.
    virtual bool UpdateViewByInitDataSrc(TOrviDataSrcDefine *ADataSrc) = 0;
    // Another entry was chosen.
    virtual void Clear() = 0;
    virtual bool CheckSave() { return true; }
    virtual void Save() = 0;
    virtual IOrviBizClass *GetDataSrcClass() { return nullptr; }
    // Whether the entry stands for ADataSrc (none: no source).
    virtual bool Match(const TOrviDataSrcDefine *ADataSrc) const = 0;

protected:
    TOrviDataSrcConfigViewManager &FContent;
};

// "无": no data source.
class TOrviNoneDataSrcController : public TOrviDataSrcItemController
{
public:
    using TOrviDataSrcItemController::TOrviDataSrcItemController;

    void InitData() override {}
    void UpdateView() override { Clear(); }
    bool UpdateViewByInitDataSrc(TOrviDataSrcDefine *) override;
    void Clear() override;
    void Save() override {}
    bool Match(const TOrviDataSrcDefine *ADataSrc) const override { return !ADataSrc; }
};

// An entry with a source of one kind (its kind word, SrcType), edited on
// a copy procedure in the kind's view. A copy that is no data-source
// procedure stands for a kind the client cannot make yet: it has no
// source, and its view fails with the register's message.
class TOrviHasDataSrcController : public TOrviDataSrcItemController
{
public:
    TOrviHasDataSrcController(TOrviDataSrcConfigViewManager &AContent,
                              std::unique_ptr<TOrviClientProcedure> ADataSrcCopyProcudre, const QString &ASrcType);
    ~TOrviHasDataSrcController() override;

    void InitData() override;
    void UpdateView() override { RebuildView(); }
    bool UpdateViewByInitDataSrc(TOrviDataSrcDefine *ADataSrc) override;
    void Clear() override;
    bool CheckSave() override;
    void Save() override;
    IOrviBizClass *GetDataSrcClass() override;
    bool Match(const TOrviDataSrcDefine *ADataSrc) const override;

protected:
    // The copy's source; none for a kind the client cannot make yet.
    TOrviDataSrcDefine *CopyDataSrc() const;
    // Frees the view, then embeds a new one of the copy; a view that cannot
    // be made leaves the register's message in the configuration area.
    void RebuildView();

private:
    void FreeView();

    // Declared before the view, which edits it.
    std::unique_ptr<TOrviClientProcedure> FDataSrcCopyProcudre;
    QString FSrcType;
    std::unique_ptr<TOrviDataSrcConfigView> FDataSrcConfigView;
};

// "本表单" and one entry per table of the template: the rows of that table.
class TOrviSelfDataController : public TOrviHasDataSrcController
{
public:
    // AField stands for the table.
    TOrviSelfDataController(TOrviDataSrcConfigViewManager &AContent, const TOrviObjectField &AField);

    // This-form data of this table.
    bool Match(const TOrviDataSrcDefine *ADataSrc) const override;
};

// The entries by their index in the type box; owns the controllers.
class TOrviDataSrcControllerList
{
public:
    void AddController(int AIndex, std::unique_ptr<TOrviDataSrcItemController> AController);
    // None outside the entries.
    TOrviDataSrcItemController *GetController(int AIndex) const;
    // The first entry that stands for ADataSrc, in index order; none when no entry does.
    TOrviDataSrcItemController *FindDataSrcController(const TOrviDataSrcDefine *ADataSrc) const;
    int FindIndex(const TOrviDataSrcItemController *AController) const;

private:
    std::vector<std::unique_ptr<TOrviDataSrcItemController>> FControllers;
};

class TOrviDataSrcConfigViewManager
{
public:
    // AOwnerView gives the template, the event and the context of the views.
    TOrviDataSrcConfigViewManager(IOrviDataSrcDefineConfig &ADataSrcDefineConfig,
                                  TOrviClientDefineBaseView &AOwnerView);
    ~TOrviDataSrcConfigViewManager();
    TOrviDataSrcConfigViewManager(const TOrviDataSrcConfigViewManager &) = delete;
    TOrviDataSrcConfigViewManager &operator=(const TOrviDataSrcConfigViewManager &) = delete;

    // Keeps the controls, fills the type box (on "无") and wires the box and
    // the expand button, which shows or hides the area in turn.
    void InitCtrl(TOrviImageComboBox &ADataSrcCbb, QAbstractButton &ADataSrcExplandBtn, QWidget &ADataSrcConfigParent,
                  QWidget &ADataSrcTitleParent, TOrviSetDataSrcViewVisible ADataSrcViewVisibleProc);
    // Shows the host's source. One that no entry can show is removed from
    // the host, after telling why for clipboard and this-form data.
    void InitView();
    bool CheckSave();
    // Hands the edits to the host; a source left empty is removed.
    void Save();
    // Of the chosen entry; none without one.
    IOrviBizClass *GetDataSrcClass() const;

    // After a choice in the box and after each edit in its view.
    std::function<void()> OnChanged;

    // For the item controllers.
    IOrviDataSrcDefineConfig &DataSrcDefineConfig() const { return FDataSrcDefineConfig; }
    TOrviClientDefineBaseView &OwnerView() const { return FOwnerView; }
    QWidget &DataSrcConfigParent() const { return *FDataSrcConfigParent; }
    QWidget &DataSrcTitleParent() const { return *FDataSrcTitleParent; }
    // Where views put the controls they lend to the title row: right of the
    // type box by five pixels, one below its top.
    QPoint DataSrcConfigCtrlStartPos() const;
    void SetDataSrcViewVisible(bool AVisible) const;
    // Shows AView in the configuration area, or, without a view, AMessage.
    void PlaceView(QWidget *AView, const QString &AMessage = QString());
    void DataSrcViewChanged();

private:
    void AddEntry(const QString &AText, int AImageIndex, int AIndent,
                  std::unique_ptr<TOrviDataSrcItemController> AController);
    void FillDataSrcCbb();
    void DataSrcCbbChange(int AIndex);
    // Selects the entry without counting it as a choice.
    void SelectEntry(TOrviDataSrcItemController *AController);
    void RemoveUnofferedDataSrc(const TOrviDataSrcDefine &ADataSrc);

    IOrviDataSrcDefineConfig &FDataSrcDefineConfig;
    TOrviClientDefineBaseView &FOwnerView;
    QWidget *FDataSrcTitleParent = nullptr;
    TOrviDataSrcControllerList FControllerMapList;
    TOrviDataSrcItemController *FCurDataSrcController = nullptr;
    TOrviImageComboBox *FDataSrcCbb = nullptr;
    QWidget *FDataSrcConfigParent = nullptr;
    TOrviSetDataSrcViewVisible FDataSrcViewVisibleProc;
    // Why the chosen entry has no view; a child of the configuration area.
    QLabel *FViewMessage = nullptr;
    std::vector<QMetaObject::Connection> FConnections;
};
