#pragma once

// The plug-in's side of the bargain with the client, shared by both: what PluginEntry answers.

// One registered method: its declaration text (UTF-8) and its function, to be cast to the type
// the declaration gives. Shared methods of a class carry the class's name before theirs
// ("LocaleInfo.DateSeparator() as String"). Functions of CurrencyFormatter take the instance
// that its constructor made as their first argument; texts are QStrings, empty for no string.
struct LocalePluginMethod {
    const char* declaration;
    void (*function)();
};

// PluginEntry(frameworkVersion): the methods in registration order, ended by a null declaration.
// A framework older than 2006.0 (other than 100.0) gets the three global methods alone.
using LocalePluginEntry = const LocalePluginMethod* (*)(double frameworkVersion);
