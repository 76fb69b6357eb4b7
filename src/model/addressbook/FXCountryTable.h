#pragma once

#include "FXCountry.h"

#include <QList>

#include <memory>

// The client's built-in list of 240 countries and dialling zones, in a fixed order (by calling
// code, the Vatican before Ukraine). Built once on the UI thread before any worker starts and
// never changed afterwards, so every thread may read it without a lock.
class FXCountryTable {
public:
    // Builds the table; once it is built, a call does nothing.
    void Load();

    // A copy: whoever sorts the countries for a list sorts only its own.
    QList<std::shared_ptr<const FXCountry>> Countries() const { return mCountries; }
    // The first country, in table order, with that identifier or name in the interface
    // language, letter case ignored. Empty text finds nothing: several zones have no identifier,
    // and a name missing from a language table must not match an empty setting.
    std::shared_ptr<const FXCountry> CountryByIdentifier(const QString& identifier) const;
    std::shared_ptr<const FXCountry> CountryByName(const QString& name) const;
    // The country the setting "Country" names; none without a match or without preferences.
    std::shared_ptr<const FXCountry> DefaultCountry() const;

private:
    QList<std::shared_ptr<const FXCountry>> mCountries;
};
