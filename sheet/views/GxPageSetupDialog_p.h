#pragma once
// The page-setup dialog's small parts: its texts, the key filter of its
// number edits and the up-down buttons beside them.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

class QLineEdit;

namespace GxPageSetupTexts {

inline const QString ZoomNotNumber = QStringLiteral("缩放大小值有错,系统取默认值%1");
inline const QString ZoomEmpty = QStringLiteral("缩放大小值为空,系统取默认值%1");
inline const QString NumberWrong = QStringLiteral("输入数字错误, 系统取默认值%1!");
inline const QString NumberEmpty = QStringLiteral("输入为空, 系统取默认值%1!");
inline const QString PageNumber = QStringLiteral("第&[Page]页");
inline const QString Date = QStringLiteral("&[Date]");
inline const QString Time = QStringLiteral("&[Time]");
inline const QString PageCount = QStringLiteral("共&[Pages]页");
inline const QString ReportName = QStringLiteral("&[ReportName]");
inline const QString AllRowsOrCols = QStringLiteral("全部");
inline const QString Automatic = QStringLiteral("自动");
inline const QString AutoPageHeightOverrides =
    QStringLiteral("您设置了“自动调整页面高度\"的选项，自定义纸张大小的设置将不再起作用");

} // namespace GxPageSetupTexts

// Lets through Backspace, digits and AExtra of the characters typed into
// an edit and swallows every other character; keys that type nothing
// (arrows, Delete, Tab, shortcuts) pass.
class TGxKeyFilter : public QObject
{
public:
    TGxKeyFilter(QObject *AParent, const QString &AExtra) : QObject(AParent), FExtra(AExtra) {}
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    static bool Allows(const QString &AExtra, QChar AKey);

private:
    QString FExtra;
};

// Two small arrow buttons. With an associated edit they step a position
// from Min to Max by Increment, shown in the edit (a position typed there
// counts); otherwise OnClick decides what a press does.
class TGxUpDown : public QWidget
{
public:
    explicit TGxUpDown(QWidget *AParent);

    void Associate(QLineEdit *AEdit, int AMin, int AMax, int AIncrement);
    // The edit's number when it is one within Min .. Max, else the last position.
    int Position() const;
    void SetPosition(int AValue);
    // true for the upper button.
    void Click(bool AUp);

    std::function<void(bool AUp)> OnClick;

private:
    QLineEdit *FAssociate = nullptr;
    int FMin = 0;
    int FMax = 100;
    int FIncrement = 1;
    int FPosition = 0;
};
