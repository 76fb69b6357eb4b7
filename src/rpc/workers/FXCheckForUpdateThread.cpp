#include "FXCheckForUpdateThread.h"

#include "base/AppServices.h"
#include "base/ExceptionExtensions.h"
#include "base/PlatformIdentity.h"
#include "model/FXProtocolSettings.h"
#include "model/LeadingNumber.h"
#include "platform/HttpTransfer.h"
#include "rpc/FXSessionPrompts.h"

#include <QDomDocument>

namespace {
constexpr int kFetchTimeoutMs = 5000;

// The element's text; none when it has no text child, which makes the feed unreadable.
std::optional<QString> Text(const QDomElement& element) {
    const QDomText text = element.firstChild().toText();
    if (text.isNull())
        return std::nullopt;
    return text.data();
}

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
        const std::optional<FXVersion> offered = ReadFeed(result.body);
        if (!offered) {
            AppServices::Log(QStringLiteral("Update check: the feed is unreadable"));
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
        if (mManualCheck || ignoredText.isEmpty() || offered->Compare(&ignored) != 0)
            Offer(running, *offered);
    } catch (...) {
        ExceptionExtensions::Cascade();
    }
}

std::optional<FXVersion> FXCheckForUpdateThread::ReadFeed(const QByteArray& feed) {
    QDomDocument document;
    if (!document.setContent(feed))
        return std::nullopt;
    FXVersion version;
    const QDomElement root = document.documentElement();
    for (QDomElement entry = root.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
        if (entry.tagName().compare(QLatin1String("version"), Qt::CaseInsensitive) != 0)
            continue;
        for (QDomElement field = entry.firstChildElement(); !field.isNull();
             field = field.nextSiblingElement()) {
            const QString name = field.tagName().toLower();
            int* number = name == QLatin1String("major_number")        ? &version.MajorNumber
                          : name == QLatin1String("minor_number")      ? &version.MinorNumber
                          : name == QLatin1String("revision_number")   ? &version.RevisionNumber
                          : name == QLatin1String("prerelease_number") ? &version.PrereleaseNumber
                                                                       : nullptr;
            const bool stage = name == QLatin1String("prerelease_type");
            if (!number && !stage)
                continue;
            const std::optional<QString> text = Text(field);
            if (!text)
                return std::nullopt;
            if (stage)
                version.PrereleaseType = Stage(text->trimmed()).value_or(version.PrereleaseType);
            else
                *number = LeadingNumber::Integer(*text);
        }
        break;
    }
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
