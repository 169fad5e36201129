#pragma once
// The settings page "quillgrid://settings": the full-screen password and
// public mode, the home page, the frequently used servers with their
// aliases, the question before closing several tabs, the network proxy and
// the default web kernel. It fills itself from the settings reader and on
// OK writes everything through the settings writer in one update bracket,
// then tells the listeners (event 1). Main thread only.

#include "OrviLocalForm.h"
#include "spInterface.h"

#include <array>
#include <cstdint>

class IOrviAPPInfoReader;
class IOrviAPPInfoWriter;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TVornDataGrid;

class TServerUrlSetView : public TOrviLocalForm
{
    Q_OBJECT
public:
    // The page's own columns of gridServer; row 0 is the header.
    static constexpr int UrlCol = 1;
    static constexpr int AliasCol = 2;

    // AReader and AWriter: the settings this page edits (the shared
    // settings object unless given).
    explicit TServerUrlSetView(QWidget *AOwner, const TspRef<IOrviAPPInfoReader> &AReader = {},
                               const TspRef<IOrviAPPInfoWriter> &AWriter = {});
    ~TServerUrlSetView() override;

    // Builds the page in the page window APageForm, filled from the shared
    // settings; a page form takes the caption "设置" and the page icon 3.
    static void Execute(QWidget &APageForm);
    void InitView();

    QCheckBox *chkFullScreenPW;
    QLineEdit *edt1;
    QCheckBox *chkExoteric;
    QRadioButton *rbHomeApps;
    QRadioButton *rbHomeBlank;
    QRadioButton *rbHomeCustom;
    QLineEdit *edtHomeUrl;
    QToolButton *btnInsertRow;
    QToolButton *btnDeleteRow;
    QToolButton *btnMoveUp;
    QToolButton *btnMoveDown;
    TVornDataGrid *gridServer;
    QCheckBox *chkCloseAllTab;
    QComboBox *cbb1;
    QLineEdit *edtProxyHost;
    QLineEdit *edtProxyPort;
    QLineEdit *edtProxyUser;
    QLineEdit *edtProxyPassword;
    QComboBox *cbbKernelMode;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    // The values of one proxy kind while the user switches kinds.
    struct TProxyValues
    {
        std::int32_t Port = 0;
        QString Host;
        QString Username;
        QString Password;
    };

    void CreateControls();
    QWidget *CreateFullScreenSection();
    QWidget *CreateHomeSection();
    QWidget *CreateServerSection();
    QWidget *CreateProxySection();
    QWidget *CreateKernelSection();
    void InitServers();
    void InitProxies();
    void InitHome();
    void ProxyKindChanged(int AKind);
    void StoreProxyEdits();
    void ShowProxyKind(int AKind);
    void ServerCellChanged(std::int32_t ARow);
    void InsertRow();
    void DeleteRows();
    void MoveRow(int AStep);
    // False after showing the first repeated address or alias.
    bool CheckServers();
    void RefuseCell(int ACol, int ARow, const QString &AMessage);
    void OkClick();
    void Save();
    void WriteSettings(IOrviAPPInfoWriter &AWriter);
    void WriteProxies(IOrviAPPInfoWriter &AWriter);
    QString HomeUrl() const;
    void Finish(int AModalResult);

    TspRef<IOrviAPPInfoReader> FReader;
    TspRef<IOrviAPPInfoWriter> FWriter;
    std::array<TProxyValues, 6> FProxyInfos;
    int FTempProxyType = 0;
};

// Registers "quillgrid://settings".
void RegisterServerUrlSetPage();
