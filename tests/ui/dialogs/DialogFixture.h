#pragma once

#include "support/EventWait.h"
#include "support/SheetDismissal.h"
#include "support/TestServices.h"
#include "ui/base/FXSheet.h"
#include "ui/base/FXWindow.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <utility>

// A shown host window whose sheets the tests open; the sheets go with it.
class DialogTest : public ::testing::Test {
protected:
    DialogTest() {
        host.SetContentSize(640, 480);
        host.show();
    }

    // A new sheet of the host, shown.
    template <typename T, typename... Arguments> QPointer<T> Open(Arguments&&... arguments) {
        auto* sheet = new T(std::forward<Arguments>(arguments)...);
        sheet->ShowModalWithin(&host);
        return sheet;
    }

    TestServices services;
    FXWindow host;
};
