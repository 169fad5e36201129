#pragma once
// A strip of signer names: one row, a fixed first column, then one locked
// cell per name, drawn on the normal tile and the current one on the
// highlighted tile. A name cell dragged onto a strip (the same or the
// other) is handed to OnDropSigner; what it means is the owner's affair.

#include <QtWidgets/QTableWidget>

#include <functional>

class TOrviSignerStrip : public QTableWidget
{
    Q_OBJECT
public:
    explicit TOrviSignerStrip(QWidget *AParent = nullptr);

    QStringList Names() const;
    // Appends a name cell; the name becomes current.
    void AddName(const QString &AName);
    // A name cell at ACol (appended past the last) with that width; current.
    void InsertName(int ACol, const QString &AName, int AWidth);
    // Column of the name, or -1.
    int IndexOfName(const QString &AName, Qt::CaseSensitivity ACase) const;
    void SetNameCell(int ACol, const QString &AName);
    void DeleteName(int ACol);
    // Back to the one fixed column.
    void ClearNames();
    // Current name cell on the highlighted tile, the others on the normal.
    void MarkCurrentSigner();
    bool IsNameCol(int ACol) const { return ACol > 0 && ACol < columnCount(); }

    // May a signer be dropped here now.
    std::function<bool()> OnCanDrop;
    // ASource's column ASourceCol dropped on this strip's column ATargetCol.
    std::function<void(TOrviSignerStrip &ASource, int ASourceCol, TOrviSignerStrip &ATarget, int ATargetCol)>
        OnDropSigner;
    // A right click on a name cell.
    std::function<void(TOrviSignerStrip &AStrip, const QPoint &AGlobalPos)> OnNameMenu;

protected:
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void dragEnterEvent(QDragEnterEvent *AEvent) override;
    void dragMoveEvent(QDragMoveEvent *AEvent) override;
    void dropEvent(QDropEvent *AEvent) override;

private:
    bool AcceptsDrag(const QDropEvent &AEvent) const;
};
