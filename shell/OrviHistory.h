#pragma once
// The addresses visited in the browser windows of the main process, most
// recent first, compared without regard to case. It lives for one run only.

#include <QtCore/QStringList>

class TOrviHistory
{
public:
    // Moves (or puts) the address to the top; the list keeps at most 100
    // entries. An empty address changes nothing.
    void SetCurrentUrl(const QString &AUrl);
    // Appended when not present.
    void AddUrl(const QString &AUrl);
    bool DeleteUrl(const QString &AUrl);
    QString GetCurrentUrl() const;
    // Every entry for an empty text; else those that contain it (case
    // counts), in history order.
    void SearchUrls(const QString &AText, QStringList &AList) const;
    const QStringList &Urls() const { return FUrls; }

    // The entries as lines of UTF-8 text.
    void LoadFromFile(const QString &AFileName);
    void SaveToFile(const QString &AFileName) const;

    static constexpr int MaxCount = 100;

private:
    QStringList FUrls;
};

// The history of this process's browser windows.
TOrviHistory &OrviHistory();
