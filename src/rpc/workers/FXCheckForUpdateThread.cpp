/*
 * Fetches the update feed, reads the offered version from it and compares that with the running
 * one. Run leads the way: a failed fetch, an unreadable feed or an offer that is not newer ends in
 * Tell, and a newer version goes to Offer. Tell speaks up just for a manual check, so an automatic
 * one shows nothing unless there is an update. The user's answer in Offer is kept in the protocol
 * settings, where the next automatic check finds it.
 */
#include "FXCheckForUpdateThread.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/PlatformIdentity.h"
#include "model/FXProtocolSettings.h"
#include "model/LeadingNumber.h"
#include "platform/HttpTransfer.h"
#include "rpc/FXSessionPrompts.h"

#include <QXmlStreamReader>

namespace {
constexpr int kFetchTimeoutMs = 5000;

// A feed is a few hundred bytes, a few levels deep: a larger or deeper one is refused before
// its nesting or one element's many attributes cost the reader anything.
constexpr qsizetype kMaxFeedBytes = 64 * 1024;
constexpr int kMaxFeedDepth = 64;

// The number field of that lower-case name; none for another name.
int* Number(FXVersion& version, const QString& name) {
    // The pointer leads into the version passed in, so ReadFeed uses this both to test whether a
    // name is a number field and to store the number.
    return name == QLatin1String("major_number")        ? &version.MajorNumber
           : name == QLatin1String("minor_number")      ? &version.MinorNumber
           : name == QLatin1String("revision_number")   ? &version.RevisionNumber
           : name == QLatin1String("prerelease_number") ? &version.PrereleaseNumber
                                                        : nullptr;
}

// The index is added to FXVersion::Development, so the stages must have consecutive values in the
// order of these words: "beta" gives Development + 2. A new stage needs its place in both.
std::optional<int> Stage(const QString& word) {
    static const char* const kWords[] = {"development", "alpha", "beta", "final"};
    for (int index = 0; index < 4; ++index) {
        if (word.compare(QLatin1String(kWords[index]), Qt::CaseInsensitive) == 0)
            return index + FXVersion::Development;
    }
    return std::nullopt;
}
} // namespace

void FXCheckForUpdateThread::Run() {
    try {
        platform::HttpTransfer transfer;
        transfer.SetUserAgent(PlatformIdentity::UserAgent(*AppServices::ProgramVersion()));
        transfer.SetConnectTimeout(kFetchTimeoutMs);
        transfer.SetTimeout(kFetchTimeoutMs);
        const platform::HttpTransfer::Result result = transfer.Get(FXProtocolSettings::UpdateFeedURL());
        // An error page is no feed: only a 200 reply is read.
        if (!result.Ok() || result.status != 200) {
            AppServices::Log(
                QStringLiteral("Update check failed: ") +
                (result.Ok() ? QStringLiteral("HTTP status %1").arg(result.status) : result.error));
            Tell(QStringLiteral("CheckForUpdateServerIsUnreachable"), true);
            return;
        }
        QString problem;
        const std::optional<FXVersion> offered = ReadFeed(result.body, &problem);
        if (!offered) {
            AppServices::Log(QStringLiteral("Update check: the feed is unreadable: ") + problem);
            Tell(QStringLiteral("CheckForUpdateFeedUnreadable"), true);
            return;
        }
        const FXVersion& running = *AppServices::ProgramVersion();
        // The version order alone decides, so a final release is offered over its own prerelease.
        if (offered->Compare(&running) <= 0) {
            Tell(QStringLiteral("CheckForUpdateCopyIsUpToDate"), false);
            return;
        }
        const QString ignoredText = FXProtocolSettings::IgnoredUpdateVersion();
        const FXVersion ignored(ignoredText);
        // Just the very version that was ignored is held back; a later one differs from it and is
        // offered again. A manual check offers the ignored version too.
        if (mManualCheck || ignoredText.isEmpty() || offered->Compare(&ignored) != 0)
            Offer(running, *offered);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::optional<FXVersion> FXCheckForUpdateThread::ReadFeed(const QByteArray& feed, QString* problem) {
    if (feed.size() > kMaxFeedBytes) {
        if (problem)
            *problem = QStringLiteral("The feed is larger than %1 bytes").arg(kMaxFeedBytes);
        return std::nullopt;
    }
    QXmlStreamReader reader(feed);
    // Names as the feed writes them, a prefix included.
    reader.setNamespaceProcessing(false);
    // Fields that the feed leaves out keep the values a new FXVersion starts with.
    FXVersion version;
    int depth = 0;
    bool declared = false;
    bool rootSeen = false;
    // Stays set after the first version element closes, so later ones are skipped, while inVersion
    // holds just between its start and end.
    bool versionSeen = false;
    bool inVersion = false;
    // The field whose first child comes next.
    std::optional<QString> field;
    // The root is at depth 1, the version element at 2 and its fields at 3. On the start of
    // "major_number" the name is put in field, and the text token that follows stores the number.
    // Errors raised inside the loop are reported after it.
    while (reader.readNext() != QXmlStreamReader::Invalid && !reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.tokenType();
        if (field) {
            // Blank text between the tags is no child of the element.
            if (token == QXmlStreamReader::Characters && !reader.isCDATA() &&
                reader.text().trimmed().isEmpty())
                continue;
            if (token != QXmlStreamReader::Characters) {
                // An empty field, or one that begins with a comment or a child element, makes the
                // whole feed unreadable instead of counting as zero.
                reader.raiseError(QStringLiteral("The element \"%1\" has no text").arg(*field));
                break;
            }
            const QString text = reader.text().toString();
            if (*field == QLatin1String("prerelease_type"))
                version.PrereleaseType = Stage(text.trimmed()).value_or(version.PrereleaseType);
            else
                *Number(version, *field) = LeadingNumber::Integer(text);
            // Just the first piece of text counts: with the field reset, further text in the same
            // element passes unread.
            field.reset();
        }
        if (token == QXmlStreamReader::DTD) {
            // The reader leaves it to its user to allow only one, before the root element.
            if (declared || rootSeen) {
                reader.raiseError(QStringLiteral("A document type declaration out of place"));
                break;
            }
            declared = true;
        }
        if (token == QXmlStreamReader::StartElement) {
            // Counted before the limit is tested, so the 64th level still passes and the 65th is
            // refused.
            if (++depth > kMaxFeedDepth) {
                reader.raiseError(QStringLiteral("The feed nests deeper than %1 levels").arg(kMaxFeedDepth));
                break;
            }
            rootSeen = true;
            const QString name = reader.qualifiedName().toString().toLower();
            if (depth == 2 && !versionSeen && name == QLatin1String("version"))
                versionSeen = inVersion = true;
            else if (depth == 3 && inVersion &&
                     (Number(version, name) || name == QLatin1String("prerelease_type")))
                field = name;
        } else if (token == QXmlStreamReader::EndElement) {
            // Compares the depth of the element being closed and then lowers it: the end of the
            // version element gives 2, the end of one of its fields 3.
            if (depth-- == 2)
                inVersion = false;
        }
    }
    // A feed that breaks off early also ends here, because the reader reports a premature end as
    // an error. The fields read up to then are dropped, so half a version is not offered.
    if (reader.hasError()) {
        if (problem)
            *problem = QStringLiteral("%1 (line %2)").arg(reader.errorString()).arg(reader.lineNumber());
        return std::nullopt;
    }
    // A negative number is raised to 0 before the version is compared.
    version.PrereleaseNumber = std::max(0, version.PrereleaseNumber);
    return version;
}

void FXCheckForUpdateThread::Tell(const QString& key, bool caution) const {
    if (!mManualCheck)
        return;
    FXQuestion notice;
    notice.icon = caution ? FXQuestion::Icon::Caution : FXQuestion::Icon::Note;
    notice.message = AppServices::LocalizedString(key);
    notice.actionButton = AppServices::LocalizedString(QStringLiteral("OKButton"));
    FXSessionPrompts::Ask(notice, nullptr);
}

// Opening the download page leaves the ignored version as it is. "Later" clears it, so the next
// automatic check offers again, and "Ignore" stores the offered one. Run rebuilds a version from
// that stored text, so what Str writes must read back as an equal version.
void FXCheckForUpdateThread::Offer(const FXVersion& running, const FXVersion& offered) const {
    FXQuestion offer;
    offer.message = AppServices::LocalizedString(QStringLiteral("CheckForUpdateNewerIsAvailable"));
    offer.explanation = AppServices::LocalizedString(QStringLiteral("CheckForUpdateNewerIsAvailableMessage"),
                                                     {running.Str(), offered.Str()});
    offer.actionButton = AppServices::LocalizedString(QStringLiteral("CheckForUpdateUpdate"));
    offer.cancelButton = AppServices::LocalizedString(QStringLiteral("CheckForUpdateUpdateLater"));
    offer.alternateButton = AppServices::LocalizedString(QStringLiteral("CheckForUpdateIgnore"));
    switch (FXSessionPrompts::Ask(offer, nullptr)) {
    case FXQuestion::Answer::Action:
        FXSessionPrompts::OpenURL(FXProtocolSettings::DownloadPageURL());
        break;
    case FXQuestion::Answer::Cancel:
        FXProtocolSettings::SetIgnoredUpdateVersion(QString());
        break;
    case FXQuestion::Answer::Alternate:
        FXProtocolSettings::SetIgnoredUpdateVersion(offered.Str());
        break;
    }
}
