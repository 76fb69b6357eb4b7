#include "FXServerAddress.h"

#include "LeadingNumber.h"

namespace {
const QString kSecureScheme = QStringLiteral("https://");
const QString kPlainScheme = QStringLiteral("http://");
constexpr int kHighestPort = 65535;
} // namespace

FXServerAddress::FXServerAddress(const QString& text) {
    QStringView rest = QStringView(text).trimmed();
    mSecure = rest.startsWith(kSecureScheme, Qt::CaseInsensitive);
    if (mSecure)
        rest = rest.mid(kSecureScheme.size());
    else if (rest.startsWith(kPlainScheme, Qt::CaseInsensitive))
        rest = rest.mid(kPlainScheme.size());
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        if (rest.size() - slash > 1)
            mPath = rest.mid(slash).toString();
        rest = rest.left(slash);
    }
    // The first colon ends the host, as the accounts file splits its addresses.
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    mHost = (colon >= 0 ? rest.left(colon) : rest).toString();
    if (colon >= 0) {
        const int port = LeadingNumber::Integer(rest.mid(colon + 1));
        mPort = port >= 1 && port <= kHighestPort ? port : 0;
    }
}

QString FXServerAddress::Scheme() const {
    return mSecure ? kSecureScheme : kPlainScheme;
}
