// The server element of the accounts file: the cached copy of what the server reported.
#include "FXAccountsFile.h"

#include "FXServer.h"
#include "FXServerAddress.h"
#include "LeadingNumber.h"
#include "base/ExceptionExtensions.h"
#include "base/StringExtensions.h"

namespace {

// These words are part of the element names, so writer and reader both build a name such as
// "billingfieldtwoenabled" from index 1 and cannot drift apart. The loops that use the array run
// to a literal 3, so a fourth word takes effect only when they change as well.
const char* const kBillingNumbers[] = {"one", "two", "three"};

} // namespace

// Builds the element bottom up: each helper returns a detached subtree made by the same document,
// and the append here puts it in place. ParseServer is the mirror image, so an element or
// attribute renamed on one side has to be renamed on the other.
QDomElement FXAccountsFile::FormatServer(const QString& name, const FXServer& server,
                                         QDomDocument& document) const {
    try {
        QDomElement element = document.createElement(name);
        // The attribute named "address" carries the whole URL. The split-off address, port and
        // path are not written, because ParseServerURL derives them from the URL again on load.
        element.setAttribute(QStringLiteral("address"), server.URL());
        element.setAttribute(QStringLiteral("name"), server.Name());
        element.appendChild(FormatServerBillingFields(QStringLiteral("billingfields"), server, document));
        element.appendChild(FormatServerVersion(QStringLiteral("version"), server, document));
        element.appendChild(FormatServerCoverPages(QStringLiteral("coverpages"), server, document));
        element.appendChild(FormatServerFaxLines(QStringLiteral("faxlines"), server, document));
        element.appendChild(FormatServerDialing(QStringLiteral("dialing"), server, document));
        element.appendChild(FormatServerUsers(QStringLiteral("users"), server, document));
        return element;
    } catch (...) {
        // No return statement follows this call in a method that must return an element, so
        // Cascade has to leave by an exception. The same holds for the other methods here that
        // return a value.
        ExceptionExtensions::Cascade();
    }
}

// Writes nine leaves whatever the server holds: three names, then three enabled flags, then three
// enforced flags. The grouping does not matter to the reader, because every leaf name carries the
// number of its field.
QDomElement FXAccountsFile::FormatServerBillingFields(const QString& name, const FXServer& server,
                                                      QDomDocument& document) const {
    try {
        QDomElement element = document.createElement(name);
        element.setAttribute(QStringLiteral("title"), server.BillingFieldsTitle());
        // Stands in a default field for a slot that is past the end of the list or null, so a
        // server with one billing field still gets leaves for the second and third. The server is
        // const here, so the list is not padded as GetServerBillingField pads it.
        const auto field = [&](int index) {
            const auto& fields = server.BillingFields();
            return index < fields.size() && fields[index] ? *fields[index] : FXBillingField();
        };
        // Joins stem, number word and property: index 0 with "name" gives "billingfieldonename".
        // ParseServerBillingFields takes the name apart in the same order.
        const auto leaf = [](int index, const char* what) {
            return QStringLiteral("billingfield") + QLatin1String(kBillingNumbers[index]) +
                   QLatin1String(what);
        };
        for (int i = 0; i < 3; ++i)
            element.appendChild(FormatStringNode(leaf(i, "name"), field(i).Name(), document));
        for (int i = 0; i < 3; ++i)
            element.appendChild(FormatBooleanNode(leaf(i, "enabled"), field(i).Enabled(), document));
        for (int i = 0; i < 3; ++i)
            element.appendChild(FormatBooleanNode(leaf(i, "enforced"), field(i).Enforced(), document));
        return element;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// The element mixes two sources: five numbers from the FXVersion, and platform, compatibility and
// platform version from the server itself. Some names differ from their members: "bugrevision" is
// RevisionNumber, "buildtype" is PrereleaseType and "microrevision" is PrereleaseNumber.
QDomElement FXAccountsFile::FormatServerVersion(const QString& name, const FXServer& server,
                                                QDomDocument& document) const {
    try {
        QDomElement element = document.createElement(name);
        const FXVersion version = server.Version();
        element.appendChild(
            FormatIntegerNode(QStringLiteral("majorrevision"), version.MajorNumber, document));
        element.appendChild(
            FormatIntegerNode(QStringLiteral("minorrevision"), version.MinorNumber, document));
        element.appendChild(
            FormatIntegerNode(QStringLiteral("bugrevision"), version.RevisionNumber, document));
        element.appendChild(FormatIntegerNode(QStringLiteral("buildtype"), version.PrereleaseType, document));
        element.appendChild(
            FormatIntegerNode(QStringLiteral("microrevision"), version.PrereleaseNumber, document));
        element.appendChild(FormatIntegerNode(QStringLiteral("platform"), server.Platform(), document));
        element.appendChild(
            FormatIntegerNode(QStringLiteral("compatibility"), server.Compatibility(), document));
        element.appendChild(
            FormatStringNode(QStringLiteral("platformversion"), server.PlatformVersion(), document));
        return element;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QDomElement FXAccountsFile::FormatServerCoverPages(const QString& name, const FXServer& server,
                                                   QDomDocument& document) const {
    try {
        QDomElement element = document.createElement(name);
        // Pages are dereferenced without a test, so the list must not hold a null entry. List
        // order becomes document order, which the reader keeps by appending.
        for (const std::shared_ptr<FXCoverPage>& page : server.CoverPages()) {
            QDomElement child = document.createElement(QStringLiteral("coverpage"));
            child.setAttribute(QStringLiteral("name"), page->Name());
            child.setAttribute(QStringLiteral("attributes"), QString::number(page->Attributes()));
            element.appendChild(child);
        }
        return element;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QDomElement FXAccountsFile::FormatServerFaxLines(const QString& name, const FXServer& server,
                                                 QDomDocument& document) const {
    try {
        QDomElement element = document.createElement(name);
        // Flags are attributes here, not child elements, so FormatBooleanNode does not fit and the
        // words are chosen locally. The reader passes them to IsTrue, which must go on accepting
        // both the words and their case.
        const auto word = [](bool value) {
            return value ? QStringLiteral("True") : QStringLiteral("False");
        };
        for (const std::shared_ptr<FXFaxLine>& line : server.FaxLines()) {
            QDomElement child = document.createElement(QStringLiteral("faxline"));
            child.setAttribute(QStringLiteral("name"), line->Name());
            child.setAttribute(QStringLiteral("incomingenabled"), word(line->IncomingEnabled()));
            child.setAttribute(QStringLiteral("outgoingenabled"), word(line->OutgoingEnabled()));
            element.appendChild(child);
        }
        return element;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QDomElement FXAccountsFile::FormatServerDialing(const QString& name, const FXServer& server,
                                                QDomDocument& document) const {
    try {
        QDomElement element = document.createElement(name);
        element.appendChild(FormatStringNode(QStringLiteral("countrycode"), server.CountryCode(), document));
        element.appendChild(FormatStringNode(QStringLiteral("areacode"), server.AreaCode(), document));
        element.appendChild(
            FormatStringNode(QStringLiteral("internationalaccess"), server.InternationalCode(), document));
        element.appendChild(
            FormatStringNode(QStringLiteral("longdistanceaccess"), server.LongDistanceCode(), document));
        element.appendChild(FormatBooleanNode(QStringLiteral("alwaysdialInternational"),
                                              server.AlwaysDialInternational(), document));
        element.appendChild(FormatBooleanNode(QStringLiteral("alwaysdiallongdistance"),
                                              server.AlwaysDialLongDistance(), document));
        // The area code rules are nested inside the dialing element, so they are reached on load
        // only through ParseServerDialing.
        element.appendChild(FormatServerAreaCodeRules(QStringLiteral("areacoderules"), server, document));
        return element;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QDomElement FXAccountsFile::FormatServerAreaCodeRules(const QString& name, const FXServer& server,
                                                      QDomDocument& document) const {
    try {
        QDomElement element = document.createElement(name);
        element.appendChild(
            FormatBooleanNode(QStringLiteral("alwaysdialareacode"), server.AlwaysDialAreaCode(), document));
        // The element names and the server's lists use different terms: the outside area codes are
        // those never dialed as long distance, and the inside prefixes below are those always
        // dialed as long distance. Swapping the two would still give a well-formed file but
        // reverse the dialing rules.
        element.appendChild(
            FormatServerOutsideAreaCodes(QStringLiteral("outsideareacodes"), server, document));
        element.appendChild(
            FormatServerInsidePrefixes(QStringLiteral("insideareacodeprefixes"), server, document));
        return element;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QDomElement FXAccountsFile::FormatServerOutsideAreaCodes(const QString& name, const FXServer& server,
                                                         QDomDocument& document) const {
    try {
        QDomElement element = document.createElement(name);
        for (const QString& code : server.NeverDialLongDistanceAreaCodes())
            element.appendChild(FormatStringNode(QStringLiteral("outsideareacode"), code, document));
        return element;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QDomElement FXAccountsFile::FormatServerInsidePrefixes(const QString& name, const FXServer& server,
                                                       QDomDocument& document) const {
    try {
        QDomElement element = document.createElement(name);
        for (const QString& prefix : server.AlwaysDialLongDistancePrefixes())
            element.appendChild(FormatStringNode(QStringLiteral("insideareacodeprefix"), prefix, document));
        return element;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QDomElement FXAccountsFile::FormatServerUsers(const QString& name, const FXServer& server,
                                              QDomDocument& document) const {
    try {
        QDomElement element = document.createElement(name);
        for (const QString& user : server.Users()) {
            QDomElement child = document.createElement(QStringLiteral("user"));
            child.setAttribute(QStringLiteral("name"), user);
            element.appendChild(child);
        }
        return element;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Fills the server in place. Children may come in any order, unknown ones are skipped, and a
// missing one leaves that part of the server as it was. The list readers append without clearing
// first, so the server should arrive with empty lists. Values are set as they are read, so an
// exception part way leaves the server partly filled.
void FXAccountsFile::ParseServer(const QDomElement& element, FXServer& server) const {
    try {
        // A missing attribute reads as an empty string, so URL and name are replaced in any case,
        // unlike the values that come from child elements.
        server.SetURL(element.attribute(QStringLiteral("address")));
        server.SetName(element.attribute(QStringLiteral("name")));
        ForEachChild(element, [&](const QString& name, const QDomElement& child) {
            if (name == QLatin1String("billingfields"))
                ParseServerBillingFields(child, server);
            else if (name == QLatin1String("version"))
                ParseServerVersion(child, server);
            else if (name == QLatin1String("coverpages"))
                ParseServerCoverPages(child, server);
            else if (name == QLatin1String("faxlines"))
                ParseServerFaxLines(child, server);
            else if (name == QLatin1String("dialing"))
                ParseServerDialing(child, server);
            else if (name == QLatin1String("users"))
                ParseServerUsers(child, server);
        });
        // Needs the URL set above, and fills in the address, port and path, which the file does
        // not hold separately.
        ParseServerURL(server);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Recognises a leaf by its stem and then by what follows. "billingfieldtwoenabled" fails the stem
// for "one", matches "billingfieldtwo" at index 1, and leaves "enabled" as the property. No stem
// is a prefix of another, so a leaf can belong to one field only.
void FXAccountsFile::ParseServerBillingFields(const QDomElement& element, FXServer& server) const {
    try {
        server.SetBillingFieldsTitle(element.attribute(QStringLiteral("title")));
        ForEachChild(element, [&](const QString& name, const QDomElement& child) {
            for (int i = 0; i < 3; ++i) {
                const QString stem = QStringLiteral("billingfield") + QLatin1String(kBillingNumbers[i]);
                if (!name.startsWith(stem))
                    continue;
                const QStringView what = QStringView(name).mid(stem.size());
                if (what == QLatin1String("name")) {
                    // The field is fetched inside each branch, not once before them, so a leaf
                    // with an unknown ending does not add empty fields to the server.
                    const auto field = GetServerBillingField(server, i);
                    field->SetName(ParseStringNode(child, field->Name()));
                } else if (what == QLatin1String("enabled")) {
                    const auto field = GetServerBillingField(server, i);
                    field->SetEnabled(ParseBooleanNode(child, field->Enabled()));
                } else if (what == QLatin1String("enforced")) {
                    const auto field = GetServerBillingField(server, i);
                    field->SetEnforced(ParseBooleanNode(child, field->Enforced()));
                }
            }
        });
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAccountsFile::ParseServerVersion(const QDomElement& element, FXServer& server) const {
    try {
        // Works on a copy that starts from the server's present version, so a number the file
        // lacks keeps its value. The copy reaches the server only through SetVersion after the
        // loop; platform, compatibility and platform version are set directly.
        FXVersion version = server.Version();
        ForEachChild(element, [&](const QString& name, const QDomElement& child) {
            if (name == QLatin1String("majorrevision"))
                version.MajorNumber = ParseIntegerNode(child, version.MajorNumber);
            else if (name == QLatin1String("minorrevision"))
                version.MinorNumber = ParseIntegerNode(child, version.MinorNumber);
            else if (name == QLatin1String("bugrevision"))
                version.RevisionNumber = ParseIntegerNode(child, version.RevisionNumber);
            else if (name == QLatin1String("buildtype"))
                version.PrereleaseType = ParseIntegerNode(child, version.PrereleaseType);
            else if (name == QLatin1String("microrevision"))
                version.PrereleaseNumber = ParseIntegerNode(child, version.PrereleaseNumber);
            else if (name == QLatin1String("platform"))
                server.SetPlatform(ParseIntegerNode(child, server.Platform()));
            else if (name == QLatin1String("compatibility"))
                server.SetCompatibility(ParseIntegerNode(child, server.Compatibility()));
            else if (name == QLatin1String("platformversion"))
                server.SetPlatformVersion(ParseStringNode(child, server.PlatformVersion()));
        });
        server.SetVersion(version);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAccountsFile::ParseServerCoverPages(const QDomElement& element, FXServer& server) const {
    try {
        ForEachChild(element, [&](const QString& name, const QDomElement& child) {
            if (name != QLatin1String("coverpage"))
                return;
            auto page = std::make_shared<FXCoverPage>();
            page->SetName(child.attribute(QStringLiteral("name")));
            // The attribute is text written by QString::number, so it has to be turned back into a
            // number here.
            page->SetAttributes(LeadingNumber::Integer(child.attribute(QStringLiteral("attributes"))));
            server.CoverPages().append(page);
        });
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Both flags come from attributes through IsTrue, which takes no fallback. A line without one of
// them gets whatever IsTrue answers for an empty string, not a previous value.
void FXAccountsFile::ParseServerFaxLines(const QDomElement& element, FXServer& server) const {
    try {
        ForEachChild(element, [&](const QString& name, const QDomElement& child) {
            if (name != QLatin1String("faxline"))
                return;
            auto line = std::make_shared<FXFaxLine>();
            line->SetName(child.attribute(QStringLiteral("name")));
            line->SetIncomingEnabled(IsTrue(child.attribute(QStringLiteral("incomingenabled"))));
            line->SetOutgoingEnabled(IsTrue(child.attribute(QStringLiteral("outgoingenabled"))));
            server.FaxLines().append(line);
        });
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Names arrive in lower case from ForEachChild, so every literal compared here must be entirely
// lower case; one with a capital would never match. Each present value is passed as the fallback
// for its own node.
void FXAccountsFile::ParseServerDialing(const QDomElement& element, FXServer& server) const {
    try {
        ForEachChild(element, [&](const QString& name, const QDomElement& child) {
            if (name == QLatin1String("countrycode"))
                server.SetCountryCode(ParseStringNode(child, server.CountryCode()));
            else if (name == QLatin1String("areacode"))
                server.SetAreaCode(ParseStringNode(child, server.AreaCode()));
            else if (name == QLatin1String("internationalaccess"))
                server.SetInternationalCode(ParseStringNode(child, server.InternationalCode()));
            else if (name == QLatin1String("longdistanceaccess"))
                server.SetLongDistanceCode(ParseStringNode(child, server.LongDistanceCode()));
            else if (name == QLatin1String("alwaysdialinternational"))
                server.SetAlwaysDialInternational(ParseBooleanNode(child, server.AlwaysDialInternational()));
            else if (name == QLatin1String("alwaysdiallongdistance"))
                server.SetAlwaysDialLongDistance(ParseBooleanNode(child, server.AlwaysDialLongDistance()));
            else if (name == QLatin1String("areacoderules"))
                ParseServerAreaCodeRules(child, server);
        });
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAccountsFile::ParseServerAreaCodeRules(const QDomElement& element, FXServer& server) const {
    try {
        ForEachChild(element, [&](const QString& name, const QDomElement& child) {
            if (name == QLatin1String("alwaysdialareacode"))
                server.SetAlwaysDialAreaCode(ParseBooleanNode(child, server.AlwaysDialAreaCode()));
            else if (name == QLatin1String("outsideareacodes"))
                ParseServerOutsideAreaCodes(child, server);
            else if (name == QLatin1String("insideareacodeprefixes"))
                ParseServerInsidePrefixes(child, server);
        });
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAccountsFile::ParseServerOutsideAreaCodes(const QDomElement& element, FXServer& server) const {
    try {
        ForEachChild(element, [&](const QString& name, const QDomElement& child) {
            // The empty fallback marks a node without a usable code, and the test below drops it,
            // so no blank code enters the dialing rules. Duplicates are kept.
            const QString code = ParseStringNode(child, QString());
            if (name == QLatin1String("outsideareacode") && !code.isEmpty())
                server.NeverDialLongDistanceAreaCodes().append(code);
        });
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAccountsFile::ParseServerInsidePrefixes(const QDomElement& element, FXServer& server) const {
    try {
        ForEachChild(element, [&](const QString& name, const QDomElement& child) {
            // Read like the outside area codes: blank prefixes are dropped, while order and
            // duplicates are kept.
            const QString prefix = ParseStringNode(child, QString());
            if (name == QLatin1String("insideareacodeprefix") && !prefix.isEmpty())
                server.AlwaysDialLongDistancePrefixes().append(prefix);
        });
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAccountsFile::ParseServerUsers(const QDomElement& element, FXServer& server) const {
    try {
        ForEachChild(element, [&](const QString& name, const QDomElement& child) {
            // Unlike the codes and prefixes, a user is added even when the name attribute is
            // missing or empty, so the list has one entry for each user element.
            if (name == QLatin1String("user"))
                server.Users().append(child.attribute(QStringLiteral("name")));
        });
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Returns the field at a zero-based index, first padding the list with default fields up to it.
// Index 2 on an empty list adds three fields and returns the last, so leaves may arrive in any
// order. The result is shared with the server's list, so setting a value on it changes the server.
std::shared_ptr<FXBillingField> FXAccountsFile::GetServerBillingField(FXServer& server, int index) {
    try {
        QList<std::shared_ptr<FXBillingField>>& fields = server.BillingFields();
        while (fields.size() <= index)
            fields.append(std::make_shared<FXBillingField>());
        return fields[index];
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAccountsFile::ParseServerURL(FXServer& server) {
    try {
        // Positions count from 1 and 0 means "not found", as StringExtensions::InStr answers.
        const QString text = server.URL();
        const auto find = [&](const QString& what, int from) {
            return StringExtensions::InStr(from < 1 ? 1 : from, text, what, true);
        };
        const int r = find(QStringLiteral(":/"), 1);
        const int f = find(QStringLiteral("/"), r + 2);
        const int h = f + 1;
        // Searching from h passes over the colon of the scheme. In the example the port's colon is
        // at 12 and the path's slash at 17.
        int c = find(QStringLiteral(":"), h);
        int s = 0;
        if (c != 0) {
            s = find(QStringLiteral("/"), c + 1);
            // Without a path the port runs to the end of the text, so end is set one past the last
            // character. For fax:9000 that is 9.
            const int end = s == 0 ? int(text.size()) + 1 : s;
            // Position c counted from 1 is the index of the character after the colon counted from
            // 0. With c = 12 and end = 17 this takes four characters from index 12, "9000".
            server.SetPort(LeadingNumber::Integer(QStringView(text).mid(c, end - c - 1)));
        } else {
            server.SetPort(8008);
            s = find(QStringLiteral("/"), h);
            // With no port the host ends at the path's slash, so c takes over that position and
            // the host is cut the same way in both cases. It stays 0 when there is no path either,
            // and the host is then the rest of the text.
            c = s;
        }
        // h - 1 turns the position into an index: with h = 9 and c = 12 this takes three
        // characters from index 8, "fax".
        const QString host = c != 0 ? text.mid(h - 1, c - h) : text.mid(h - 1);
        // The address keeps a typed "https://", so that the account's requests stay on TLS.
        server.SetAddress(FXServerAddress(text).Secure() ? text.left(h - 1) + host : host);
        // The path keeps its leading slash, "/rpc" in the example, and is empty when the URL has
        // none.
        server.SetRPCPath(s != 0 ? text.mid(s - 1) : QString());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
