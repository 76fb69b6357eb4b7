#include "FXGetBillingFieldsInfoCmd.h"

#include "base/ExceptionExtensions.h"
#include "model/FXServer.h"
#include "rpc/xmlrpc/XMLRPC_Binary.h"
#include "rpc/xmlrpc/XMLRPC_Boolean.h"

#include <vector>

void FXGetBillingFieldsInfoCmd::Execute() {
    try {
        const auto reply = SendRequest(SessionMessage(QStringLiteral("cmdGetBillingFieldsInfo")),
                                       QStringLiteral("CmdGetBillingFieldsInfoFailedMessage"));
        auto text = [&reply](const QString& name) {
            return QString::fromUtf8(reply->Required<XMLRPC_Binary>(name)->Value());
        };
        auto flag = [&reply](const QString& name) {
            return reply->Required<XMLRPC_Boolean>(name)->Value();
        };
        // Every member is read before the first is stored: a reply that lacks one changes nothing.
        struct Field {
            QString name;
            bool enabled;
            bool enforced;
        };
        const QString title = text(QStringLiteral("BillingFieldsTitle"));
        std::vector<Field> read;
        for (const char* word : {"One", "Two", "Three"}) {
            const QString prefix = QStringLiteral("BillingField") + QLatin1String(word);
            read.push_back({text(prefix + QStringLiteral("Name")), flag(prefix + QStringLiteral("Enabled")),
                            flag(prefix + QStringLiteral("Enforced"))});
        }
        FXServer& server = ServerRecord();
        server.SetBillingFieldsTitle(title);
        // The composer holds the records themselves, so they are updated in place.
        QList<std::shared_ptr<FXBillingField>>& fields = server.BillingFields();
        for (size_t index = 0; index < read.size(); ++index) {
            if (qsizetype(index) >= fields.size())
                fields << std::make_shared<FXBillingField>();
            FXBillingField& field = *fields[qsizetype(index)];
            field.SetName(read[index].name);
            field.SetEnabled(read[index].enabled);
            field.SetEnforced(read[index].enforced);
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
