#pragma once
// The run-time page of a one-grid form: the grid shown like a sheet of paper
// on a coloured page, with a border and a drop shadow, the panel showing the
// grid's scroll bars in place of the grid's own. The look is a
// TOrviPageLayout, with its JSON form:
// {"backgroundColor": "0xAARRGGBB"-style text of the colour value, "horz",
//  "vert", "content": {"horz", "vert", "border", "Shadow", "align"}}.
// The panel owns its layout; the grid is borrowed and forgotten when it is
// destroyed. Main thread only.

#include "JsonNode.h"
#include "Screen.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

class QScrollBar;
class TGxCustomGrid;

enum TOrviContentAlign : std::uint8_t { lcaLeftTop, lcaCenterCenter };

class TOrviBorder
{
public:
    plat::TColor Color = 0;
    bool Visible = false;
    int Size = 0;

    void Assign(const TOrviBorder &ASource) { *this = ASource; }
    // {"color", "visible", "size"}; a missing colour reads as no colour.
    void ReadFromJson(const plat::JsonPtr &AJson);
    plat::JsonPtr SaveToJson() const;
    // The fields by name, for diagnostics.
    plat::JsonPtr FieldsJson() const;
    QString ToJson() const;
};

class TOrviPageContent
{
public:
    int HorzMargin = 0;
    int VertMargin = 0;
    TOrviBorder Border;
    TOrviBorder Shadow;
    TOrviContentAlign Align = lcaLeftTop;

    void Assign(const TOrviPageContent &ASource) { *this = ASource; }
    // An "align" other than "leftTop" (any case) reads as centred.
    void ReadFromJson(const plat::JsonPtr &AJson);
    plat::JsonPtr SaveToJson() const;
    // The fields by name, for diagnostics.
    plat::JsonPtr FieldsJson() const;
    QString ToJson() const;
};

class TOrviPageLayout
{
public:
    plat::TColor BgColor = 0;
    int HorzMargin = 0;
    int VertMargin = 0;
    // Not stored.
    bool IsUserCustom = false;
    TOrviPageContent Content;

    void Assign(const TOrviPageLayout &ASource) { *this = ASource; }
    // A colour text that is no number raises EConvertError.
    void ReadFromJson(const plat::JsonPtr &AJson);
    plat::JsonPtr SaveToJson() const;
    // The fields by name, for diagnostics.
    QString ToJson() const;
};

class TVornPagePanel : public QWidget
{
public:
    // Margins 5 and 5 on 15518897, content margins 20 and 20 centred, border
    // 0xAF8C68 of size 1, shadow of the border's colour and size 3.
    explicit TVornPagePanel(QWidget *AOwner = nullptr);
    ~TVornPagePanel() override;

    TGxCustomGrid *Grid() const;
    // The panel parents the grid, takes its scroll bars and its events.
    void SetGrid(TGxCustomGrid *AValue);
    TOrviPageLayout &Layout() { return *FLayout; }
    bool IsGridClientAlign() const { return FIsGridClientAlign; }
    void SetIsGridClientAlign(bool AValue) { FIsGridClientAlign = AValue; }
    QScrollBar *ScrollBar(bool AIsVert) const { return AIsVert ? FVertBar : FHorzBar; }

    // Places the grid by the layout.
    void Resize();

protected:
    void resizeEvent(QResizeEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;

private:
    class TSink;

    void ReleaseGrid();
    void ApplyScrollInfo(bool AIsVert, int AMin, int AMax, int APage, int APos);
    void ScrollGrid(bool AIsVert, int APosition);
    QRect ClientArea() const;
    int BorderSize() const;

    std::unique_ptr<TOrviPageLayout> FLayout;
    QPointer<TGxCustomGrid> FGrid;
    std::shared_ptr<TSink> FSink;
    QScrollBar *FHorzBar = nullptr;
    QScrollBar *FVertBar = nullptr;
    bool FIsGridClientAlign = false;
    bool FApplyingScrollInfo = false;
};
