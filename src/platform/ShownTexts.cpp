/*
 * Keeps the lookup in one atomic pointer, so a text can be asked for on one thread while another
 * installs it.
 */
#include "ShownTexts.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<ShownTexts::Lookup> gLookup = nullptr;
} // namespace

void ShownTexts::Install(Lookup lookup) {
    gLookup.store(lookup);
}

QString ShownTexts::Text(const QString& key, const QStringList& arguments) {
    // Loaded once, so the null test and the call see the same pointer.
    const Lookup lookup = gLookup.load();
    const QString text = lookup ? lookup(key, arguments) : QString();
    return text.isEmpty() ? (QStringList{key} + arguments).join(QLatin1Char(' ')) : text;
}

} // namespace platform
