/*
 * Reads the account list from an XML file and writes it back, while passwords go to the credential
 * store and not into the file. Loading builds a new account for each login element and descends
 * through user, server and settings, with the account's present value as fallback for a malformed
 * one. Saving runs in three steps: Copy takes a snapshot of the accounts, Write works on that
 * snapshot alone, and Apply gives the accounts what the store changed. The three must see the same
 * accounts in the same order. The Format and Parse methods share their element names and must
 * change together.
 */
#include "FXAccountsFile.h"

#include "FXAccount.h"
#include "FXAccountCredentials.h"
#include "FXPreferences.h"
#include "FXStorableText.h"
#include "FXXmlFileText.h"
#include "LeadingNumber.h"
#include "UnreadableFile.h"
#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/FolderItemExtensions.h"
#include "platform/PlatformExceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Handed along both when an unreadable file is set aside and when the file is replaced.
const QString kLabel = QStringLiteral("Accounts");

} // namespace

// Ignores case but nothing else: "True" and "TRUE" are true, while "1", "yes", an empty text and
// "true" with a blank before it are false.
bool FXAccountsFile::IsTrue(const QString& text) {
    return text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

// Only composes the path; the disk is not touched until a load or a save.
FXAccountsFile::FXAccountsFile(const QString& folder)
    : mFile(QDir(folder).filePath(QStringLiteral("Norvane Ziz Arurod User Logins"))) {}

// Lowers each code point by one, so "bcd" becomes "abc" and an empty text stays empty. It works on
// whole code points, because a character outside the 16-bit range takes two QString units, which
// must not be shifted separately.
QString FXAccountsFile::Decrypt(const QString& text) {
    std::u32string codes;
    for (const char32_t code : text.toUcs4())
        codes += code - 1;
    return QString::fromUcs4(codes.data(), qsizetype(codes.size()));
}

// A missing file gives an empty list and is no error. A file that can't be read completely or is
// not well-formed XML is moved aside and gives an empty list as well. A failure while the accounts
// themselves are parsed is thrown, and the file stays where it is.
QList<std::shared_ptr<FXAccount>> FXAccountsFile::Load() {
    try {
        QList<std::shared_ptr<FXAccount>> accounts;
        if (!QFileInfo::exists(mFile))
            return accounts;
        // Without content the document stays null, and the load takes the same way as for broken
        // XML.
        const std::optional<QByteArray> content = UnreadableFile::ReadComplete(mFile);
        QDomDocument document;
        if (content) {
            try {
                // Only an IOException is taken as a sign of broken XML. Any other exception leaves
                // through the outer handler, without the file being moved.
                document = FXXmlFileText(*content, mFile).Document();
            } catch (const IOException&) {
                AppServices::Log(QStringLiteral("XmlException in FXAccountsFile.Load"));
            }
        }
        if (document.isNull()) {
            // Nothing may write a shorter list over what the user had.
            mSetAsideCopy = UnreadableFile::MoveAside(mFile, kLabel);
            return accounts;
        }
        // Stands outside the inner try on purpose of order: by now the XML is sound, so an error
        // from here on doesn't count as an unreadable file.
        return ParseDocument(document);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Parses content already in memory. Unlike Load it throws on broken XML and moves no file; the
// path is only passed along with the content. It sets the version and the held-passwords mark just
// as Load does.
QList<std::shared_ptr<FXAccount>> FXAccountsFile::Parse(const QByteArray& content) {
    try {
        return ParseDocument(FXXmlFileText(content, mFile).Document());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Turns each child element of the root into an account without checking its tag name. An exception
// in one of them drops the whole list, so callers never receive part of the accounts.
QList<std::shared_ptr<FXAccount>> FXAccountsFile::ParseDocument(const QDomDocument& document) {
    QList<std::shared_ptr<FXAccount>> accounts;
    const QDomElement root = document.documentElement();
    // Kept for Copy, which writes it back as the root's version attribute.
    mVersion = root.attribute(QStringLiteral("version"));
    const QDomNodeList users = root.elementsByTagName(QStringLiteral("user"));
    // Looks at user elements at any depth and stops at the first password attribute that is not
    // empty. The mark is never cleared here: once one parsed document has held a password, it
    // stays set for later ones. FormatUser writes the attribute empty, so files saved here don't
    // set it.
    for (int i = 0; i < users.size() && !mHeldPasswords; ++i)
        mHeldPasswords = !users.at(i).toElement().attribute(QStringLiteral("password")).isEmpty();
    ForEachChild(root, [&](const QString&, const QDomElement& child) {
        // A new account brings the defaults that hold for elements the file lacks, for example
        // NotifyWindow being true.
        std::shared_ptr<FXAccount> account = FXAccount::New();
        accounts.append(account);
        ParseAccount(child, *account);
    });
    return accounts;
}

// Does the three steps of a save in one call. Copy stands outside the try, because when it fails
// nothing has been stored and there is nothing to apply.
void FXAccountsFile::Save(const QList<std::shared_ptr<FXAccount>>& accounts) {
    Snapshot snapshot = Copy(accounts);
    try {
        Write(snapshot);
    } catch (...) {
        // What the store took stays taken: the accounts must know it for the next save.
        Apply(snapshot, accounts);
        // The accounts now match the credential store, but the file was not written, so the caller
        // still has to hear of the failure.
        throw;
    }
    Apply(snapshot, accounts);
}

// Reads everything a save needs from the accounts, so Write need not look at them again. For each
// account it appends one login element and one credentials entry, and this equal order is what
// Write and Apply rely on.
FXAccountsFile::Snapshot FXAccountsFile::Copy(const QList<std::shared_ptr<FXAccount>>& accounts) const {
    try {
        Snapshot snapshot;
        QDomDocument& document = snapshot.document;
        document.appendChild(document.createProcessingInstruction(
            QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
        QDomElement root = document.createElement(QStringLiteral("logins"));
        root.setAttribute(QStringLiteral("version"), mVersion);
        document.appendChild(root);
        for (const std::shared_ptr<FXAccount>& account : accounts) {
            root.appendChild(FormatAccount(QStringLiteral("login"), *account, document));
            snapshot.copied << FXAccountCredentials::Of(*account);
        }
        // Starts as an equal copy. Write changes only credentials, never copied, and the
        // difference between the two later shows what the store refused, found or moved.
        snapshot.credentials = snapshot.copied;
        return snapshot;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Updates the credential store first and writes the file afterwards, because the store's answer
// decides what the file says about remembering. It uses only the snapshot and the path, not the
// accounts.
void FXAccountsFile::Write(Snapshot& snapshot) {
    try {
        QDomDocument& document = snapshot.document;
        // Changes the entries in place and answers the names of the accounts whose password was
        // refused.
        const QStringList notKept = FXAccountCredentials::Update(snapshot.credentials);
        // An account whose password the store refused is written as one that does not remember it.
        QDomElement login = document.documentElement().firstChildElement();
        // The element and the index advance together: the login elements are the root's only
        // children, one for each entry. If the store refuses the second of two accounts, copied[1]
        // remembers and credentials[1] does not, and the second login gets its node replaced by
        // one holding "false".
        for (qsizetype i = 0; i < snapshot.credentials.size(); ++i, login = login.nextSiblingElement()) {
            if (snapshot.copied[i].remember && !snapshot.credentials[i].remember)
                login.replaceChild(FormatBooleanNode(QStringLiteral("rememberpassword"), false, document),
                                   login.firstChildElement(QStringLiteral("rememberpassword")));
        }
        // The file carries the session identifiers: only its owner may look into the folder.
        const QString folder = QFileInfo(mFile).absolutePath();
        // Done before the file is written, so the new content never appears in a folder that is
        // still open to others because of this order. The execute right is what lets the owner
        // enter the folder.
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Comes after the last change to the tree, so the nodes replaced above pass through it
        // too.
        FXStorableText::CleanTree(document);
        // An indent of -1 makes Qt add no line breaks or blanks between the elements.
        FolderItemExtensions::ReplaceWithNewTextFile(mFile, document.toByteArray(-1), kLabel);
        // Set after the replacement, so that the rights apply to the file which now bears the
        // name.
        QFile::setPermissions(mFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Told only once the file is written, in one notice that names all refused accounts. If
        // the write throws, this notice is not given.
        if (!notKept.isEmpty())
            AppServices::Notice(AppServices::LocalizedString(QStringLiteral("PasswordsNotKept")),
                                AppServices::LocalizedString(QStringLiteral("PasswordsNotKeptMessage"),
                                                             {notKept.join(QStringLiteral(", "))}));
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Pairs accounts and entries by index alone. The list must be the one given to Copy, in the same
// order: a longer one would read past the entries, and a reordered one would compare an account
// with another's credentials.
void FXAccountsFile::Apply(const Snapshot& snapshot, const QList<std::shared_ptr<FXAccount>>& accounts) {
    for (qsizetype i = 0; i < accounts.size(); ++i)
        FXAccountCredentials::Apply(snapshot.copied[i], snapshot.credentials[i], *accounts[i]);
}

// Writes the elements that ParseAccount looks for by name. A setting added here needs its branch
// there, or it is saved but never read back.
QDomElement FXAccountsFile::FormatAccount(const QString& name, const FXAccount& account,
                                          QDomDocument& document) const {
    try {
        QDomElement element = document.createElement(name);
        element.setAttribute(QStringLiteral("name"), account.Name());
        element.appendChild(FormatUser(QStringLiteral("user"), *account.User(), document));
        element.appendChild(FormatServer(QStringLiteral("server"), *account.Server(), document));
        element.appendChild(FormatStringNode(QStringLiteral("session"), account.SessionID(), document));
        // The stored choice is written, not ShowAllUsers, so a value that applies only to the
        // running session does not reach the file.
        element.appendChild(
            FormatBooleanNode(QStringLiteral("viewallfaxes"), account.ShowAllUsersSetting(), document));
        element.appendChild(
            FormatBooleanNode(QStringLiteral("autologin"), account.LoginAutomatically(), document));
        element.appendChild(
            FormatBooleanNode(QStringLiteral("rememberpassword"), account.RememberPassword(), document));
        // The file holds the opposite of the account's flag: an account that notifies of all
        // activity writes "false". ParseAccount turns it round again; the outgoing element below
        // works the same way.
        element.appendChild(FormatBooleanNode(QStringLiteral("isincomingnotificationmyactivity"),
                                              !account.NotifyOfAllIncomingActivity(), document));
        element.appendChild(FormatBooleanNode(QStringLiteral("isoutgoingnotificationmyactivity"),
                                              !account.NotifyOfAllOutgoingActivity(), document));
        element.appendChild(FormatBooleanNode(QStringLiteral("openincomingonlogin"),
                                              account.OpenIncomingOnLogin(), document));
        element.appendChild(
            FormatBooleanNode(QStringLiteral("notifyaudible"), account.NotifyAudible(), document));
        element.appendChild(
            FormatBooleanNode(QStringLiteral("notifywindow"), account.NotifyWindow(), document));
        element.appendChild(
            FormatBooleanNode(QStringLiteral("shownotifications"), account.ShowNotifications(), document));
        element.appendChild(
            FormatIntegerNode(QStringLiteral("defaultcoverpage"), account.DefaultCoverPage(), document));
        element.appendChild(
            FormatIntegerNode(QStringLiteral("pollinginterval"), account.PollingInterval(), document));
        element.appendChild(FormatStringNode(QStringLiteral("chime"), account.Chime(), document));
        return element;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QDomElement FXAccountsFile::FormatUser(const QString& name, const FXUser& user,
                                       QDomDocument& document) const {
    try {
        QDomElement element = document.createElement(name);
        element.setAttribute(QStringLiteral("name"), user.Name());
        // The attribute is always written empty, whatever password the user record holds. Reading
        // it back gives an empty password, which the login can fill from the credential store.
        element.setAttribute(QStringLiteral("password"), QString());
        element.appendChild(FormatUserSettings(QStringLiteral("settings"), user, document));
        // ParseUser compares with exactly this spelling. Changing it in one place would make the
        // privileges of saved files go unread.
        element.appendChild(FormatUserPrivileges(QStringLiteral("privilages"), user, document));
        element.appendChild(FormatUserGroups(QStringLiteral("groups"), user, document));
        return element;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QDomElement FXAccountsFile::FormatUserSettings(const QString& name, const FXUser& user,
                                               QDomDocument& document) const {
    try {
        QDomElement element = document.createElement(name);
        element.appendChild(FormatStringNode(QStringLiteral("displayname"), user.DisplayName(), document));
        element.appendChild(FormatStringNode(QStringLiteral("alias"), user.Alias(), document));
        element.appendChild(FormatStringNode(QStringLiteral("group"), user.DefaultGroup(), document));
        // This is the address for forwarding. The user's own address goes into "emailaddress"
        // further down; the two are easily confused.
        element.appendChild(
            FormatStringNode(QStringLiteral("email"), user.EmailForwardingAddress(), document));
        element.appendChild(FormatBooleanNode(QStringLiteral("admin"), user.Administrator(), document));
        element.appendChild(FormatBooleanNode(QStringLiteral("ddi"), user.DDI(), document));
        element.appendChild(
            FormatBooleanNode(QStringLiteral("emailforwarding"), user.EmailForwarding(), document));
        element.appendChild(FormatBooleanNode(QStringLiteral("userprinting"), user.Printing(), document));
        element.appendChild(FormatIntegerNode(QStringLiteral("lineuse"), user.LineUse(), document));
        element.appendChild(
            FormatStringNode(QStringLiteral("phonecardinfo"), user.PhoneCardInfo(), document));
        // Written even when the address is empty. The presence of the element is what keeps
        // ParseUserSettings from falling back to the preferences.
        element.appendChild(FormatStringNode(QStringLiteral("emailaddress"), user.EmailAddress(), document));
        return element;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QDomElement FXAccountsFile::FormatUserPrivileges(const QString& name, const FXUser& user,
                                                 QDomDocument& document) const {
    try {
        QDomElement element = document.createElement(name);
        // The names must match the table in ParseUserPrivileges. Some differ from their getter:
        // "allowfullqueueaccess" carries AllowShowAllUsers and "allowprivatesend" carries
        // AllowPrivate.
        const std::pair<const char*, bool> privileges[] = {
            {"allowalias", user.AllowAlias()},
            {"allowautologin", user.AllowAutomaticLogin()},
            {"allowbroadcast", user.AllowBroadcast()},
            {"allowemailforwarding", user.AllowEmailForwarding()},
            {"allowfullqueueaccess", user.AllowShowAllUsers()},
            {"allowprivatesend", user.AllowPrivate()},
            {"allowurgent", user.AllowUrgent()},
            {"enforcegroup", user.EnforceGroup()},
            {"allowlinechange", user.AllowLineChange()},
            {"allowphonecardchange", user.AllowPhoneCardChange()}};
        for (const auto& [privilege, value] : privileges)
            element.appendChild(FormatBooleanNode(QLatin1String(privilege), value, document));
        return element;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Writes one "group" child for each group, with its values as attributes instead of nested
// elements. A user without groups gets an empty element, which reads back as no groups.
QDomElement FXAccountsFile::FormatUserGroups(const QString& name, const FXUser& user,
                                             QDomDocument& document) const {
    try {
        QDomElement element = document.createElement(name);
        for (const std::shared_ptr<FXUserGroup>& group : user.Groups()) {
            QDomElement child = document.createElement(QStringLiteral("group"));
            child.setAttribute(QStringLiteral("name"), group->Name());
            child.setAttribute(QStringLiteral("attributes"), QString::number(group->Attributes()));
            child.setAttribute(QStringLiteral("ddi"),
                               group->DDI() ? QStringLiteral("true") : QStringLiteral("false"));
            element.appendChild(child);
        }
        return element;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Yields an element with exactly one text child, the only shape that ParseBooleanNode accepts;
// with any other it would return its fallback.
QDomElement FXAccountsFile::FormatBooleanNode(const QString& name, bool value, QDomDocument& document) {
    try {
        QDomElement element = document.createElement(name);
        element.appendChild(
            document.createTextNode(value ? QStringLiteral("true") : QStringLiteral("false")));
        return element;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QDomElement FXAccountsFile::FormatIntegerNode(const QString& name, int value, QDomDocument& document) {
    try {
        QDomElement element = document.createElement(name);
        element.appendChild(document.createTextNode(QString::number(value)));
        return element;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

QDomElement FXAccountsFile::FormatStringNode(const QString& name, const QString& value,
                                             QDomDocument& document) {
    try {
        QDomElement element = document.createElement(name);
        // An empty value leaves the element without children. ParseStringNode reads that as an
        // empty text and not as a missing value, so a cleared setting stays cleared after a
        // restart.
        if (!value.isEmpty())
            element.appendChild(document.createTextNode(value));
        return element;
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Fills an account from its element. Unknown elements are ignored, missing ones leave the
// account's value alone, and of two with the same simple setting the later wins. Values still pass
// through the setters: a polling interval of 0 in the file becomes 1.
void FXAccountsFile::ParseAccount(const QDomElement& element, FXAccount& account) const {
    try {
        account.SetName(element.attribute(QStringLiteral("name")));
        // The inverted notification elements invert their fallback as well. With the account's
        // flag false and a malformed element, the fallback is true and the outer negation makes it
        // false again, so the account keeps its value.
        ForEachChild(element, [&](const QString& name, const QDomElement& child) {
            if (name == QLatin1String("user"))
                ParseUser(child, *account.User());
            else if (name == QLatin1String("server"))
                ParseServer(child, *account.Server());
            else if (name == QLatin1String("session"))
                account.SetSessionID(ParseStringNode(child, account.SessionID()));
            else if (name == QLatin1String("viewallfaxes"))
                account.SetShowAllUsersSetting(ParseBooleanNode(child, account.ShowAllUsersSetting()));
            else if (name == QLatin1String("autologin"))
                account.SetLoginAutomatically(ParseBooleanNode(child, account.LoginAutomatically()));
            else if (name == QLatin1String("rememberpassword"))
                account.SetRememberPassword(ParseBooleanNode(child, account.RememberPassword()));
            else if (name == QLatin1String("isincomingnotificationmyactivity"))
                account.SetNotifyOfAllIncomingActivity(
                    !ParseBooleanNode(child, !account.NotifyOfAllIncomingActivity()));
            else if (name == QLatin1String("isoutgoingnotificationmyactivity"))
                account.SetNotifyOfAllOutgoingActivity(
                    !ParseBooleanNode(child, !account.NotifyOfAllOutgoingActivity()));
            else if (name == QLatin1String("openincomingonlogin"))
                account.SetOpenIncomingOnLogin(ParseBooleanNode(child, account.OpenIncomingOnLogin()));
            else if (name == QLatin1String("notifyaudible"))
                account.SetNotifyAudible(ParseBooleanNode(child, account.NotifyAudible()));
            else if (name == QLatin1String("notifywindow"))
                account.SetNotifyWindow(ParseBooleanNode(child, account.NotifyWindow()));
            else if (name == QLatin1String("shownotifications"))
                account.SetShowNotifications(ParseBooleanNode(child, account.ShowNotifications()));
            else if (name == QLatin1String("defaultcoverpage"))
                account.SetDefaultCoverPage(ParseIntegerNode(child, account.DefaultCoverPage()));
            else if (name == QLatin1String("pollinginterval"))
                account.SetPollingInterval(ParseIntegerNode(child, account.PollingInterval()));
            else if (name == QLatin1String("chime"))
                account.SetChime(ParseStringNode(child, account.Chime()));
        });
        // Follows the walk over the children, when the stored choice is known: the session starts
        // with what the user last saved.
        account.SetShowAllUsers(account.ShowAllUsersSetting());

        // The user element holds an earlier release's decoded password, if any; a stored one is
        // recalled by the login, on its worker.
        if (!account.RememberPassword())
            account.User()->SetPassword(QString());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAccountsFile::ParseUser(const QDomElement& element, FXUser& user) const {
    try {
        user.SetName(element.attribute(QStringLiteral("name")));
        // Set whether or not the account remembers passwords, since the element that says so may
        // come later in the file. ParseAccount clears the password after its walk if it is not to
        // be kept.
        user.SetPassword(Decrypt(element.attribute(QStringLiteral("password"))));
        ForEachChild(element, [&](const QString& name, const QDomElement& child) {
            if (name == QLatin1String("settings"))
                ParseUserSettings(child, user);
            else if (name == QLatin1String("privilages"))
                ParseUserPrivileges(child, user);
            else if (name == QLatin1String("groups"))
                ParseUserGroups(child, user);
        });
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Runs only when the user element has a settings child. Without one, not even the address from the
// preferences is taken over.
void FXAccountsFile::ParseUserSettings(const QDomElement& element, FXUser& user) const {
    try {
        // Records that the element was present, not that it held an address: a user who emptied
        // the address must not get the old one back from the preferences.
        bool emailAddress = false;
        ForEachChild(element, [&](const QString& name, const QDomElement& child) {
            if (name == QLatin1String("displayname"))
                user.SetDisplayName(ParseStringNode(child, user.DisplayName()));
            else if (name == QLatin1String("alias"))
                user.SetAlias(ParseStringNode(child, user.Alias()));
            else if (name == QLatin1String("group"))
                user.SetDefaultGroup(ParseStringNode(child, user.DefaultGroup()));
            else if (name == QLatin1String("email"))
                user.SetEmailForwardingAddress(ParseStringNode(child, user.EmailForwardingAddress()));
            else if (name == QLatin1String("admin"))
                user.SetAdministrator(ParseBooleanNode(child, user.Administrator()));
            else if (name == QLatin1String("ddi"))
                user.SetDDI(ParseBooleanNode(child, user.DDI()));
            else if (name == QLatin1String("emailforwarding"))
                user.SetEmailForwarding(ParseBooleanNode(child, user.EmailForwarding()));
            else if (name == QLatin1String("userprinting"))
                user.SetPrinting(ParseBooleanNode(child, user.Printing()));
            else if (name == QLatin1String("lineuse"))
                user.SetLineUse(ParseIntegerNode(child, user.LineUse()));
            else if (name == QLatin1String("phonecardinfo"))
                user.SetPhoneCardInfo(ParseStringNode(child, user.PhoneCardInfo()));
            else if (name == QLatin1String("emailaddress")) {
                emailAddress = true;
                user.SetEmailAddress(ParseStringNode(child, user.EmailAddress()));
            }
        });
        // Files of earlier releases kept the address among the preferences.
        if (!emailAddress) {
            const FXPreferences* preferences = AppServices::Preferences();
            // Without preferences the address becomes empty.
            user.SetEmailAddress(preferences ? preferences->StringSetting(QStringLiteral("EmailAddress"))
                                             : QString());
        }
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

void FXAccountsFile::ParseUserPrivileges(const QDomElement& element, FXUser& user) const {
    try {
        using Setter = void (FXUser::*)(bool);
        using Getter = bool (FXUser::*)() const;
        // Each row ties an element name to a getter and a setter of the user. The getter supplies
        // the fallback, so a malformed element leaves that privilege as it was. A new privilege
        // needs a row here and one in FormatUserPrivileges.
        const struct {
            const char* name;
            Getter get;
            Setter set;
        } privileges[] = {
            {"allowalias", &FXUser::AllowAlias, &FXUser::SetAllowAlias},
            {"allowautologin", &FXUser::AllowAutomaticLogin, &FXUser::SetAllowAutomaticLogin},
            {"allowbroadcast", &FXUser::AllowBroadcast, &FXUser::SetAllowBroadcast},
            {"allowemailforwarding", &FXUser::AllowEmailForwarding, &FXUser::SetAllowEmailForwarding},
            {"allowfullqueueaccess", &FXUser::AllowShowAllUsers, &FXUser::SetAllowShowAllUsers},
            {"allowprivatesend", &FXUser::AllowPrivate, &FXUser::SetAllowPrivate},
            {"allowurgent", &FXUser::AllowUrgent, &FXUser::SetAllowUrgent},
            {"enforcegroup", &FXUser::EnforceGroup, &FXUser::SetEnforceGroup},
            {"allowlinechange", &FXUser::AllowLineChange, &FXUser::SetAllowLineChange},
            {"allowphonecardchange", &FXUser::AllowPhoneCardChange, &FXUser::SetAllowPhoneCardChange}};
        ForEachChild(element, [&](const QString& name, const QDomElement& child) {
            // A name that matches no row changes nothing, so a file with additional privileges can
            // still be read.
            for (const auto& privilege : privileges) {
                if (name == QLatin1String(privilege.name))
                    (user.*privilege.set)(ParseBooleanNode(child, (user.*privilege.get)()));
            }
        });
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Appends to the groups the user already has and does not clear them first. That fits a newly made
// account; reading into the same user twice would list each group twice.
void FXAccountsFile::ParseUserGroups(const QDomElement& element, FXUser& user) const {
    try {
        ForEachChild(element, [&](const QString& name, const QDomElement& child) {
            if (name != QLatin1String("group"))
                return;
            auto group = std::make_shared<FXUserGroup>();
            group->SetName(child.attribute(QStringLiteral("name")));
            group->SetAttributes(LeadingNumber::Integer(child.attribute(QStringLiteral("attributes"))));
            // A missing attribute gives an empty text and therefore false, as there is no earlier
            // value to fall back on.
            group->SetDDI(IsTrue(child.attribute(QStringLiteral("ddi"))));
            user.Groups().append(group);
        });
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Returns the fallback unless the element holds exactly one text child. So "TRUE" gives true, any
// other text such as "yes" gives false, and an empty element or one with nested elements gives the
// fallback.
bool FXAccountsFile::ParseBooleanNode(const QDomElement& element, bool fallback) {
    try {
        const QDomNodeList children = element.childNodes();
        if (children.size() != 1 || !children.at(0).isText())
            return fallback;
        return IsTrue(children.at(0).nodeValue());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// An empty element gives the fallback here, unlike in ParseStringNode, because no text is no
// number.
int FXAccountsFile::ParseIntegerNode(const QDomElement& element, int fallback) {
    try {
        const QDomNodeList children = element.childNodes();
        if (children.size() != 1 || !children.at(0).isText())
            return fallback;
        return LeadingNumber::Integer(children.at(0).nodeValue());
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

// Tells three cases apart: no children gives an empty text, one text child gives its content, and
// anything else gives the fallback. An element that holds another element thus keeps the present
// value.
QString FXAccountsFile::ParseStringNode(const QDomElement& element, const QString& fallback) {
    try {
        const QDomNodeList children = element.childNodes();
        // An element saved empty holds an empty text, which is what the user left.
        if (children.isEmpty())
            return QString();
        if (children.size() != 1 || !children.at(0).isText())
            return fallback;
        return children.at(0).nodeValue();
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}
