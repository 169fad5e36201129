#pragma once
// The rich text editor that the rich text cells of forms edit with: a tool
// bar over a text edit whose document goes in and out as RTF (the part of
// RTF the tool bar makes, see OrviRtfReader.h and OrviRtfWriter.h). The text
// set is kept as it came until the document is modified, so an untouched
// cell gives back exactly what it was given.
//
// The tool bar converts the current text style (the selection's, or the
// one typed with next) and the selected paragraphs' style; a read-only
// editor takes no conversion, and its tool bar is hidden. Text styles and
// paragraph styles are the document's own formats, so a conversion to a
// style that exists already simply gives text that style. Main thread only.

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>

class QAction;
class QActionGroup;
class QComboBox;
class QFontComboBox;
class QTextCharFormat;
class QTextEdit;
class QToolBar;

// Shows an error text to the user.
using TOrviErrorMsgShowProc = std::function<void(const QString &AMsg)>;

// How a rich text cell puts the focus into its editor.
class IOrviEditFocus
{
public:
    virtual ~IOrviEditFocus() = default;
    virtual void SetEditFocus() = 0;
};

class TOrviRichViewEdit : public QWidget, public IOrviEditFocus
{
    Q_OBJECT
public:
    // The tool bar's text style conversions; 5 is none.
    enum TTextConversion { tcBold = 1, tcItalic = 2, tcUnderline = 3, tcFontName = 4, tcFontSize = 6,
                           tcTextColor = 7, tcBackColor = 8 };
    enum TParaConversion { pcAlignment = 1, pcIndentInc = 2, pcIndentDec = 3 };

    explicit TOrviRichViewEdit(QWidget *AOwner = nullptr);
    ~TOrviRichViewEdit() override;

    // The text set while the document is unmodified, else the document as
    // RTF (which is then the text kept).
    QString GetText();
    // Loads the RTF unless it is the text kept already; the undo history
    // starts afresh and the document is unmodified.
    void SetText(const QString &AValue);
    bool GetModified() const;
    void SetModified(bool AValue);
    void SetIsAllowEdit(bool AValue);
    // Focuses the editor when it can take the focus.
    void SetEditFocus() override;
    // The text, the document then being unmodified.
    QString SaveText();
    void InitErrorMsgShowProc(TOrviErrorMsgShowProc AProc) { FErrorMsgShowProc = std::move(AProc); }
    // Through the installed procedure, else as a message box.
    void ShowErrorMsg(const QString &AMsg);

    void ApplyStyleConversion(TTextConversion AConversion);
    void ApplyParaStyleConversion(TParaConversion AConversion);
    // Asks for a picture file and inserts it at the caret; failures show
    // "添加图片出错:<reason>".
    void AddPicture();

    QTextEdit *Editor() const { return FEditor; }
    QToolBar *ToolBar() const { return FToolBar; }

    // Raised by every change of the document that loading does not make.
    std::function<void()> OnChange;

private:
    void CreateToolBar();
    void CreateFontItems();
    void CreateStyleItems();
    void CreateParagraphItems();
    QAction *AddAction(const char *AName, const QString &ACaption, std::function<void()> ACommand,
                       bool ACheckable = false);
    // Runs ACommand unless the editor is read-only.
    std::function<void()> WhenEditable(std::function<void()> ACommand);
    void ChooseColor(TTextConversion AConversion);
    void CurrentTextStyleChanged(const QTextCharFormat &AFormat);
    void CurrentParaStyleChanged();
    void UpdatePalettes();
    QColor CurrentColor(TTextConversion AConversion) const;

    QString FLastText;
    TOrviErrorMsgShowProc FErrorMsgShowProc;
    bool FLoading = false;
    QColor FTextColor = Qt::black;
    QColor FBackColor;
    QColor FDialogColor;

    QToolBar *FToolBar = nullptr;
    QTextEdit *FEditor = nullptr;
    QFontComboBox *FComboFontName = nullptr;
    QComboBox *FComboFontSize = nullptr;
    QAction *FBtnFontColor = nullptr;
    QAction *FBtnFontBgColor = nullptr;
    QAction *FBtnBold = nullptr;
    QAction *FBtnItalic = nullptr;
    QAction *FBtnUnderline = nullptr;
    QAction *FBtnLeft = nullptr;
    QAction *FBtnCenter = nullptr;
    QAction *FBtnRight = nullptr;
};
