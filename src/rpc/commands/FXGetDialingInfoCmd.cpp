#include "FXGetDialingInfoCmd.h"

#include "FXReplyArray.h"
#include "base/ExceptionExtensions.h"
#include "model/FXServer.h"
#include "rpc/xmlrpc/XMLRPC_Boolean.h"
#include "rpc/xmlrpc/XMLRPC_String.h"

namespace {
// The texts of an optional list member, each from its element's member; none when the reply
// has no such list.
std::optional<QStringList> Texts(const XMLRPC_Dictionary& reply, const QString& list, const QString& member) {
    if (!reply.Value(list))
        return std::nullopt;
    QStringList texts;
    for (const auto& element : FXReplyArray::Structs(reply, list))
        texts << element->Required<XMLRPC_String>(member)->Value();
    return texts;
}
} // namespace

void FXGetDialingInfoCmd::Execute() {
    try {
        const auto reply = SendRequest(SessionMessage(QStringLiteral("cmdGetDialingInfo")),
                                       QStringLiteral("CmdGetDialingInfoFailedMessage"));
        FXServer& server = ServerRecord();
        const XMLRPC_Dictionary& r = *reply;
        if (auto codes = Texts(r, QStringLiteral("OutsideAreaCode"), QStringLiteral("AreaCode")))
            server.NeverDialLongDistanceAreaCodes() = *codes;
        if (auto prefixes = Texts(r, QStringLiteral("InsideAreaCodePrefixes"), QStringLiteral("Prefix")))
            server.AlwaysDialLongDistancePrefixes() = *prefixes;
        auto text = [&r](const char* name) {
            return r.Required<XMLRPC_String>(QLatin1String(name))->Value();
        };
        auto flag = [&r](const char* name) {
            return r.Required<XMLRPC_Boolean>(QLatin1String(name))->Value();
        };
        server.SetCountryCode(text("CountryCode"));
        server.SetAreaCode(text("AreaCode"));
        server.SetInternationalCode(text("InternationalAccess"));
        server.SetLongDistanceCode(text("LongDistanceAccess"));
        server.SetAlwaysDialInternational(flag("AlwaysDialInternational"));
        server.SetAlwaysDialLongDistance(flag("AlwaysDialLongDistance"));
        server.SetAlwaysDialAreaCode(flag("AlwaysDialAreaCode"));
    } catch (...) {
        ExceptionExtensions::Cascade(QStringLiteral("FXGetDialingInfoCmd.Execute"));
    }
}
