// The plug-in's registration: every method under the declaration text the client binds it by.
#include "CurrencyFormatter.h"
#include "LocaleInfo.h"
#include "LocalePluginMethod.h"

#include <QtGlobal>

#include <iterator>

namespace {

using Function = void (*)();

// Lets functions of different signatures share one table. The result must be cast back to the
// function's exact type before a call; calling it as it stands is undefined behaviour.
template <class F> Function Erased(F function) {
    return reinterpret_cast<Function>(function);
}

// The unused parameter stays because the declaration in the table promises it, and callers cast to
// that signature.
QString GetLabelString(int /*labelNumber*/) {
    return {};
}

quint32 GetLabelColor(int /*labelNumber*/) {
    return 0;
}

int GetSystemEncoding() {
    return 0;
}

// The caller owns the new formatter and has to hand it to Destructor to free it.
CurrencyFormatter* Constructor() {
    return new CurrencyFormatter;
}

// A null pointer does nothing. Any other instance may be passed only once and not used afterwards.
void Destructor(CurrencyFormatter* formatter) {
    delete formatter;
}

// An instance method of the formatter as a function of the instance.
template <auto Method, class... Arguments>
auto OnInstance(CurrencyFormatter* formatter, Arguments... arguments) {
    // The method is a template argument, so each instantiation is a plain function with an address
    // of its own, which a capturing lambda could not offer. The table's uses leave the argument
    // pack empty, giving functions that take just the instance.
    return (formatter->*Method)(arguments...);
}

// Format is overloaded, so its bare name does not say which one is meant; this wrapper and
// FormatValue each pick one. The formats arrive by reference, which a caller's cast must repeat.
QString FormatWith(CurrencyFormatter* formatter, double value, const QString& positiveFormat,
                   const QString& negativeFormat) {
    return formatter->Format(value, positiveFormat, negativeFormat);
}

// The one-argument overload, which uses the formatter's own formats.
QString FormatValue(CurrencyFormatter* formatter, double value) {
    return formatter->Format(value);
}

const LocalePluginMethod* Methods() {
    // The table is static, so the returned pointer and the copied rows stay valid after the call.
    // Its order matters: PluginEntry takes the first three rows as the global methods, so a new
    // row belongs behind them and before the null row.
    static const LocalePluginMethod methods[] = {
        {"GetLabelString(labelNumber as Integer) as String", Erased(&GetLabelString)},
        {"GetLabelColor(labelNumber as Integer) as Color", Erased(&GetLabelColor)},
        {"GetSystemEncoding as Integer", Erased(&GetSystemEncoding)},
        {"LocaleInfo.ComputerName() as String", Erased(&LocaleInfo::ComputerName)},
        {"LocaleInfo.UserName(useShortName as Boolean) as String", Erased(&LocaleInfo::UserName)},
        {"LocaleInfo.LocationGMTDelta as Integer", Erased(&LocaleInfo::LocationGMTDelta)},
        {"LocaleInfo.LocationDlsFlag as Boolean", Erased(&LocaleInfo::LocationDlsFlag)},
        {"LocaleInfo.LocationLatitude as Double", Erased(&LocaleInfo::LocationLatitude)},
        {"LocaleInfo.LocationLongitude as Double", Erased(&LocaleInfo::LocationLongitude)},
        {"LocaleInfo.IsMetric as Boolean", Erased(&LocaleInfo::IsMetric)},
        {"LocaleInfo.DayName(dayNumber as Integer) as String", Erased(&LocaleInfo::DayName)},
        {"LocaleInfo.DayNameAbbrev(dayNumber as Integer) as String", Erased(&LocaleInfo::DayNameAbbrev)},
        {"LocaleInfo.MonthName(monthNumber as Integer) as String", Erased(&LocaleInfo::MonthName)},
        {"LocaleInfo.MonthNameAbbrev(monthNumber as Integer) as String",
         Erased(&LocaleInfo::MonthNameAbbrev)},
        {"LocaleInfo.DateSeparator() as String", Erased(&LocaleInfo::DateSeparator)},
        {"LocaleInfo.DecimalPoint() as String", Erased(&LocaleInfo::DecimalPoint)},
        {"LocaleInfo.ThousandsSeparator() as String", Erased(&LocaleInfo::ThousandsSeparator)},
        {"LocaleInfo.TimeZoneName() as String", Erased(&LocaleInfo::TimeZoneName)},
        {"LocaleInfo.AMDesignator() as String", Erased(&LocaleInfo::AMDesignator)},
        {"LocaleInfo.PMDesignator() as String", Erased(&LocaleInfo::PMDesignator)},
        {"LocaleInfo.PercentSymbol() as String", Erased(&LocaleInfo::PercentSymbol)},
        {"LocaleInfo.PerMillSymbol() as String", Erased(&LocaleInfo::PerMillSymbol)},
        {"CurrencyFormatter.Constructor()", Erased(&Constructor)},
        {"CurrencyFormatter.Destructor()", Erased(&Destructor)},
        {"CurrencyFormatter.PositiveCurrencyFormat() as String",
         Erased(&OnInstance<&CurrencyFormatter::PositiveCurrencyFormat>)},
        {"CurrencyFormatter.NegativeCurrencyFormat() as String",
         Erased(&OnInstance<&CurrencyFormatter::NegativeCurrencyFormat>)},
        {"CurrencyFormatter.CurrencyCode() as String", Erased(&OnInstance<&CurrencyFormatter::CurrencyCode>)},
        {"CurrencyFormatter.CurrencySymbol() as String",
         Erased(&OnInstance<&CurrencyFormatter::CurrencySymbol>)},
        {"CurrencyFormatter.PositiveCurrencySymbolLeads() as Boolean",
         Erased(&OnInstance<&CurrencyFormatter::PositiveCurrencySymbolLeads>)},
        {"CurrencyFormatter.NegativeCurrencySymbolLeads() as Boolean",
         Erased(&OnInstance<&CurrencyFormatter::NegativeCurrencySymbolLeads>)},
        {"CurrencyFormatter.NegativeSign() as String", Erased(&OnInstance<&CurrencyFormatter::NegativeSign>)},
        {"CurrencyFormatter.PositiveSign() as String", Erased(&OnInstance<&CurrencyFormatter::PositiveSign>)},
        {"CurrencyFormatter.DecimalPoint() as String", Erased(&OnInstance<&CurrencyFormatter::DecimalPoint>)},
        {"CurrencyFormatter.ThousandsSeparator() as String",
         Erased(&OnInstance<&CurrencyFormatter::ThousandsSeparator>)},
        {"CurrencyFormatter.Format(value as Double) as String", Erased(&FormatValue)},
        {"CurrencyFormatter.Format(value as Double, positiveFormat as String,negativeFormat as String) as "
         "String",
         Erased(&FormatWith)},
        {nullptr, nullptr},
    };
    // The array's length is lost here; a reader finds the end only by the null declaration.
    return methods;
}

// The three global methods come first, so that an old framework sees them alone.
const int kGlobalMethods = 3;

} // namespace

// C linkage keeps the exported name unmangled, so that a loader can find it as PluginEntry.
extern "C" Q_DECL_EXPORT const LocalePluginMethod* PluginEntry(double frameworkVersion) {
    // The full table has its null row only at the very end, so the short list needs its own copy
    // of the three rows and its own end.
    static const LocalePluginMethod globalsOnly[] = {
        Methods()[0], Methods()[1], Methods()[2], {nullptr, nullptr}};
    // Three rows and the terminator make 4. This ties the list's length to the constant but does
    // not check which rows were copied.
    static_assert(std::size(globalsOnly) == kGlobalMethods + 1);
    // 2005.5 gets the short list; 2006.0 fails the first test and 100.0 the second, so both get
    // the full table.
    if (frameworkVersion < 2006.0 && frameworkVersion != 100.0)
        return globalsOnly;
    return Methods();
}
