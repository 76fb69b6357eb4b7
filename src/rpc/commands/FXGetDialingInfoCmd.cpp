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
        const XMLRPC_Dictionary& r = *reply;
        auto text = [&r](const char* name) {
            return r.Required<XMLRPC_String>(QLatin1String(name))->Value();
        };
        auto flag = [&r](const char* name) {
            return r.Required<XMLRPC_Boolean>(QLatin1String(name))->Value();
        };
        // Every member is read before the first is stored: a reply that lacks one changes nothing.
        const std::optional<QStringList> codes =
            Texts(r, QStringLiteral("OutsideAreaCode"), QStringLiteral("AreaCode"));
        const std::optional<QStringList> prefixes =
            Texts(r, QStringLiteral("InsideAreaCodePrefixes"), QStringLiteral("Prefix"));
        const QString countryCode = text("CountryCode");
        const QString areaCode = text("AreaCode");
        const QString internationalCode = text("InternationalAccess");
        const QString longDistanceCode = text("LongDistanceAccess");
        const bool alwaysInternational = flag("AlwaysDialInternational");
        const bool alwaysLongDistance = flag("AlwaysDialLongDistance");
        const bool alwaysAreaCode = flag("AlwaysDialAreaCode");
        FXServer& server = ServerRecord();
        if (codes)
            server.NeverDialLongDistanceAreaCodes() = *codes;
        if (prefixes)
            server.AlwaysDialLongDistancePrefixes() = *prefixes;
        server.SetCountryCode(countryCode);
        server.SetAreaCode(areaCode);
        server.SetInternationalCode(internationalCode);
        server.SetLongDistanceCode(longDistanceCode);
        server.SetAlwaysDialInternational(alwaysInternational);
        server.SetAlwaysDialLongDistance(alwaysLongDistance);
        server.SetAlwaysDialAreaCode(alwaysAreaCode);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
