#pragma once

#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>

// Where a call was written; the compiler fills it in as a default argument.
using CallSite = std::source_location;
#else
// Clang before 15 lacks the builtin that std::source_location needs. Its older builtin names the
// function alone, without its class, so the error trail then names the bare member.
class CallSite {
public:
    static constexpr CallSite current(const char* function = __builtin_FUNCTION()) noexcept {
        return CallSite(function);
    }
    constexpr const char* function_name() const noexcept { return mFunction; }

private:
    constexpr explicit CallSite(const char* function) noexcept : mFunction(function) {}

    const char* mFunction;
};
#endif
