#pragma once
// "页面设计": the template designer of shape forms and of the built-in pages
// "login", "about" and "homePage". The template's style file is the JSON
// text of a shape-form scene shown on a draw panel in design status; a
// palette adds controls, a tree shows them beside the property grid, and the
// three reference properties ("权限", "数据项", "数据表") are objects of the
// template while designing and texts in the saved document. The template
// designer base opens, checks and saves. Main thread.

#include "GxNewShapeIntfs.h"
#include "OrviFormTemplateDesignerView.h"

#include <QtCore/QPoint>

#include <memory>
#include <vector>

class QAction;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TExpressView;
class TOrviCtrlEditor;
class TOrviDrawPanel;
class TOrviTempTableMap;
class TShapeDragTree;
class TShapeFormGroupBar;
class TVornTreeGrid;
class IOrviUIControl;
struct TGxShapeClass;

// The designer's document around its draw panel: JSON in and out, style
// files, the palette of control classes, and the reference properties.
class TOrviShapePersistor
{
public:
    explicit TOrviShapePersistor(TOrviDrawPanel &ADrawPanel);

    QString AsJson() const;
    // An empty text or one that is no JSON object leaves the document.
    void SetAsJson(const QString &AValue);
    // Only a regular file of at most 32 MiB is read; anything else reads as empty.
    void LoadFile(const QString &AFileName);
    // UTF-8 without byte-order mark; false when the file cannot be written.
    bool SaveFile(const QString &AFileName) const;

    IOrviUIControl *GetShape(const QString &AName) const;
    // Null for an index outside the palette.
    GxNewShapeIntfs::TShapeRef AddShape(int AClassId, float X, float Y, const QString &AName, bool ACanDel);

    // The palette: thirteen classes, each with its tree image.
    static int PaletteCount();
    static const TGxShapeClass &PaletteClass(int AIndex);
    // -1 for a class outside the palette (a subclass is outside it too).
    static int GetShapeRegisterId(const TGxShapeClass *AShape);
    static int GetShapeImageIndex(const TGxShapeClass *AShape);
    static int GetShapeImageIndex(GxNewShapeIntfs::IShape *AShape);
    static int GetEventImageIndex(const QString &AEventName);

    // Texts of the reference properties into template objects (a field's
    // use count rises by one per control), and back.
    void AttachTemplate(TOrviUserTemplate *ATemplate);
    void DetachTemplate();

    // Every control below the root, the last child first, each followed by
    // its own controls: the walk whose order the designer info lists keep.
    std::vector<IOrviUIControl *> Controls() const;

private:
    TOrviDrawPanel &FDrawPanel;
};

class TShapeFormDesignView : public TOrviFormTemplateDesignerView
{
    Q_OBJECT
public:
    explicit TShapeFormDesignView(QWidget *AOwner = nullptr);
    ~TShapeFormDesignView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-design-shapeform+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("shapeFormDesignView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("界面已做修改,是否保存?"); }
    QWidget *GetMainToolBarCtrl() override;
    bool GetIsChanged() override;
    void StopFormEdit() override;
    bool CheckForm() override;

    TOrviShapePersistor &ShapeDesign() const { return *FDesign; }
    TOrviDrawPanel *DrawPanel() const { return FDrawPanel; }
    IOrviUIControl *SelectShape() const { return FSelectShape; }
    QTreeWidget *ControlTree() const { return FControlTree; }
    QTreeWidget *Palette() const { return FPalette; }
    TVornTreeGrid *PropertyGrid() const { return FGridProperty; }
    TShapeFormGroupBar *GroupBar() const { return FGroupBar; }
    QToolBar *ToolBar() const { return FToolBar; }

    // The palette node's control at a window point of the draw panel (a
    // double click's is (20, 10), a drop's where it fell); null when none was made.
    IOrviUIControl *AddPaletteControl(int APaletteIndex, QPoint AAt = QPoint(20, 10));
    // "actDelete", also the tree's Delete key: the selected control is
    // deleted, the form itself never.
    QAction *DeleteAction() const { return actDelete; }
    // A tree node dragged onto ATarget: the selected node's control goes
    // under the root or a container, never under itself.
    bool CanDropNode(QTreeWidgetItem *ATarget) const;
    void DropNode(QTreeWidgetItem *ATarget);
    // "还原配置" and "导入样式".
    void RestoreConfig();
    void ImportStyle(const QString &AFileName);

    // IOrviFormDesignerInfo.
    bool SelectComponnetID(const QString &AClassName, QStringList &AIDList) override;
    QString GetComponentIDByName(const QString &AName) override;
    QString GetComponentNameByID(const QString &AID) override;
    void GetComponentClasses(bool IsFormList, QStringList &AClassList) override;
    bool GetComponentsFromClassName(const QString &AClassName, std::vector<IOrviCtrlSupport *> &AComponentList,
                                    bool &IsSingleton) override;
    IOrviCtrlSupport *FindComponent(const QString &AClassName, const QString &AName) override;
    IOrviBizClass *GetComponentBizClass(const QString &AClassName) override;

protected:
    void FixupTemplate() override;
    void UpdateTemplateView() override;
    void UpdateAfterSave() override;
    void LoadStyleFile(QIODevice *AStyleFileData) override;
    void GetStyleFileStream(QIODevice &AStream, QString &AContentType, QString &AFileName) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void CreateToolBar();
    void actDeleteExecute();
    void CreateHelpMenu();
    QWidget *CreateSidePanel();
    QTreeWidget *NewDragTree(QWidget *AParent, const char *AName,
                             void (TShapeFormDesignView::*ABindDrag)(TShapeDragTree &));
    void BindControlTreeDrag(TShapeDragTree &ATree);
    void BindPaletteDrag(TShapeDragTree &APalette);
    void ConnectSidePanel();
    void CreatePropertyGrid(QWidget *AParent);
    void FillPalette();
    void BindPanelEvents();
    void BindTemplate();
    bool IsSystemTemplate() const;
    QString BuiltInDocument() const;
    void ApplyStyleData(const QString &AStyleData, const QString &AFormClass, const QString &ACaption);
    void BuildControlTree();
    void AddControlNodes(QTreeWidgetItem *AParent, GxNewShapeIntfs::IShape *AShape);
    void ClearSelection();
    void SelectControl(IOrviUIControl *AControl);
    void RefreshNodeText(IOrviUIControl *AControl);
    QTreeWidgetItem *FindControlNode(IOrviUIControl *AData) const;
    static IOrviUIControl *NodeControl(QTreeWidgetItem *ANode);
    void DoSelectChange(GxNewShapeIntfs::IShape *AShape);
    void DoShapeDeleted(GxNewShapeIntfs::IShape *AShape);
    QString CheckSystemTemplate();
    void EditTemplateInfo(int ATag);
    void EditClientFormula();
    void RunGuarded(const std::function<void()> &AHandler);
    int ComponentSerial(GxNewShapeIntfs::IShape *AShape);

    TOrviDrawPanel *FDrawPanel = nullptr;
    std::unique_ptr<TOrviShapePersistor> FDesign;
    IOrviUIControl *FSelectShape = nullptr;
    QString FStyleData;
    // Captioned "页面设计" until the first save.
    bool FIsSaved = false;
    std::unique_ptr<TOrviCtrlEditor> FCtrlEditor;
    std::vector<std::unique_ptr<TOrviTempTableMap>> FComponentBizClassList;
    // The controls that got a component ID, held so that an ID never names
    // another control; the ID is the position plus one.
    std::vector<GxNewShapeIntfs::TShapeRef> FComponentIds;
    QToolBar *FToolBar = nullptr;
    QTreeWidget *FControlTree = nullptr;
    QTreeWidget *FPalette = nullptr;
    TVornTreeGrid *FGridProperty = nullptr;
    TShapeFormGroupBar *FGroupBar = nullptr;
    QAction *FTemplateInfoAction = nullptr;
    QAction *FRebackAction = nullptr;
    QAction *FDebugAction = nullptr;
    QAction *actDelete = nullptr;
    std::unique_ptr<TExpressView> FExpressView;
};

void RegisterShapeFormDesignView();
