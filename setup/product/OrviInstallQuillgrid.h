#pragma once
// The product Quillgrid: its identity, its default folder and its four
// blocks, run in this order by an install: the uninstall entry, the
// payload, the launchers with settings and URL scheme, and the start of the
// client (not in a quiet run).

#include "CustomInstall.h"

class TOrviInstallQuillgrid : public TCustomInstall
{
public:
    ~TOrviInstallQuillgrid() override;

    // {6439233E-04DE-48A6-8013-78DD183DA733}
    static QUuid ProductCLSID();

    QString InstallDir() const override { return QStringLiteral("Orvisoft/Quillgrid"); }
    QUuid InstallCLSID() const override { return ProductCLSID(); }
    std::uint64_t NeedSpaceSize() const override { return 209715200; }
    // The folder of the program that the URL scheme starts, else the
    // uninstall entry's folder; empty unless the client lies in it.
    QString GetInstallPath() const override;

    // The hand-over: started as the client program of an installation, the
    // installer copies itself to the installation's uninstaller and starts
    // that copy to install into the same folder. True when this program must
    // end now.
    bool ExecInstall() const;

protected:
    void CreateBlocks(const QUuid &ACLSID, bool AQuiet) override;
};
