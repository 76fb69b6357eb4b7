#include "FXGetBillingFieldsInfoCmd.h"

#include "base/ExceptionExtensions.h"
#include "model/FXServer.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"
#include "rpc/xmlrpc/XMLRPC_Boolean.h"

void FXGetBillingFieldsInfoCmd::Execute() {
    try {
        const auto reply = SendRequest(SessionMessage(QStringLiteral("cmdGetBillingFieldsInfo")),
                                       QStringLiteral("CmdGetBillingFieldsInfoFailedMessage"));
        FXServer& server = ServerRecord();
        auto text = [&reply](const QString& name) {
            return QString::fromUtf8(reply->Required<XMLRPC_Binary>(name)->Value());
        };
        auto flag = [&reply](const QString& name) {
            return reply->Required<XMLRPC_Boolean>(name)->Value();
        };
        server.SetBillingFieldsTitle(text(QStringLiteral("BillingFieldsTitle")));
        // The composer holds the records themselves, so they are updated in place.
        const char* const words[] = {"One", "Two", "Three"};
        for (int index = 0; index < 3; ++index) {
            QList<std::shared_ptr<FXBillingField>>& fields = server.BillingFields();
            if (index >= fields.size())
                fields << std::make_shared<FXBillingField>();
            FXBillingField& field = *fields[index];
            const QString prefix = QStringLiteral("BillingField") + QLatin1String(words[index]);
            field.SetName(text(prefix + QStringLiteral("Name")));
            field.SetEnabled(flag(prefix + QStringLiteral("Enabled")));
            field.SetEnforced(flag(prefix + QStringLiteral("Enforced")));
        }
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("FXGetBillingFieldsInfoCmd.Execute"));
    }
}
