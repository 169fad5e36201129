/*
 * Routes the scripts' alert, confirm and prompt calls to the message layer functions through one
 * shared, stateless object.
 */
#include "OrviScriptMessageLayers.h"

#include "OrviMessageLayer.h"
#include "OrviScriptDialogs.h"

namespace OrviScriptMessageLayersImpl {

const QString Caption = QStringLiteral("JavaScript");

class TScriptMessageLayers : public IOrviScriptDialogs
{
public:
    void Alert(const QString &AMessage) override { ShowHintMsg(AMessage, Caption); }
    bool Confirm(const QString &AMessage) override { return QueryOkCancelMsg(AMessage, Caption); }
    std::optional<QString> Prompt(const QString &AMessage, const QString &ADefault) override
    {
        QString value = ADefault;
        // A cancelled prompt gives no value, which differs from an empty text that was confirmed.
        if (!InputQueryMsg(Caption, AMessage, value))
            return std::nullopt;
        return value;
    }
};

} // namespace OrviScriptMessageLayersImpl

void InstallScriptMessageLayers()
{
    // Static, because the registered pointer must stay valid after this function returns.
    static OrviScriptMessageLayersImpl::TScriptMessageLayers layers;
    SetScriptDialogs(&layers);
}
